/*
 * Puts file, text and message prompts to the user, but first offers each one as a request to an
 * installed function that can answer instead. The Qt dialog opens only when no function is
 * installed. That function is shared by the whole process.
 */
#include "vantrell/app/PromptSeam.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {

PromptSeam::Answerer& installedAnswerer()
{
    // Created on first use and empty until one is installed, so prompts reach the user by default.
    static PromptSeam::Answerer answerer;
    return answerer;
}

} // namespace

QString PromptSeam::getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                    const QString& filter)
{
    QString answer;
    bool accepted = false;
    if (answered({Kind::OpenFile, caption, filter, dir}, &answer, &accepted))
        return accepted ? answer : QString();
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString PromptSeam::getText(QWidget* parent, const QString& title, const QString& label, const QString& text,
                            bool* ok)
{
    QString answer;
    bool accepted = false;
    if (answered({Kind::Text, title, label, text}, &answer, &accepted)) {
        if (ok)
            *ok = accepted;
        // A cancelled prompt gives an empty string, so only ok tells it from an accepted empty
        // text.
        return accepted ? answer : QString();
    }
    return QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, ok);
}

void PromptSeam::information(QWidget* parent, const QString& title, const QString& text)
{
    messageBox(Kind::Information, parent, title, text);
}

void PromptSeam::critical(QWidget* parent, const QString& title, const QString& text)
{
    messageBox(Kind::Critical, parent, title, text);
}

void PromptSeam::messageBox(Kind kind, QWidget* parent, const QString& title, const QString& text)
{
    QString answer;
    bool accepted = false;
    if (answered({kind, title, QString(), text}, &answer, &accepted))
        return;
    QMessageBox box(kind == Kind::Critical ? QMessageBox::Critical : QMessageBox::Information, title, text,
                    QMessageBox::Ok, parent);
    // Otherwise Qt would guess the format and could render markup in the text instead of showing
    // it.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void PromptSeam::setAnswerer(Answerer answerer)
{
    // Installing an empty function brings the dialogs back.
    installedAnswerer() = std::move(answerer);
}

bool PromptSeam::answered(const Request& request, QString* answer, bool* accepted)
{
    const Answerer& answerer = installedAnswerer();
    if (!answerer)
        return false;
    *accepted = answerer(request, answer);
    // True even when the function declined: a cancelled prompt is answered too and must not open
    // the dialog.
    return true;
}
