#pragma once

#include <QAbstractTransition>

// Fires on a GcodeProjectEvent with the id it waits for; every other event is ignored. Created
// without source state and added to its source with QState::addTransition.
class GcodeProjectTransition : public QAbstractTransition
{
    Q_OBJECT
public:
    explicit GcodeProjectTransition(int id);

protected:
    bool eventTest(QEvent* event) override;
    void onTransition(QEvent* event) override;

private:
    int id;
};
