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
    QString answer;
    if (answered({Kind::OpenFile, caption, dir, filter}, &answer))
        return answer;
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString SketchvanePrompt::getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                          const QString& filter)
{
    QString answer;
    if (answered({Kind::SaveFile, caption, dir, filter}, &answer))
        return answer;
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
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
    if (!answerer(request, answer))
        answer->clear();
    return true;
}
