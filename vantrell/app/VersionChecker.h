#pragma once

#include <QString>
#include <QWidget>

class QNetworkAccessManager;
class QNetworkReply;

namespace Ui {
class VersionChecker;
}

// The version page of the machine settings: shows the built-in version and, once per start, asks
// the maker's web server for the newest one (the version file's address is the setting
// "version_url"). A newer version shows a notice with a link to the download page here and, unless
// the user has already confirmed that version, the update banner registered in the hub.
//
// The request is HTTPS only and its TLS errors are never ignored: a failed handshake ends it
// without a body. Only a text of the form digits.digits.digits (white space around it trimmed)
// counts as a version.
class VersionChecker : public QWidget
{
    Q_OBJECT
public:
    explicit VersionChecker(QWidget* parent = nullptr);
    ~VersionChecker() override;

    // True when the text is a version digits.digits.digits greater than the built-in one.
    bool isNewer(const QString& text) const;

public Q_SLOTS:
    void replyFinished(QNetworkReply* reply);
    void slotReadyRead();
    void slotSslErrors();

private:
    void startRequest();

    Ui::VersionChecker* ui;
    QNetworkAccessManager* manager;
    QNetworkReply* reply = nullptr;
    QString received;
};
