#pragma once

#include "sketchvane/base/RenderObject.h"
#include "sketchvane/editor/UiPieItem.h"

#include <QPointF>
#include <QRectF>
#include <QSvgRenderer>
#include <vector>

// Sketchvane's radial menu, drawn in the middle of the view over everything else: a round base,
// one coloured segment per item with its label, and a small disc in the centre. A state of the
// UI state machine drives it: showing it when the menu opens, relaying cursor positions, which
// select the item under the cursor by angle, and hiding it when the menu closes, which sends the
// selected item's event to the state machine. Items go in before the pie is first shown.
class UiPie : public RenderObject
{
    Q_OBJECT
public:
    UiPie();
    ~UiPie() override;

    void addItem(const UiPieItem& item);
    // Binds a pie state (PieState): its cursor positions select, its entry shows the pie and its
    // exit hides it.
    void connectToState(QObject* state);

    // Draws the pie in widget pixels and keeps its centre and outer square for selectItem.
    void render(QPainter* painter) override;

    const std::vector<UiPieItem>& getItems() const { return items; }
    // The item under the cursor at the last selectItem, or null.
    const UiPieItem* getSelected() const { return selected < 0 ? nullptr : &items[size_t(selected)]; }
    QPointF getCentre() const { return centre; }
    QRectF getPieRect() const { return pieRect; }

public Q_SLOTS:
    // Selects the item at the angle of the widget pixel (x, y) about the centre, between 0.08
    // and 0.5 of the pie's side from it; nothing elsewhere. Uses the geometry of the last render.
    void selectItem(int x, int y);
    void show();
    // Hides the pie and sends the selected item's event, when an item is selected. The
    // selection stays until the next selectItem.
    void hide();

private:
    void drawItem(QPainter* painter, const UiPieItem& item, bool isSelected, double startAngle, double span,
                  const QRectF& inner, const QPointF& centre) const;

    QSvgRenderer baseRenderer;
    std::vector<UiPieItem> items;
    QPointF centre;
    QRectF pieRect;
    // Index into items; -1 for none.
    int selected = -1;
};
