/*
 * Asks for the modal state with one "$G" message, built once and sent again on each entry, and
 * passes the reported words to the tool-change settings.
 */
#include "vantrell/jobs/GrblParseState.h"

#include "vantrell/grbl/Maschine.h"
#include "vantrell/jobs/JobsLog.h"
#include "vantrell/jobs/SettingsToolChange.h"

using GRBL::Message::GrblMessage;

GrblParseState::GrblParseState(QState* parent) : GcodeState(parent), report(lineMessage(QStringLiteral("$G")))
{
    connect(report.data(), &GrblMessage::msgFinished, this, &GrblParseState::stateMsgComplete);
    setMessages({report});
}

void GrblParseState::onEntry(QEvent*)
{
    qCDebug(lcJobs) << "GrblParseState::onEntry";
    send();
}

void GrblParseState::stateMsgComplete()
{
    const QStringList lines = report->getResponse();
    bool found = false;
    for (QString line : lines) {
        if (!line.contains(QLatin1String("[GC:")))
            continue;
        // "[GC:G0 G54]" becomes the words "G0" and "G54".
        line.remove(QLatin1String("[GC:")).remove(QLatin1Char(']'));
        words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        found = true;
    }
    // Without a report, the earlier words and the settings stay as they are.
    if (!found)
        return;
    if (SettingsToolChange* settings = Maschine::instance()->getSettingsToolChange())
        settings->setModalState(words);
}
