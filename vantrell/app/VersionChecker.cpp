/*
 * Fetches a short version text over HTTPS and compares it with the version shown on the page's own
 * label. The constructor starts the single request; slotReadyRead() gathers the body in
 * `received`, and replyFinished() judges it once the transfer has ended, then updates the page and
 * perhaps the banner. The banner is looked up only at that moment, so it must have registered
 * itself in Maschine by then.
 */
#include "vantrell/app/VersionChecker.h"

#include "ui_VersionChecker.h"
#include "vantrell/app/AppLog.h"
#include "vantrell/app/VantrellSettings.h"
#include "vantrell/app/VersionCheckerWidget.h"
#include "vantrell/grbl/Maschine.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

namespace {

// A version file is a few bytes; anything longer is not one and is not read on.
constexpr int MaxVersionFileSize = 1024;

// The three numbers of a version "digits.digits.digits"; false for any other text.
bool versionParts(const QString& text, int parts[3])
{
    // At most nine digits a part keeps the largest, 999999999, within int, so toInt() below cannot
    // overflow.
    static const QRegularExpression version(QStringLiteral("^([0-9]{1,9})\\.([0-9]{1,9})\\.([0-9]{1,9})$"));
    const QRegularExpressionMatch match = version.match(text);
    if (!match.hasMatch())
        return false;
    for (int i = 0; i < 3; ++i)
        parts[i] = match.captured(i + 1).toInt();
    return true;
}

} // namespace

// The finished signal is connected before the request starts, so its end cannot be missed. The
// manager is a child of this widget and is deleted with it.
VersionChecker::VersionChecker(QWidget* parent)
    : QWidget(parent), ui(new Ui::VersionChecker), manager(new QNetworkAccessManager(this))
{
    ui->setupUi(this);
    ui->widget_update->hide();
    connect(manager, &QNetworkAccessManager::finished, this, &VersionChecker::replyFinished);
    startRequest();
}

VersionChecker::~VersionChecker()
{
    delete ui;
}

// The first differing part decides, compared as numbers: 1.10.0 is newer than 1.9.9 because 10 >
// 9, though text order says otherwise. Equal versions, or a malformed text on either side, give
// false.
bool VersionChecker::isNewer(const QString& text) const
{
    int newVersion[3];
    int ownVersion[3];
    if (!versionParts(text, newVersion) || !versionParts(ui->label_version->text(), ownVersion))
        return false;
    for (int i = 0; i < 3; ++i)
        if (newVersion[i] != ownVersion[i])
            return newVersion[i] > ownVersion[i];
    return false;
}

void VersionChecker::startRequest()
{
    received.clear();
    const QUrl url(VantrellSettings::versionUrl());
    if (url.scheme() != QLatin1String("https")) {
        qCDebug(lcApp) << "VersionChecker::startRequest" << "not an HTTPS address:" << url;
        return;
    }
    QNetworkRequest request(url);
    request.setRawHeader("User-Agent", "MyOwnBrowser 1.0");
    reply = manager->get(request);
    connect(reply, &QNetworkReply::readyRead, this, &VersionChecker::slotReadyRead);
    connect(reply, &QNetworkReply::sslErrors, this, &VersionChecker::slotSslErrors);
}

void VersionChecker::slotReadyRead()
{
    if (reply->error() != QNetworkReply::NoError) {
        qCDebug(lcApp) << "VersionChecker::slotReadyRead" << "Error:" << reply->errorString();
        return;
    }
    received += QString::fromUtf8(reply->readAll());
    qCDebug(lcApp) << "VersionChecker::slotReadyRead" << received;
    if (received.size() > MaxVersionFileSize) {
        // Emptied first because abort() ends the reply with an error and can run replyFinished()
        // before it returns; that sets `reply` to null, so nothing may use it afterwards.
        received.clear();
        reply->abort();
    }
}

void VersionChecker::slotSslErrors()
{
    qCDebug(lcApp) << "VersionChecker::slotSslErrors" << " SSL error";
}

void VersionChecker::replyFinished(QNetworkReply* finished)
{
    // Deleted later, not at once, because this slot runs inside a signal concerning the reply,
    // possibly within its abort().
    finished->deleteLater();
    reply = nullptr;
    if (finished->error() != QNetworkReply::NoError)
        return;
    const QString version = received.trimmed();
    if (version.isEmpty())
        return;
    if (!isNewer(version)) {
        ui->widget_update->hide();
        return;
    }
    ui->label_next_version->setText(version);
    ui->widget_update->show();
    const QString recognized = VantrellSettings::versionRecognized();
    // A confirmed version keeps the notice on this page but not the banner: with 1.3.0 confirmed,
    // 1.3.0 stops here and 1.3.1 goes on.
    if (recognized == version)
        return;
    qCDebug(lcApp) << "VersionChecker::replyFinished" << recognized;
    qCDebug(lcApp) << "VersionChecker::replyFinished" << version;
    qCDebug(lcApp) << "VersionChecker::replyFinished" << true;
    if (VersionCheckerWidget* banner = Maschine::instance()->getVersionCheckerWidget()) {
        banner->setVersion(version);
        banner->show();
    }
}
