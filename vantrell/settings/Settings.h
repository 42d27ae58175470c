#pragma once

#include <QWidget>

// Placeholder of the settings window: registers itself in the hub; a new window replaces the
// registered one.
class Settings : public QWidget
{
    Q_OBJECT
public:
    explicit Settings(QWidget* parent = nullptr);
};
