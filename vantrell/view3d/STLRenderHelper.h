#pragma once

#include <QObject>

// Placeholder of the 3D job preview: the slot the hub connects.
class STLRenderHelper : public QObject
{
    Q_OBJECT
public:
    explicit STLRenderHelper(QObject* parent = nullptr);

public Q_SLOTS:
    void changeTable(float x_table, float y_table, float grid_x, float grid_y);
};
