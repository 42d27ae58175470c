#pragma once

#include <QWidget>

namespace Ui {
class SettingsPrePostGcode;
}

// The settings page of the pre and post G-code, which every G-code file job sends before the
// first and after the last program line. Each editor writes its key on every change, so the next
// job start sends the new lines.
class SettingsPrePostGcode : public QWidget
{
    Q_OBJECT
public:
    explicit SettingsPrePostGcode(QWidget* parent = nullptr);
    ~SettingsPrePostGcode() override;

protected:
    void changeEvent(QEvent* event) override;

private Q_SLOTS:
    void on_textBrowser_pre_gcode_textChanged();
    void on_textBrowser_post_gcode_textChanged();

private:
    Ui::SettingsPrePostGcode* ui;
};
