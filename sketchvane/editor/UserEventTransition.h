#pragma once

#include <QAbstractTransition>

// A transition of the UI state machine that fires on one user event id.
class UserEventTransition : public QAbstractTransition
{
    Q_OBJECT
public:
    explicit UserEventTransition(int id);

    // A transition on the id from source to target (target == source: the source is left and
    // entered again).
    static UserEventTransition* add(QState* source, int id, QAbstractState* target);

    int getId() const { return id; }

protected:
    bool eventTest(QEvent* event) override;
    void onTransition(QEvent* event) override;

private:
    int id;
};
