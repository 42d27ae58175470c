#pragma once

#include <QWidget>

namespace Ui {
class VersionCheckerWidget;
}

// The update banner above the work page: names the newer version that the update check found and
// links to the download page. "Ok" records the version as seen ("version_recognized"), so that
// the banner stays hidden for it at later starts, and hides the banner. Registers itself in the
// hub, through which the update check finds it.
class VersionCheckerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VersionCheckerWidget(QWidget* parent = nullptr);
    ~VersionCheckerWidget() override;

    void setVersion(const QString& version);

private Q_SLOTS:
    void on_pushButton_clicked();

private:
    Ui::VersionCheckerWidget* ui;
};
