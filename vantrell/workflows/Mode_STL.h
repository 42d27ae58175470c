#pragma once

#include "vantrell/app/Mode_Base.h"

#include <QWidget>

// Placeholder of the 3D/DXF/image mode page: registers itself in the hub and has the slots for
// the remote service's jobs. Its job is the mode page base's: Start marks it running until the
// page is reset.
class Mode_STL : public QWidget, public Mode_Base
{
    Q_OBJECT
public:
    explicit Mode_STL(QWidget* parent = nullptr);

    // The work page's form, for the Start/Pause button.
    void setInterface(Ui::Interface* form);
    void playPause();

public Q_SLOTS:
    // Back to idle; the Start/Pause button is left as it is.
    void reset();

private Q_SLOTS:
    void tcpSTL(QString layout);
    void tcpDXF(QString layout);
};
