#include "vantrell/jobs/ToolChangerState.h"

#include "vantrell/app/VantrellSettings.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/jobs/GrblBrowserMessage.h"
#include "vantrell/jobs/ModelGcode.h"
#include "vantrell/jobs/SettingsToolChange.h"

#include <algorithm>

using GRBL::Message::GrblMessage;
using GRBL::Message::GrblMessagePtr;

const QString ToolChangerState::UnknownState = QStringLiteral("unkown");

ToolChangerState::ToolChangerState(QState* parent) : GcodeState(parent) {}

SettingsToolChange* ToolChangerState::settings()
{
    return Maschine::instance()->getSettingsToolChange();
}

void ToolChangerState::sendToolGcode(const QStringList& lines, const std::function<void()>& moved)
{
    QVector<GrblMessagePtr> list;
    // The changer moves: never with the spindle turning or the coolant running.
    const QStringList moves = lines.isEmpty() ? lines : SettingsToolChange::getSpindleStopGcode() + lines;
    for (const QString& line : moves)
        if (GrblMessagePtr message = buildLineMessage(line))
            list.append(message);
    if (!lines.isEmpty()) {
        const GrblMessagePtr marker = GRBL::Message::makeClosingDwell();
        // The controller goes on with the lines after a refused one, the marker too: the move
        // is done only when every line of it was accepted.
        connect(marker.data(), &GrblMessage::msgFinished, this, [moved, toolLines = list] {
            if (std::all_of(toolLines.begin(), toolLines.end(),
                            [](const GrblMessagePtr& line) { return line->getError() == 0; }))
                moved();
        });
        list.append(marker);
    }
    setMessages(std::move(list));
    send();
    VantrellSettings::setToolchangeState(UnknownState);
}
