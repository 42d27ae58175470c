#pragma once

#include "sketchvane/Mode/CAD/CADToolMode.h"
#include "sketchvane/model/DialogDrawText.h"

#include <memory>

class DistanceObject;

// The text tool: stroke text laid along a line or an arc of the drawing. The cursor picks
// connections only and the picked one is highlighted by a broad stroke; a left press lays the
// dialog's text along it and opens the dialog, whose preview the tool draws; the dialog's OK
// turns the text into drawing graphs. A right press, leaving the tool or emptying the drawing
// detaches the text and hides the dialog.
class CADTextMode : public CADToolMode
{
    Q_OBJECT
public:
    // Pick radius and highlight width in screen pixels.
    static constexpr double PickRadius = 8.0;
    static constexpr double HighlightWidth = 12.0;

    CADTextMode();
    ~CADTextMode() override;

    // Binds a text tool state (CADDrawTextState): its startText to startPath, its other gesture
    // signals to the slots of the same names, its entry to aktivate, its end and exit to
    // deaktivate.
    void connectToState(QObject* state);

    // The text's preview, then the highlight of the connection under the cursor.
    void render(QPainter* painter) override;

    DialogDrawText* getTextDialog() { return &textDialog; }
    std::shared_ptr<DistanceObject> getHoverPick() const { return hoverPick; }
    double getZoom() const { return zoom; }

public Q_SLOTS:
    void startPath();
    void nextPoint();
    void curLocation(int x, int y);
    void cancleCurAction();
    void aktivate();
    void deaktivate();
    void save();

private Q_SLOTS:
    // The drawing was emptied or replaced: nothing picked, the text detached.
    void drawingReset();

private:
    double zoom = 1.0;
    std::shared_ptr<DistanceObject> hoverPick;
    // The connection the text is laid along, kept alive while it is.
    std::shared_ptr<DistanceObject> placedOn;
    DialogDrawText textDialog;
};
