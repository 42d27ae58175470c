#pragma once

#include <QDialog>
#include <QFileInfoList>
#include <QStringList>

namespace Ui {
class DialogResetGRBL;
}

// Restores the controller's settings from a file of the installation's "Daten/Reset" folder: the
// user picks a file (listed by its base name) and Reset streams its lines, one at a time, each
// after the controller has answered "ok" to the one before, and then "$$", so that the controller
// reports all its settings again. The files' contents are the installation's business: every line
// goes out as it is, blanks collapsed.
//
// A refused line ends the stream there: the link halts on the error and resets the machine, so the
// lines behind it must not run without it. The dialog comes back and names the refused line; the
// controller's settings are read again by the unlock that follows the reset.
class DialogResetGRBL : public QDialog
{
    Q_OBJECT
public:
    explicit DialogResetGRBL(QWidget* parent = nullptr);
    ~DialogResetGRBL() override;

public Q_SLOTS:
    void on_pushButton_reset_clicked();
    void on_pushButton_abbrechen_clicked();
    // Sends the next pending line, or "$$" when none is left; an "ok" to a line calls it again.
    void sendNextLine();

protected:
    void changeEvent(QEvent* event) override;

private:
    // The controller answered line `number` of the file with an error: the rest is dropped and the
    // dialog shows which line it was.
    void lineRefused(int number, const QString& line, int error);
    void showRefusal();

    Ui::DialogResetGRBL* ui;
    QFileInfoList files; // in the order of the combo box entries
    QStringList pending; // lines of the chosen file not yet sent
    int sentLines = 0;   // lines of the chosen file sent so far
    // The refused line: its number in the file (0 for none), its text and the error number.
    int refusedNumber = 0;
    QString refusedLine;
    int refusedError = 0;
};
