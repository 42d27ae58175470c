/*
 * Lists a layer's operations but builds row widgets only for those in view, so a long list stays
 * cheap. The rows area is given the height of all rows together, and placeRows turns its visible
 * part into a range of indexes, reusing, building and deleting rows to match. An operation leaves
 * the list through its row's button or by being destroyed elsewhere, and both ways end in
 * relayout. The operations are not owned here.
 */
#include "sketchvane/cam/FormDeleteLayerGcode.h"

#include "sketchvane/cam/BasicGcode.h"
#include "sketchvane/cam/FormDeleteGcode.h"

#include "ui_FormDeleteLayerGcode.h"

#include <QEvent>
#include <QPointer>

#include <algorithm>

namespace {

// The part of the widget its window shows: its rectangle clipped by every parent's, the scroll
// area's viewport among them.
QRect shownPart(const QWidget* widget)
{
    QRect shown = widget->rect();
    QPoint origin(0, 0);
    for (const QWidget* part = widget; !part->isWindow() && part->parentWidget(); part = part->parentWidget()) {
        origin += part->pos();
        shown &= part->parentWidget()->rect().translated(-origin);
    }
    return shown;
}

} // namespace

FormDeleteLayerGcode::FormDeleteLayerGcode(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::FormDeleteLayerGcode>())
{
    ui->setupUi(this);
    rows_area_ = new QWidget(this);
    rows_area_->setFixedHeight(0);
    rows_area_->installEventFilter(this);
    ui->verticalLayout->addWidget(rows_area_);
}

FormDeleteLayerGcode::~FormDeleteLayerGcode() = default;

void FormDeleteLayerGcode::addGcode(BasicGcode* gcode)
{
    gcodes_.push_back(gcode);
    // The captured pointer serves only as a key; the operation is already being destroyed when
    // this runs.
    connect(gcode, &QObject::destroyed, this, [this, gcode] { forget(gcode); });
    rows_area_->setFixedHeight(int(gcodes_.size()) * pitch());
}

void FormDeleteLayerGcode::setName(const QString& name)
{
    ui->label->setText(name);
}

QList<FormDeleteGcode*> FormDeleteLayerGcode::rows() const
{
    QList<FormDeleteGcode*> shown;
    for (BasicGcode* gcode : gcodes_) {
        const auto row = built_.find(gcode);
        if (row != built_.end())
            shown << row->second;
    }
    return shown;
}

int FormDeleteLayerGcode::pitch()
{
    // Zero means not measured yet. A row of 40 with a spacing of 6 gives 46; a negative spacing
    // counts as none.
    if (pitch_ == 0) {
        // Every row has the form's height: one row, styled as the rows are, measures them all.
        FormDeleteGcode probe(rows_area_);
        probe.ensurePolished();
        pitch_ = probe.sizeHint().height() + std::max(0, ui->verticalLayout->spacing());
    }
    return pitch_;
}

void FormDeleteLayerGcode::placeRows()
{
    const QRect shown = rows_area_->isVisible() ? shownPart(rows_area_) : QRect();
    const int row = pitch();
    const int count = int(gcodes_.size());
    const int first = shown.isEmpty() ? count : std::max(0, shown.top() / row);
    const int last = shown.isEmpty() ? -1 : std::min(count - 1, shown.bottom() / row);
    std::map<BasicGcode*, FormDeleteGcode*> kept;
    for (int index = first; index <= last; ++index) {
        BasicGcode* gcode = gcodes_[size_t(index)];
        FormDeleteGcode*& built = kept[gcode];
        const auto before = built_.find(gcode);
        if (before != built_.end()) {
            built = before->second;
            // Rows still wanted move to the new map, so what remains in the old one is exactly
            // what has left the view.
            built_.erase(before);
        } else {
            built = new FormDeleteGcode(rows_area_);
            built->setGcode(gcode);
            connect(built, &FormDeleteGcode::deleteGcode, this, &FormDeleteLayerGcode::deleteLayerGcode);
        }
        built->setGeometry(0, index * row, rows_area_->width(), row - std::max(0, ui->verticalLayout->spacing()));
        built->show();
    }
    // Out of sight: a row's pointer events cannot reach it any more.
    for (const auto& gone : built_)
        delete gone.second;
    // The pointers to deleted rows leave with the local map.
    built_.swap(kept);
}

void FormDeleteLayerGcode::relayout()
{
    rows_area_->setFixedHeight(int(gcodes_.size()) * pitch());
    // The height change may already have placed the rows through the event filter; a second run
    // finds them built and only sets their places again.
    placeRows();
}

bool FormDeleteLayerGcode::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == rows_area_
        && (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show))
        placeRows();
    // The event is only observed and still reaches the rows area.
    return QWidget::eventFilter(watched, event);
}

void FormDeleteLayerGcode::forget(BasicGcode* gcode)
{
    const auto listed = std::find(gcodes_.begin(), gcodes_.end(), gcode);
    if (listed == gcodes_.end())
        return;
    gcodes_.erase(listed);
    // The row drops itself (it watches its operation too).
    built_.erase(gcode);
    relayout();
}

void FormDeleteLayerGcode::deleteLayerGcode(FormDeleteGcode* row)
{
    row->hide();
    // The operation is destroyed by whoever receives the signal.
    const QPointer<BasicGcode> gcode = row->getGcode();
    if (gcode) {
        // Cut before the signal, so that destroying the operation does not call forget in the
        // middle of this method.
        disconnect(gcode, nullptr, this, nullptr);
        // The row must be out of the map before relayout, because placeRows deletes leftover rows
        // at once and this one is still handling its click.
        built_.erase(gcode);
        gcodes_.erase(std::find(gcodes_.begin(), gcodes_.end(), gcode.data()));
        Q_EMIT deleteGcode(gcode);
    }
    // The row's own click is still running.
    row->deleteLater();
    relayout();
}
