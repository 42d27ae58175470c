#pragma once

// What the tool-change tests share besides the simulated controller of JobFixture: the tool-change
// set-up in the settings file, the machine settings page told the controller's settings, the
// prompt the runner shows, and a transcript of a job run to its end with its prompts answered.
#include "JobFixture.h"
#include "tests/support/AlertText.h"
#include "vantrell/app/VantrellSettings.h"
#include "vantrell/jobs/GPManualToolChange.h"
#include "vantrell/jobs/GcodeProject.h"
#include "vantrell/jobs/ProjectMainState.h"
#include "vantrell/jobs/SettingsToolChange.h"
#include "vantrell/settings/Machine_Settings.h"

#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTextBrowser>

namespace ToolFixture {

using namespace JobFixture;
using Axis = VantrellSettings::Axis;

// Tool change on with the method and height measurement given; the manual change position
// 10, 20, -5 and the sensor at 30, 40, -30; tools 1, 3 and 4 with their own G-code.
inline void writeSetup(int methode, bool autoHeight)
{
    VantrellSettings::setToolchangeInit(true);
    VantrellSettings::setToolchangeEnabled(true);
    VantrellSettings::setToolchangeMethode(methode);
    VantrellSettings::setToolchangeAutoHeigthEnable(autoHeight);
    VantrellSettings::setToolchangeManual(Axis::X, QStringLiteral("10"));
    VantrellSettings::setToolchangeManual(Axis::Y, QStringLiteral("20"));
    VantrellSettings::setToolchangeManual(Axis::Z, QStringLiteral("-5"));
    VantrellSettings::setToolchangeProbe(Axis::X, QStringLiteral("30"));
    VantrellSettings::setToolchangeProbe(Axis::Y, QStringLiteral("40"));
    VantrellSettings::setToolchangeProbe(Axis::Z, QStringLiteral("-30"));
    VantrellSettings::setToolchangeStarttool(QStringLiteral("1"));
    VantrellSettings::setToolchangeCurrenttool(QString());
    VantrellSettings::setToolchangeState(QString());
    VantrellSettings::writeTool(QStringLiteral("1"), QStringLiteral("flat 3 mm"), QStringLiteral("G0 X10"),
                                QStringLiteral("G0 X11"));
    VantrellSettings::writeTool(QStringLiteral("3"), QStringLiteral("6 mm end mill"), QStringLiteral("G0 X30"),
                                QStringLiteral("G0 X31"));
    VantrellSettings::writeTool(QStringLiteral("4"), QString(), QStringLiteral("G0 X40"), QStringLiteral("G0 X41"));
}

// Sends "$$", whose replies the machine settings page registered in the hub keeps.
inline bool readControllerSettings(Link& link)
{
    GRBL::Message::GrblMessagePtr message =
        GRBL::Message::makeMessage<GRBL::Message::GrblMessage>(GRBL::Message::GrblMessage::Queued);
    message->setData("$$");
    QSignalSpy done(message.data(), &GRBL::Message::GrblMessage::msgFinished);
    link.sender.writeMessage(message);
    return done.wait(Timeout);
}

// The linked controller, the machine settings page, the tool-change settings page and a runner.
struct ToolRun
{
    // Reads the controller's settings ("$$") into the machine settings page, then builds the
    // tool-change page on the set-up; the simulator's records start afresh.
    bool readSettingsAndBuildPage()
    {
        if (!readControllerSettings(link))
            return false;
        link.sim.clearRecords();
        settings.reset(new SettingsToolChange);
        return true;
    }

    Machine_Settings machine;
    Link link;
    QScopedPointer<SettingsToolChange> settings;
    GcodeProject runner;
};

inline GPManualToolChange* shownPrompt(const GcodeProject& runner)
{
    if (runner.isWidgetHidden())
        return nullptr;
    return qobject_cast<GPManualToolChange*>(
        runner.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->currentWidget());
}

// Title, text and button of a prompt.
inline QString describe(const GPManualToolChange* prompt)
{
    return prompt->findChild<QLabel*>(QStringLiteral("label"))->text() + QStringLiteral(" / ")
           + prompt->findChild<QTextBrowser*>(QStringLiteral("textBrowser"))->toPlainText() + QStringLiteral(" / ")
           + prompt->getButton()->text();
}

// Runs a job on the runner to its end and answers every prompt. For each leaf step in the order
// entered: its class, the lines the controller received while it was the current step, and the
// prompt it showed, as "Class: line | line [title / text / button]".
class Transcript : public QObject
{
public:
    Transcript(GcodeProject& runner, GrblSimulator& sim) : runner(runner), sim(sim)
    {
        // A step hands its prompt up before its entered() signal: look once that has come.
        connect(&runner, &GcodeProject::hideShowChanged, this, [this] {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    GPManualToolChange* prompt = shownPrompt(this->runner);
                    if (prompt && !records.isEmpty()) {
                        records.last().prompt = describe(prompt);
                        // As the user answers: the button the runner shows. A hidden one is
                        // not clicked, so that the job does not end and the test fails.
                        if (prompt->getButton()->isVisible())
                            QTest::mouseClick(prompt->getButton(), Qt::LeftButton);
                        else
                            records.last().prompt += QStringLiteral(" (button not shown)");
                    }
                },
                Qt::QueuedConnection);
        });
    }

    // Called with each leaf step as it is entered, before the controller has received its lines.
    std::function<void(ProjectState*)> onEntered;

    bool run(ProjectState* top)
    {
        watch(top);
        QSignalSpy finished(top, &QState::finished);
        runner.runState(top);
        return QTest::qWaitFor([&finished] { return finished.count() > 0; }, Timeout);
    }

    QStringList entries() const
    {
        const QList<QByteArray> received = sim.receivedLines();
        QStringList list;
        for (int i = 0; i < records.size(); ++i) {
            const int end = i + 1 < records.size() ? records.at(i + 1).firstLine : received.size();
            QStringList lines;
            for (int k = records.at(i).firstLine; k < end; ++k)
                lines.append(QString::fromUtf8(received.at(k)));
            QString entry = records.at(i).name;
            if (!lines.isEmpty())
                entry += QStringLiteral(": ") + lines.join(QStringLiteral(" | "));
            if (!records.at(i).prompt.isEmpty())
                entry += QStringLiteral(" [") + records.at(i).prompt + QLatin1Char(']');
            list.append(entry);
        }
        return list;
    }

private:
    struct Step
    {
        QString name;
        int firstLine;
        QString prompt;
    };

    void watch(ProjectState* parent)
    {
        for (ProjectState* step : steps(parent)) {
            if (qobject_cast<ProjectMainState*>(step)) {
                watch(step);
                continue;
            }
            connect(step, &QState::entered, this, [this, step] {
                // The lines of the steps before have all been received and answered.
                records.append({QString::fromLatin1(step->metaObject()->className()), sim.receivedLines().size(), {}});
                if (onEntered)
                    onEntered(step);
            });
        }
    }

    GcodeProject& runner;
    GrblSimulator& sim;
    QList<Step> records;
};

} // namespace ToolFixture
