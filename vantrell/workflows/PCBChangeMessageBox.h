#pragma once

#include <QDialog>

namespace Ui {
class PCBChangeMessageBox;
}

// The prompt that asks the user to put another cutter into the spindle during a PCB job: a
// picture of the cutter kind, a headline naming the change, fixed instructions and a button that
// only closes the prompt. Modeless and without parent, so it never blocks the main window; the
// job waits at its program pause until the user presses play on the work page.
class PCBChangeMessageBox : public QDialog
{
    Q_OBJECT
public:
    // The cutter kinds and their pictures.
    enum Kind { Engrave = 0, Outline = 1, Drill = 2 };

    explicit PCBChangeMessageBox(QWidget* parent = nullptr);
    ~PCBChangeMessageBox() override;

    // The picture of the kind (none for another kind), the window title and the headline; the
    // window is not shown.
    void setMessage(int type, QString text);

public Q_SLOTS:
    // setMessage for the engraving bit, the outline cutter or a drill, then show the prompt. A job
    // connects them to the completion of its cutter-change messages by their signatures.
    void openEngrave(QString message);
    void openOutlne(QString message);
    void openDrill(QString message);

protected:
    void changeEvent(QEvent* event) override;

private Q_SLOTS:
    void on_pushButton_clicked();

private:
    void showTexts();

    Ui::PCBChangeMessageBox* ui;
    // The headline of the last setMessage, and whether there was one.
    QString headline;
    bool filled = false;
};
