// The job builders of ModelGcode: a program, or plain text lines, turned into a tree of job steps.
#include "vantrell/app/VantrellSettings.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/jobs/GcodeState.h"
#include "vantrell/jobs/GrblBrowserMessage.h"
#include "vantrell/jobs/JobsLog.h"
#include "vantrell/jobs/ModelGcode.h"
#include "vantrell/jobs/ParkToolState.h"
#include "vantrell/jobs/ProgramLines.h"
#include "vantrell/jobs/ProgramResume.h"
#include "vantrell/jobs/ProgramTrack.h"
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

QList<ProjectState*> toolChangeStates(const QString& comment, const ProgramPlace& place)
{
    SettingsToolChange* settings = Maschine::instance()->getSettingsToolChange();
    return settings ? settings->getToolChangeStates(comment, place) : QList<ProjectState*>();
}

// The rows of a program as job steps. A step's rows go to the link as one line source over the
// program as it is now, whose messages are made as the lines go out; the tool check of every row
// is made here, when the job is built, so that its alert comes at Start.
struct RowSteps
{
    ModelGcode* model;
    QVector<GcodeLineData> rows;
    bool toolChange;
    QSharedPointer<ProgramTrack> track;

    bool isToolChange(int row) const { return model->hasToolChange(row); }
    QString comment(int row) const { return rows.at(row).getComments().join(QLatin1Char('\n')); }
    GcodeState* step(int begin, int end) const
    {
        for (int row = begin; row < end; ++row) {
            QString tool;
            model->checkTool(row, tool);
        }
        auto* state = new GcodeState;
        state->setSource(GRBL::LineSourcePtr(new ProgramLines(model, rows, begin, end, toolChange)));
        return state;
    }
};

// Plain text lines as job steps, each line's message made at once.
struct TextSteps
{
    const QStringList& lines;
    bool toolChange;
    QSharedPointer<ProgramTrack> track;

    bool isToolChange(int i) const { return GcodeLineData(lines.at(i)).toolChangeWord() >= 0; }
    QString comment(int i) const { return GcodeLineData(lines.at(i)).getComments().join(QLatin1Char('\n')); }
    GcodeState* step(int begin, int end) const
    {
        QVector<GrblMessagePtr> messages;
        for (int i = begin; i < end; ++i) {
            const GrblMessagePtr message = toolChange && isToolChange(i) ? buildToolChangeLineMessage(lines.at(i))
                                                                         : buildLineMessage(lines.at(i));
            if (message)
                messages.append(message);
        }
        auto* state = new GcodeState;
        state->setMessages(std::move(messages));
        return state;
    }
};

// Appends the job lines begin to end - 1 as steps. With tool change every M6 line (sent without
// its M6 word) ends a GcodeState, which the tool-change steps follow, ending where the lines up
// to the M6 line have left the tool; without, an M6 line is sent as written. The last lines
// always make a GcodeState, so at least one is appended.
template<typename Steps>
void appendLines(QList<ProjectState*>& steps, const Steps& source, int begin, int end)
{
    int first = begin;
    for (int i = begin; source.toolChange && i < end; ++i) {
        if (source.isToolChange(i)) {
            steps.append(source.step(first, i + 1));
            steps.append(toolChangeStates(source.comment(i), ProgramPlace{source.track, i + 1}));
            first = i + 1;
        }
    }
    steps.append(source.step(first, end));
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
    const auto track = QSharedPointer<ProgramTrack>::create(rows);
    if (start > 0 && start < rows.size()) {
        // Starting in the middle: first what the skipped rows would have set up.
        auto* setUp = new GcodeState;
        setUp->setLines(track->before(start).lines());
        steps.append(setUp);
    }
    appendLines(steps, RowSteps{this, rows, toolChange, track}, start, rows.size());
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
    QVector<GcodeLineData> parsed;
    const bool toolChange = VantrellSettings::toolchangeEnabled();
    if (toolChange)
        for (const QString& line : lines)
            parsed.append(GcodeLineData(line));
    appendLines(steps, TextSteps{lines, toolChange, QSharedPointer<ProgramTrack>::create(std::move(parsed))}, 0,
                lines.size());
    auto* main = new ProjectMainState;
    main->initMain(steps);
    return main;
}
