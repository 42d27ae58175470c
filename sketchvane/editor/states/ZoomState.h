#pragma once

#include <QState>

// One zoom step of the camera about the cursor, for the zoom event that enters it; it finishes
// at once.
class ZoomState : public QState
{
    Q_OBJECT
public:
    explicit ZoomState(QState* parent);

protected:
    void onEntry(QEvent* event) override;
};
