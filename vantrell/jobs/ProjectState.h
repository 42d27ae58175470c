#pragma once

#include <QFinalState>
#include <QState>

class QWidget;

// The base of every job step. A step can hand a widget up to the job runner, which shows it (a
// prompt with a continue button); a step that sends G-code hands up null, which hides the runner.
// Parents pass on what their children hand up, so the runner listens to the top step only.
class ProjectState : public QState
{
    Q_OBJECT
public:
    explicit ProjectState(QState* parent = nullptr);

Q_SIGNALS:
    void setInfoWidget(QWidget* widget);

public Q_SLOTS:
    // Hands a child's widget on up.
    virtual void setInfoWidgetCont(QWidget* widget);

protected:
    // Makes this a leaf step: an inner state, the initial child, waits until the signal moves it
    // to a final child, whereupon the step emits finished(). Called once, at construction.
    template<typename Sender, typename Signal>
    void finishOn(const Sender* sender, Signal signal)
    {
        auto* inner = new QState(this);
        setInitialState(inner);
        inner->addTransition(sender, signal, new QFinalState(this));
    }
};
