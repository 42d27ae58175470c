#pragma once

#include <QWidget>

// Placeholder of the job runner; the work page registers its runner in the hub.
class GcodeProject : public QWidget
{
    Q_OBJECT
public:
    explicit GcodeProject(QWidget* parent = nullptr);
};
