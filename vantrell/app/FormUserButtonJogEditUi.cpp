#include "vantrell/app/FormUserButtonJogEditUi.h"

#include "ui_FormUserButtonEditUi.h"
#include "vantrell/app/AppLog.h"
#include "vantrell/app/Mode_Gcode.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/jobs/Jogger.h"

#include <QKeyEvent>

#include <algorithm>

namespace {

// The jog engine of all jog rows, made by the first and kept until the program ends, and the
// keyboard jog speed.
Jogger* sharedJogger = nullptr;
float jogSpeedFactor = 1.0f;

constexpr double SpeedStep = 0.2;
constexpr double MinSpeed = 0.01;
constexpr double MaxSpeed = 1.0;

} // namespace

FormUserButtonJogEditUi::FormUserButtonJogEditUi(QWidget* parent) : FormUserButtonEditUi(parent)
{
    ui->pushButton_gcode->setEnabled(false);
    ui->pushButton_delete->setEnabled(false);
    if (!sharedJogger)
        sharedJogger = new Jogger;
}

void FormUserButtonJogEditUi::stopJogging()
{
    if (sharedJogger)
        sharedJogger->stopJogging();
}

bool FormUserButtonJogEditUi::keyPressed(QKeyEvent* event)
{
    if (!event)
        return false;
    sharedJogger->setSender(Maschine::instance()->getSender());
    sharedJogger->prepareJogging();
    if (!matches(event))
        return false;
    qCDebug(lcApp) << keyText() + QStringLiteral(":send gcode act");
    runSpecial();
    return true;
}

bool FormUserButtonJogEditUi::keyReleased(QKeyEvent* event)
{
    if (!matches(event))
        return false;
    qCDebug(lcApp) << keyText() + QStringLiteral(":send gcode deac");
    switch (specialNumber()) {
    case 1:
    case 2:
        sharedJogger->xJogChanged(0);
        break;
    case 3:
    case 4:
        sharedJogger->yJogChanged(0);
        break;
    case 5:
    case 6:
        sharedJogger->zJogChanged(0);
        break;
    default:
        break;
    }
    return true;
}

void FormUserButtonJogEditUi::runSpecial()
{
    double speed = jogSpeedFactor;
    switch (specialNumber()) {
    case 1:
        sharedJogger->xJogChanged(1);
        return;
    case 2:
        sharedJogger->xJogChanged(-1);
        return;
    case 3:
        sharedJogger->yJogChanged(1);
        return;
    case 4:
        sharedJogger->yJogChanged(-1);
        return;
    case 5:
        sharedJogger->zJogChanged(1);
        return;
    case 6:
        sharedJogger->zJogChanged(-1);
        return;
    case 7:
        speed += SpeedStep;
        break;
    case 8:
        speed -= SpeedStep;
        break;
    default:
        return;
    }
    jogSpeedFactor = float(std::clamp(speed, MinSpeed, MaxSpeed));
    sharedJogger->setJogSpeed(jogSpeedFactor);
    if (Mode_Gcode* page = Maschine::instance()->getMode_Gcode())
        page->setKeyboardFeed(QString::number(jogSpeedFactor * 100, 'f', 0) + QLatin1Char('%'));
}
