#pragma once

#include <QDialog>
#include <QFileInfoList>
#include <QStringList>

namespace Ui {
class DialogResetGRBL;
}

// Restores the controller's settings from a file of the installation's "Daten/Reset" folder: the
// user picks a file (listed by its base name) and Reset streams its lines, one at a time, each
// after the controller has answered the one before ("ok" or "error:"), and then "$$", so that the
// controller reports all its settings again. The files' contents are the installation's business:
// every line goes out as it is, blanks collapsed.
class DialogResetGRBL : public QDialog
{
    Q_OBJECT
public:
    explicit DialogResetGRBL(QWidget* parent = nullptr);
    ~DialogResetGRBL() override;

public Q_SLOTS:
    void on_pushButton_reset_clicked();
    void on_pushButton_abbrechen_clicked();
    // Sends the next pending line, or "$$" when none is left; the answer to a line calls it again.
    void sendNextLine();

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui::DialogResetGRBL* ui;
    QFileInfoList files; // in the order of the combo box entries
    QStringList pending; // lines of the chosen file not yet sent
};
