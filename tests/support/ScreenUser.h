#pragma once

// Stands in for the user at the dialogs that a program runs in an event loop of their own: types
// the given file into each file dialog's name field and accepts it (so the dialog runs its own
// checks), and looks at each message box and input dialog once it is on screen, then answers it:
// OK for a message box, Cancel for an input dialog (so that nothing it asks for is done).
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <functional>

class ScreenUser : public QObject
{
public:
    // Saves a picture of the shown dialog and lists what it cuts off.
    using Look = std::function<QStringList(QWidget*)>;

    ScreenUser(const QString& file, Look look) : file(file), look(std::move(look))
    {
        connect(&ticks, &QTimer::timeout, this, &ScreenUser::answer);
        ticks.start(PollMs);
    }

    // Chosen in the next file dialog.
    QString file;
    // The texts of the message boxes and the labels of the input dialogs, in the order shown, and
    // what they cut off, and their captions.
    QStringList texts;
    QStringList titles;
    QStringList clipped;

private:
    static constexpr int PollMs = 20;

    void answer()
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || !top->windowHandle() || !top->windowHandle()->isExposed())
                continue;
            if (auto* files = qobject_cast<QFileDialog*>(top)) {
                // The dialog's own selection leaves a field with the focus alone: typed instead.
                files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(file);
                static_cast<QDialog*>(files)->accept();
            } else if (auto* box = qobject_cast<QMessageBox*>(top)) {
                texts << box->text();
                titles << box->windowTitle();
                clipped << look(box);
                box->button(QMessageBox::Ok)->click();
            } else if (auto* input = qobject_cast<QInputDialog*>(top)) {
                texts << input->labelText();
                titles << input->windowTitle();
                clipped << look(input);
                input->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
            }
        }
    }

    const Look look;
    QTimer ticks;
};
