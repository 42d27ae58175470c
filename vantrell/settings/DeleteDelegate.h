#pragma once

#include <QPixmap>
#include <QSqlRelationalDelegate>

// The item delegate of the cutter table. Column 0 (the material id, which the user never edits)
// shows a delete icon: a press on it removes the row from the model, which deletes the cutter
// from the database at once, and selects the model again, so that the table shows the stored rows.
// The other columns are edited with frameless spin boxes. Every cell gets a thin line at its
// bottom and right edge, standing in for the grid that the table does not draw.
class DeleteDelegate : public QSqlRelationalDelegate
{
    Q_OBJECT
public:
    explicit DeleteDelegate(QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    QPixmap deletePicture;
};
