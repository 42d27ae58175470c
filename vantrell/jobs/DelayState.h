#pragma once

#include "vantrell/jobs/ProjectState.h"

#include <QTimer>

// A step that waits: it finishes when its single-shot timer fires. The job builders use 150 ms.
class DelayState : public ProjectState
{
    Q_OBJECT
public:
    explicit DelayState(int milliseconds, QState* parent = nullptr);

protected:
    void onEntry(QEvent* event) override;

private:
    QTimer timer;
};
