#pragma once

#include <QDialog>
#include <QPoint>
#include <QStringList>
#include <QVector>

class QMainWindow;

namespace Ui {
class InfoDialog;
}

// Vantrell's one alert window. Every part that has to tell the user about a problem appends its
// text through InfoDialog::instance()->showInfo(); the texts pile up, a blank line between two,
// until the user presses OK, which closes the window and clears them. The title says "ALARM"
// while a controller alarm ("ALARM:N …") is among them, else "ERROR", in the interface language.
// The window's own title names the page of the work page that raised the latest text.
// The window is frameless, has rounded corners and is dragged with the left mouse button. It is
// modal, but shown without a local event loop.
class InfoDialog : public QDialog
{
    Q_OBJECT

public:
    // Where a text comes from: one of the work page's pages, or the program as a whole (the
    // controller, the machine, the settings).
    enum class Page { Program, Gcode, Pcb, Shapes };

    // The one dialog, created without parent on the first call and kept until the process ends.
    static InfoDialog* instance();

    // The main window, through which the stop buttons reach MainWindow::emergencyStop; null before
    // setMainWindow and after the window is gone.
    static void setMainWindow(QMainWindow* window);
    static QMainWindow* mainWindow();

    ~InfoDialog() override;

    // Replaces all texts by this one (none when it is empty).
    void setInfoText(const QString& text);
    // As showInfo, for a text that a page raised.
    void showPageInfo(Page page, const QString& text);
    // Takes one text shown with showInfo out of the shown texts; closes the dialog when no text
    // is left, so an alert that is over goes without taking the others with it.
    void removeInfo(const QString& text);

    QSize sizeHint() const override;

public Q_SLOTS:
    // Appends the text, after a blank line, and shows the dialog. Line breaks at the end of the
    // text are left out. The text is the program's, of no page.
    void showInfo(const QString& text);

protected:
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private Q_SLOTS:
    void on_pushButton_clicked();

private:
    InfoDialog();
    // Shows the texts and the title that fits them.
    void updateText();
    // The texts' font: the form's size, or smaller where the texts would not fit into the dialog
    // without scrolling; a word still wider than the dialog in the smallest font breaks anywhere.
    void fitText();
    // The texts that the form does not hold, in the interface language.
    void translateTexts();

    Ui::InfoDialog* ui;
    QPoint dragPosition;
    QStringList texts;
    // The page of each text.
    QVector<Page> pages;
};
