#pragma once

#include <QColor>
#include <QFrame>
#include <QPointer>
#include <QTimer>

#include <memory>

class BasicGcode;

namespace Ui {
class FormDeleteGcode;
}

// One operation of the delete dialog: its type name and a delete button, in the operation's
// colour. While the pointer rests on the row the operation's tool paths pulse in the 2D view
// (a cross-hatched pen growing lighter and darker every 100 ms). The row watches its operation:
// when the operation is destroyed elsewhere the row removes itself and never touches it again.
class FormDeleteGcode : public QFrame
{
    Q_OBJECT
public:
    explicit FormDeleteGcode(QWidget* parent = nullptr);
    ~FormDeleteGcode() override;

    // Shows the operation: its type name, its pen colour as the row's colour.
    void setGcode(BasicGcode* gcode);
    // The operation shown; null once it has been destroyed.
    BasicGcode* getGcode() const;

Q_SIGNALS:
    void deleteGcode(FormDeleteGcode* row);

public Q_SLOTS:
    // One pulse step: the pen's brush becomes the base colour lightened by 100 + phase percent,
    // cross-hatched; the phase swings between -30 and 30 in steps of 15.
    void changeColor();

protected:
    // Pointer enter starts the pulse, leave stops it and gives the pen its plain colour back.
    bool event(QEvent* event) override;

private Q_SLOTS:
    void on_pushButton_clicked();

private:
    // The operation is gone: the row goes too, without touching it.
    void operationDestroyed();
    void setBackground(const QColor& colour);

    std::unique_ptr<Ui::FormDeleteGcode> ui;
    QPointer<BasicGcode> gcode_;
    QColor base_colour_;
    QTimer timer_;
    int phase_ = 0;
    int step_ = 15;
};
