#pragma once

#include <QFrame>

// The framed tile of the layer-and-cutter dialog that shows one cutter or one layer. A press
// selects it and reports it; the frame shows the state: black when normal, light turquoise under
// the pointer, turquoise when selected (under the pointer too). The frame's style sheet is set on
// the tile's object name, which its form gives.
class CamTile : public QFrame
{
    Q_OBJECT
public:
    bool isSelected() const { return selected_; }
    // Back to the normal look; the dialog calls it for every other tile when one is chosen.
    void unselect();

protected:
    explicit CamTile(QWidget* parent);

    // The frame of a tile that is not under the pointer, whatever the selection.
    void showNormalFrame();
    // Emits the tile's signal that it was chosen.
    virtual void reportSelected() = 0;

    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

    bool selected_ = false;

private:
    void showFrame(const char* colour);
};
