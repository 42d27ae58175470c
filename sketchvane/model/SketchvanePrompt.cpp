/*
 * Puts each question to the one process-wide answerer first and falls through to the Qt dialog
 * when none is installed. An installed answerer stands in for the dialog even when it declines, so
 * its refusal reads as a cancelled dialog and opens no real one.
 */
#include "sketchvane/model/SketchvanePrompt.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

SketchvanePrompt::Answerer& sketchvaneAnswerer()
{
    static SketchvanePrompt::Answerer answerer;
    return answerer;
}

} // namespace

QString SketchvanePrompt::getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                          const QString& filter)
{
    return fileName({Kind::OpenFile, caption, dir, filter}, parent);
}

QString SketchvanePrompt::getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                          const QString& filter)
{
    return fileName({Kind::SaveFile, caption, dir, filter}, parent);
}

QString SketchvanePrompt::fileName(const Request& request, QWidget* parent)
{
    // Stays empty unless the answerer fills it, so a declined request returns the same empty
    // string as a cancelled file dialog.
    QString answer;
    if (answered(request, &answer))
        return answer;
    const auto dialog = request.kind == Kind::OpenFile ? &QFileDialog::getOpenFileName : &QFileDialog::getSaveFileName;
    return dialog(parent, request.title, request.text, request.filter, nullptr, QFileDialog::Options());
}

void SketchvanePrompt::information(QWidget* parent, const QString& title, const QString& text)
{
    QString ignored;
    if (!answered({Kind::Information, title, text, QString()}, &ignored))
        QMessageBox::information(parent, title, text);
}

void SketchvanePrompt::setAnswerer(Answerer answerer)
{
    sketchvaneAnswerer() = std::move(answerer);
}

bool SketchvanePrompt::answered(const Request& request, QString* answer)
{
    const Answerer& answerer = sketchvaneAnswerer();
    if (!answerer)
        return false;
    // Drops anything the answerer wrote before refusing, so a refusal cannot leak a file name to
    // the caller.
    if (!answerer(request, answer))
        answer->clear();
    return true;
}
