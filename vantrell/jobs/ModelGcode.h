#pragma once

#include "vantrell/jobs/GcodeLineData.h"

#include <QAbstractTableModel>
#include <QSharedPointer>
#include <QVector>

#include <functional>

namespace GRBL {
namespace Message {
class GrblBrowserMessage;
}
} // namespace GRBL
class ProjectMainState;

// A loaded G-code program as a two-column table: column 0 ("Gcode") the parsed line, column 1
// ("Status") the controller's reply to it. Builds the controller messages of its rows.
//
// The loader fills a new model by inserting all rows at row 0, inserting the two columns and
// then setting each line's text on column 0 with Qt::EditRole. Rows keep only the compact line
// record and the reply; the highlighted HTML is made when a view asks for a row.
class ModelGcode : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ModelGcode(QObject* parent = nullptr);
    ~ModelGcode() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool insertColumns(int column, int count, const QModelIndex& parent = QModelIndex()) override;

    // Replaces the program by the parsed lines, one row each, with empty statuses: what the
    // loader does once it has parsed and checked a whole file.
    void setLines(QVector<GcodeLineData> lines);
    // The parsed line of a row; the empty record for a row past the end.
    GcodeLineData getLine(int row) const;
    // The first row from startRow on (below 0: from the first row) whose line passes the test; -1
    // when none does. The rows are looked at in place, not copied: a check before Start goes over
    // every row of a program that may have a million.
    int findRow(int startRow, const std::function<bool(const GcodeLineData& line)>& test) const;

    // The first T word of the row: false without one (tool untouched); else tool receives its
    // value, the alert is raised when the tool library does not know the tool, and the result is
    // true whether it is known or not.
    bool checkTool(int row, QString& tool) const;
    // The row has a word the controller reads as M6 (GcodeLineData::toolChangeWord).
    bool hasToolChange(int row) const;
    // The row's message; null when the row has nothing to send.
    QSharedPointer<GRBL::Message::GrblBrowserMessage> getMessage(int row);
    // The message of an M6 row without its M6 word; null when there is none or nothing is left.
    QSharedPointer<GRBL::Message::GrblBrowserMessage> getToolChangeMessage(int row);

    // The text the controller status reports when the row's message completes: the row's share
    // of the program in whole percent, truncated.
    QString progressText(int row) const;
    // The job of the program from startRow on (below 0: from the first row); the caller owns it.
    ProjectMainState* getMainState(int startRow);

Q_SIGNALS:
    // A reply was written into the row.
    void scrollToLine(int line);

private:
    bool validRow(int row) const { return row >= 0 && row < rows.size(); }
    QSharedPointer<GRBL::Message::GrblBrowserMessage> rowMessage(int row, int skippedWord);

    QVector<GcodeLineData> rows;
    QVector<QString> statuses;
};

// The share of a program of rowCount rows that lies before row, in whole percent, truncated.
int progressPercent(int row, int rowCount);
// The message of a program row's line without the word skippedWord (-1: all words), reporting to
// the row of model (which may be null), with the progress text; null when nothing is left to send.
// Raises no alert: the tool check of a job's rows is made when the job is built.
QSharedPointer<GRBL::Message::GrblBrowserMessage> buildRowMessage(const GcodeLineData& line, int skippedWord,
                                                                  ModelGcode* model, int row,
                                                                  const QString& progress);
// Lets go of a program's rows (and statuses): when they are many they are freed on a worker
// thread, since freeing a million rows takes longer than a frame. Nothing else may hold them
// but through Qt's atomically counted sharing.
void releaseProgramRows(QVector<GcodeLineData>&& rows, QVector<QString>&& statuses = {});
// Lets go of a program's lines as sent (its preview's text) the same way.
void releaseProgramLines(QStringList&& lines);
// The lines of the pre or post G-code: the text split at every carriage return and line feed,
// empty pieces dropped.
QStringList gcodeSettingLines(const QString& text);
// The same tool check as ModelGcode::checkTool, on a text line.
bool checkToolAvailable(const QString& line, QString& tool);
// The message of one text line (no table row behind it); null when it has nothing to send.
QSharedPointer<GRBL::Message::GrblBrowserMessage> buildLineMessage(const QString& line);
// The message of an M6 text line without its M6 word; null when there is none.
QSharedPointer<GRBL::Message::GrblBrowserMessage> buildToolChangeLineMessage(const QString& line);
// The job of text lines, without pre and post G-code; the caller owns it.
ProjectMainState* buildMainStateFromLines(const QStringList& lines);
