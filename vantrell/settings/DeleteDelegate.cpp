#include "vantrell/settings/DeleteDelegate.h"

#include "vantrell/workflows/WorkflowsResources.h"

#include <QDoubleSpinBox>
#include <QEvent>
#include <QPainter>
#include <QSqlTableModel>

namespace {

// The columns of the cutter table: mid (the delete icon), diameter, speed, feed rate, depth.
constexpr int DeleteColumn = 0;
constexpr int DiameterColumn = 1;
constexpr int DepthColumn = 4;
// The largest value a spin box takes (spindle speeds reach five digits, feeds four).
constexpr double LargestCutterValue = 210000;

} // namespace

DeleteDelegate::DeleteDelegate(QObject* parent) : QSqlRelationalDelegate(parent)
{
    WorkflowsResources::init();
    deletePicture.load(QStringLiteral(":/Images/Resources/close.svg"));
}

void DeleteDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect cell = option.rect.adjusted(0, 0, -1, -1);
    if (index.column() != DeleteColumn) {
        // The numbers to six significant digits: the rows hold floats, and 0.2 is stored as
        // 0.200000003.
        QStyleOptionViewItem shrunk = setOptions(index, option);
        shrunk.rect = cell;
        const QVariant value = index.data(Qt::DisplayRole);
        const QString text = value.type() == QVariant::Double ? shrunk.locale.toString(value.toDouble(), 'g', 6)
                                                              : value.toString();
        painter->save();
        drawBackground(painter, shrunk, index);
        drawDisplay(painter, shrunk, cell, text);
        drawFocus(painter, shrunk, cell);
        painter->restore();
    } else {
        if (option.state & QStyle::State_Selected) {
            QPalette::ColorGroup group = QPalette::Disabled;
            if (option.state & QStyle::State_Enabled)
                group = (option.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
            painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
        }
        const QPixmap picture = deletePicture.scaledToHeight(13, Qt::SmoothTransformation);
        const QRect& r = option.rect;
        painter->drawPixmap(r.x() + r.width() / 2 - picture.width() / 2, r.y() + r.height() / 2 - picture.height() / 2,
                            picture);
        drawFocus(painter, option, cell);
    }
    const QPen previous = painter->pen();
    painter->setPen(option.palette.color(QPalette::Mid));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->setPen(previous);
}

QSize DeleteDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.column() == DeleteColumn)
        return QSize(39, 39) + QSize(1, 1);
    return QSqlRelationalDelegate::sizeHint(option, index) + QSize(1, 1);
}

QWidget* DeleteDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    if (index.column() == DeleteColumn)
        return nullptr;
    auto* editor = new QDoubleSpinBox(parent);
    editor->setFrame(false);
    editor->setRange(0, LargestCutterValue);
    editor->setDecimals(index.column() == DiameterColumn || index.column() == DepthColumn ? 3 : 0);
    return editor;
}

bool DeleteDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                 const QModelIndex& index)
{
    if (index.column() != DeleteColumn)
        return QSqlRelationalDelegate::editorEvent(event, model, option, index);
    if (event->type() != QEvent::MouseButtonPress)
        return true;
    auto* table = qobject_cast<QSqlTableModel*>(model);
    // The model deletes a stored row only while no other row waits to be stored; the waiting
    // rows are given up (they stand after the stored ones, so the row keeps its place).
    if (!model->removeRow(index.row()) && table) {
        table->revertAll();
        model->removeRow(index.row());
    }
    // Shows what the database holds.
    if (table)
        table->select();
    return false;
}
