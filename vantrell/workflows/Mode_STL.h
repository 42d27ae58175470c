#pragma once

#include <QWidget>

// Placeholder of the 3D/DXF/image mode page: registers itself in the hub and has the slots for
// the remote service's jobs.
class Mode_STL : public QWidget
{
    Q_OBJECT
public:
    explicit Mode_STL(QWidget* parent = nullptr);

private Q_SLOTS:
    void tcpSTL(QString layout);
    void tcpDXF(QString layout);
};
