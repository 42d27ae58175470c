#include "vantrell/jobs/GrblBrowserMessage.h"

#include "vantrell/grbl/BaseSender.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/jobs/JobsLog.h"
#include "vantrell/jobs/ModelGcode.h"
#include "vantrell/jobs/SettingsToolChange.h"

#include <algorithm>

namespace GRBL {
namespace Message {

GrblBrowserMessage::GrblBrowserMessage(ModelGcode* model, int row, const QString& tool)
    : GrblMessage(Queued), model(model), row(row), tool(tool)
{
}

GrblBrowserMessage::GrblBrowserMessage(const QString& tool) : GrblMessage(Queued), tool(tool) {}

bool GrblBrowserMessage::setLineData(const GcodeLineData& line, int skippedWord)
{
    if (line.hasExpression()) {
        this->line = line;
        this->skippedWord = skippedWord;
        deferred = true;
    }
    return deferred;
}

void GrblBrowserMessage::setSendText(const QString& text)
{
    // The controller takes every byte above 0x7F as a real-time command, wherever it stands;
    // white space is made single blanks by setData, which also ends the line (a line feed given
    // here would only make a simple line look unsimplified and be copied once more).
    const bool readable = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() < 0x7F && (c.unicode() >= 0x20 || c.isSpace());
    });
    if (readable) {
        localError = 0;
        setData(text.toUtf8());
        return;
    }
    qCDebug(lcJobs) << "GRBL::Message::GrblBrowserMessage::setSendText" << "not readable" << text;
    refuse(UnsupportedError, tr("%1 (not sent: it holds a character the controller cannot read)").arg(text));
}

void GrblBrowserMessage::build()
{
    built = true;
    QString failed;
    const QString text = line.toSendText(
        [](const QString& expression, bool* ok) {
            return Maschine::instance()->interpreter.evaluateExpression(expression, ok);
        },
        &failed, skippedWord);
    if (failed.isEmpty()) {
        setSendText(text);
        return;
    }
    qCDebug(lcJobs) << "GRBL::Message::GrblBrowserMessage::getData" << "no value from" << failed;
    // An expression keeps its brackets; anything else is an E word that names no expression.
    if (failed.startsWith(QLatin1Char('[')))
        refuse(MissingValueError, tr("%1 (not sent: no value from %2)").arg(line.getText(), failed));
    else
        refuse(UnsupportedError,
               tr("%1 (not sent: %2 is a word this machine does not take)").arg(line.getText(), failed));
}

void GrblBrowserMessage::refuse(int error, const QString& text)
{
    localError = error;
    setData(text.toUtf8());
}

QByteArray GrblBrowserMessage::getData()
{
    if (deferred && !built)
        build();
    return data;
}

int GrblBrowserMessage::getSize()
{
    if (deferred && !built)
        return BaseSender::BufferSize;
    return data.size();
}

QStringList GrblBrowserMessage::getLocalReply()
{
    if (localError == 0)
        return {};
    return {QStringLiteral("error:%1").arg(localError)};
}

QString GrblBrowserMessage::alertName()
{
    if (row < 0)
        return GrblMessage::alertName();
    // A line that was not sent keeps the reason in its text.
    const QString text = model && localError == 0 ? model->getLine(row).getText().trimmed()
                                                    : GrblMessage::alertName();
    return tr("Line %1: %2").arg(row + 1).arg(text);
}

void GrblBrowserMessage::setResponse(QStringList lines)
{
    if (model) {
        // Nearly every reply is the one line "ok": the row shares its text (the link reads it once
        // for all the lines it answers) instead of keeping a joined copy of its own.
        const QString reply = lines.size() == 1 ? lines.constFirst() : lines.join(QLatin1Char('\n'));
        model->setData(model->index(row, 1), reply, Qt::EditRole);
        if (deferred || localError != 0)
            model->setData(model->index(row, 0), QString::fromUtf8(data), Qt::ToolTipRole);
    }
    // Before the base completes the message: a step waiting for it finds the next tool set.
    if (!tool.isEmpty())
        if (SettingsToolChange* settings = Maschine::instance()->getSettingsToolChange())
            settings->setNext_tool(tool);
    GrblMessage::setResponse(lines);
}

} // namespace Message
} // namespace GRBL
