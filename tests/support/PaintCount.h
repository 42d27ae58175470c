#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

// Counts the paint events of one widget: the frames it has drawn since.
class PaintCount : public QObject
{
public:
    explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
    int seen = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++seen;
        return false;
    }
};
