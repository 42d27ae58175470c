// The job builders of ModelGcode: a program, or plain text lines, turned into a tree of job steps.
#include "vantrell/app/VantrellSettings.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/jobs/GcodeState.h"
#include "vantrell/jobs/GrblBrowserMessage.h"
#include "vantrell/jobs/JobsLog.h"
#include "vantrell/jobs/ModelGcode.h"
#include "vantrell/jobs/ParkToolState.h"
#include "vantrell/jobs/ProgramResume.h"
#include "vantrell/jobs/ProjectMainState.h"
#include "vantrell/jobs/SettingsToolChange.h"

#include <QRegularExpression>

using GRBL::Message::GrblMessagePtr;

namespace {

// The tool-change sequences give no steps while the tool-change settings are not there.
QList<ProjectState*> startStates()
{
    SettingsToolChange* settings = Maschine::instance()->getSettingsToolChange();
    return settings ? settings->getStartStates() : QList<ProjectState*>();
}

QList<ProjectState*> toolChangeStates(const QString& comment)
{
    SettingsToolChange* settings = Maschine::instance()->getSettingsToolChange();
    return settings ? settings->getToolChangeStates(comment) : QList<ProjectState*>();
}

// The rows of a program as job lines. Neighbouring rows mostly report the same progress text;
// their messages share one copy of it, which saves an allocation per row of a long program.
struct RowSource
{
    explicit RowSource(ModelGcode* model) : model(model) {}

    bool isToolChange(int row) const { return model->hasToolChange(row); }
    QSharedPointer<GRBL::Message::GrblBrowserMessage> message(int row)
    {
        QSharedPointer<GRBL::Message::GrblBrowserMessage> message = model->getMessage(row);
        if (message) {
            if (message->getProgress() == progress)
                message->setProgress(progress);
            else
                progress = message->getProgress();
        }
        return message;
    }
    QSharedPointer<GRBL::Message::GrblBrowserMessage> toolChangeMessage(int row) const
    {
        return model->getToolChangeMessage(row);
    }
    QString comment(int row) const { return model->getLine(row).getComments().join(QLatin1Char('\n')); }

    ModelGcode* model;
    QString progress;
};

// Plain text lines as job lines.
struct LineSource
{
    const QStringList& lines;

    bool isToolChange(int i) const { return GcodeLineData(lines.at(i)).toolChangeWord() >= 0; }
    QSharedPointer<GRBL::Message::GrblBrowserMessage> message(int i) { return buildLineMessage(lines.at(i)); }
    QSharedPointer<GRBL::Message::GrblBrowserMessage> toolChangeMessage(int i) const
    {
        return buildToolChangeLineMessage(lines.at(i));
    }
    QString comment(int i) const { return GcodeLineData(lines.at(i)).getComments().join(QLatin1Char('\n')); }
};

// Appends the job lines begin to end - 1 as steps. With tool change every M6 line (sent without
// its M6 word) closes the lines before it into a GcodeState, which the tool-change steps follow;
// without, an M6 line is sent as written. The last lines always make a GcodeState, so at least
// one is appended.
template<typename Source>
void appendLines(QList<ProjectState*>& steps, Source source, int begin, int end, bool toolChange)
{
    QVector<GrblMessagePtr> pending;
    const auto add = [&pending](const GrblMessagePtr& message) {
        if (message)
            pending.append(message);
    };
    const auto close = [&pending, &steps] {
        auto* state = new GcodeState;
        state->setMessages(std::exchange(pending, {}));
        steps.append(state);
    };
    if (!toolChange)
        pending.reserve(end - begin);
    for (int i = begin; i < end; ++i) {
        if (toolChange && source.isToolChange(i)) {
            add(source.toolChangeMessage(i));
            close();
            steps.append(toolChangeStates(source.comment(i)));
        } else {
            add(source.message(i));
        }
    }
    close();
}

} // namespace

ProjectMainState* ModelGcode::getMainState(int startRow)
{
    if (!rows.isEmpty()) {
        statuses.fill(QString());
        Q_EMIT dataChanged(index(0, 1), index(rows.size() - 1, 1));
    }
    QList<ProjectState*> steps{buildMainStateFromLines(gcodeSettingLines(VantrellSettings::preGcode()))};
    const bool toolChange = VantrellSettings::toolchangeEnabled();
    if (toolChange)
        steps.append(startStates());
    const int start = qMax(startRow, 0);
    if (start > 0 && start < rows.size()) {
        // Starting in the middle: first what the skipped rows would have set up.
        ProgramResume resume;
        for (int row = 0; row < start; ++row)
            resume.follow(rows.at(row));
        auto* setUp = new GcodeState;
        setUp->setLines(resume.lines());
        steps.append(setUp);
    }
    appendLines(steps, RowSource(this), start, rows.size(), toolChange);
    if (toolChange)
        steps.append(new ParkToolState);
    steps.append(buildMainStateFromLines(gcodeSettingLines(VantrellSettings::postGcode())));

    auto* main = new ProjectMainState;
    qCDebug(lcJobs) << "ModelGcode::getMainState" << "before initmain";
    main->initMain(steps);
    qCDebug(lcJobs) << "ModelGcode::getMainState" << "after initmain";
    return main;
}

QStringList gcodeSettingLines(const QString& text)
{
    static const QRegularExpression lineEnds(QStringLiteral("\\r|\\n"));
    return text.split(lineEnds, Qt::SkipEmptyParts);
}

ProjectMainState* buildMainStateFromLines(const QStringList& lines)
{
    QList<ProjectState*> steps;
    appendLines(steps, LineSource{lines}, 0, lines.size(), VantrellSettings::toolchangeEnabled());
    auto* main = new ProjectMainState;
    main->initMain(steps);
    return main;
}
