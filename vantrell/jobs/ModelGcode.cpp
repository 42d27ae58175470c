#include "vantrell/jobs/ModelGcode.h"

#include "vantrell/app/InfoDialog.h"
#include "vantrell/app/VantrellSettings.h"
#include "vantrell/grbl/GrblTexts.h"
#include "vantrell/grbl/WorkPool.h"
#include "vantrell/jobs/GrblBrowserMessage.h"

#include <QColor>
#include <QThreadPool>
#include <algorithm>
#include <utility>

using GRBL::Message::GrblBrowserMessage;

namespace {

const QColor ErrorColor(255, 145, 145);
const QColor PlainColor(255, 255, 255);

// The tool check of a line: see ModelGcode::checkTool.
bool checkLineTool(const GcodeLineData& line, QString& tool)
{
    QString value;
    if (!line.findWord(QLatin1Char('T'), &value))
        return false;
    tool = value;
    if (!VantrellSettings::toolExists(value))
        InfoDialog::instance()->showInfo(ModelGcode::tr("Tool T") + value
                                         + ModelGcode::tr(" is not available in the tool change settings!"));
    return true;
}

// The message of a line as buildRowMessage makes it, after the tool check of the line.
QSharedPointer<GrblBrowserMessage> buildMessage(const GcodeLineData& line, int skippedWord,
                                                ModelGcode* model, int row)
{
    QSharedPointer<GrblBrowserMessage> message =
        buildRowMessage(line, skippedWord, model, row, model ? model->progressText(row) : QString());
    QString tool;
    if (message)
        checkLineTool(line, tool);
    return message;
}

// Above this many rows a program's rows are freed on a worker thread.
constexpr int LargeProgramRows = 20000;

// Frees what `held` holds: on a thread of the global pool when it is large, here otherwise. The
// pool gets the only copy, so the last reference is dropped there and not by whichever thread
// lets go of its copy last.
template <typename Held>
void releaseHeld(Held held, bool large)
{
    if (!large)
        return;
    auto* box = new Held(std::move(held));
    WorkPool::instance()->start([box] { delete box; });
}

} // namespace

ModelGcode::ModelGcode(QObject* parent) : QAbstractTableModel(parent) {}

ModelGcode::~ModelGcode()
{
    // Replacing a large program must not stall the window.
    releaseProgramRows(std::move(rows), std::move(statuses));
}

int ModelGcode::rowCount(const QModelIndex&) const
{
    return rows.size();
}

int ModelGcode::columnCount(const QModelIndex&) const
{
    return 2;
}

QVariant ModelGcode::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !validRow(index.row()))
        return QVariant();
    const int row = index.row();
    if (index.column() == 0) {
        const GcodeLineData& line = rows.at(row);
        switch (role) {
        case Qt::DisplayRole:
            return line.toHtml();
        case Qt::EditRole:
            return line.getText();
        case Qt::ToolTipRole:
            return QString(line.getErrors().join(QLatin1Char('\n')) + line.getToolTips().join(QLatin1Char('\n')));
        case Qt::BackgroundRole:
            return line.getErrors().isEmpty() ? PlainColor : ErrorColor;
        default:
            return QVariant();
        }
    }
    if (index.column() == 1) {
        const QString& status = statuses.at(row);
        const bool error = status.contains(QLatin1String("error"));
        switch (role) {
        case Qt::DisplayRole:
            return status;
        case Qt::BackgroundRole:
            return error ? ErrorColor : PlainColor;
        case Qt::ToolTipRole: {
            const QStringList parts = status.split(QLatin1Char(':'));
            bool number = false;
            const int n = (error && parts.size() >= 2) ? parts.at(1).toInt(&number) : 0;
            return number ? GRBL::errorText(n) : QString();
        }
        default:
            return QVariant();
        }
    }
    return QVariant();
}

bool ModelGcode::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !validRow(index.row()) || index.column() > 1)
        return false;
    const int row = index.row();
    if (role == Qt::EditRole) {
        if (index.column() == 0) {
            rows[row] = GcodeLineData(value.toString());
        } else {
            statuses[row] = value.toString();
            Q_EMIT scrollToLine(row);
        }
    } else if (role == Qt::ToolTipRole && index.column() == 0) {
        rows[row].setToolTips({value.toString()});
    } else {
        return false;
    }
    Q_EMIT dataChanged(index, index);
    return true;
}

Qt::ItemFlags ModelGcode::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags base = QAbstractTableModel::flags(index);
    return index.column() == 0 ? base | Qt::ItemIsEditable : base;
}

QVariant ModelGcode::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal) {
        if (section == 0)
            return tr("Gcode");
        if (section == 1)
            return tr("Status");
    }
    return section + 1;
}

bool ModelGcode::insertRows(int row, int count, const QModelIndex& parent)
{
    if (row < 0 || row > rows.size() || count < 1)
        return false;
    beginInsertRows(parent, row, row + count - 1);
    rows.insert(row, count, GcodeLineData());
    statuses.insert(row, count, QString());
    endInsertRows();
    return true;
}

bool ModelGcode::insertColumns(int column, int count, const QModelIndex& parent)
{
    // The two columns are fixed; the loader's announcement changes nothing.
    beginInsertColumns(parent, column, column + count - 1);
    endInsertColumns();
    return true;
}

void ModelGcode::setLines(QVector<GcodeLineData> lines)
{
    beginResetModel();
    rows = std::move(lines);
    statuses = QVector<QString>(rows.size());
    endResetModel();
}

GcodeLineData ModelGcode::getLine(int row) const
{
    return validRow(row) ? rows.at(row) : GcodeLineData();
}

int ModelGcode::findRow(int startRow, const std::function<bool(const GcodeLineData& line)>& test) const
{
    const auto found = std::find_if(rows.cbegin() + qBound(0, startRow, rows.size()), rows.cend(), test);
    return found == rows.cend() ? -1 : int(found - rows.cbegin());
}

bool ModelGcode::checkTool(int row, QString& tool) const
{
    return validRow(row) && checkLineTool(rows.at(row), tool);
}

bool ModelGcode::hasToolChange(int row) const
{
    return validRow(row) && rows.at(row).toolChangeWord() >= 0;
}

QSharedPointer<GrblBrowserMessage> ModelGcode::getMessage(int row)
{
    return rowMessage(row, -1);
}

QSharedPointer<GrblBrowserMessage> ModelGcode::getToolChangeMessage(int row)
{
    const int word = validRow(row) ? rows.at(row).toolChangeWord() : -1;
    return word < 0 ? QSharedPointer<GrblBrowserMessage>() : rowMessage(row, word);
}

QSharedPointer<GrblBrowserMessage> ModelGcode::rowMessage(int row, int skippedWord)
{
    return validRow(row) ? buildMessage(rows.at(row), skippedWord, this, row)
                         : QSharedPointer<GrblBrowserMessage>();
}

QString ModelGcode::progressText(int row) const
{
    return QString::number(progressPercent(row, rows.size())) + QLatin1Char('%');
}

int progressPercent(int row, int rowCount)
{
    // Divided first: row 29 of 100 gives 28.
    const double share = rowCount <= 0 ? 0.0 : double(row) / double(rowCount);
    return int(share * 100);
}

// Freed at once when its last owner lets go, not through the event loop: only the job and the
// link hold it, and the link keeps its own reference while the completion handlers run. A long
// program frees a line per reply, which must not post an event each; the message and its
// reference count are one allocation. A line with expressions is handed over for evaluation when
// the message is written.
QSharedPointer<GrblBrowserMessage> buildRowMessage(const GcodeLineData& line, int skippedWord,
                                                   ModelGcode* model, int row, const QString& progress)
{
    const QString raw = line.toRawSendText(skippedWord);
    if (raw.isEmpty())
        return {};
    QString tool;
    line.findWord(QLatin1Char('T'), &tool);
    auto message = QSharedPointer<GrblBrowserMessage>::create(model, row, tool);
    message->setProgress(progress);
    message->setSendText(raw);
    message->setLineData(line, skippedWord);
    return message;
}

void releaseProgramRows(QVector<GcodeLineData>&& rows, QVector<QString>&& statuses)
{
    const bool large = rows.size() > LargeProgramRows || statuses.size() > LargeProgramRows;
    releaseHeld(std::make_pair(std::move(rows), std::move(statuses)), large);
}

void releaseProgramLines(QStringList&& lines)
{
    const bool large = lines.size() > LargeProgramRows;
    releaseHeld(std::move(lines), large);
}

bool checkToolAvailable(const QString& line, QString& tool)
{
    return checkLineTool(GcodeLineData(line), tool);
}

QSharedPointer<GrblBrowserMessage> buildLineMessage(const QString& line)
{
    return buildMessage(GcodeLineData(line), -1, nullptr, -1);
}

QSharedPointer<GrblBrowserMessage> buildToolChangeLineMessage(const QString& line)
{
    const GcodeLineData data(line);
    const int word = data.toolChangeWord();
    return word < 0 ? QSharedPointer<GrblBrowserMessage>() : buildMessage(data, word, nullptr, -1);
}
