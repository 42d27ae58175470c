#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

class ModelGcode;
class ProjectMainState;
class QIntValidator;

namespace Ui {
class GcodeBrowser;
}

// The panel that lists the loaded G-code program: a table painted as highlighted HTML with
// fixed-height rows, the "Start at Line" field from which a job starts, and an auto-scroll
// switch that keeps the line being run in view. Registers itself in the hub.
class GcodeBrowser : public QWidget
{
    Q_OBJECT
public:
    explicit GcodeBrowser(QWidget* parent = nullptr);
    ~GcodeBrowser() override;

    // Shows a newly loaded program; the model's owner decides its lifetime. Null changes nothing.
    void setModel(ModelGcode* model);
    // The job of the program from the start line on; the caller owns it. Null without a program.
    ProjectMainState* getMainState();
    // The row a job starts at: the start line minus 1 (an empty field or "0" gives -1, the first
    // row).
    int startRow() const;

protected:
    void changeEvent(QEvent* event) override;

private Q_SLOTS:
    void autoScrollTo(int line);
    void on_lineEdit_startzeile_editingFinished();
    void on_radioButton_clicked(bool checked);

private:
    void scrollToRow(int row);
    void scrollToPendingLine();

    Ui::GcodeBrowser* ui;
    QPointer<ModelGcode> model;
    QIntValidator* validator;
    int lastLine = 0;
    // Replies arrive far faster than the table can repaint: the view follows them at most once
    // per frame, and the last line answered within a frame is scrolled to when it ends.
    QTimer scrollFrame;
    bool scrollPending = false;
    // A new program makes Qt set up the table's row header on this thread, a record per row
    // (about 10 ms for a million rows), and paint the window in the next round of posted events,
    // ahead of timers and of most input. The table holds its paint until a timer of the next turn
    // of the event loop, so that what waits meanwhile (a key, a click, the controller's replies) is
    // handled between the two instead of after both.
    QTimer tableHold;
};
