#include "vantrell/workflows/Login.h"

#include "vantrell/platform/DataProtection.h"
#include "vantrell/platform/PrivateFile.h"
#include "vantrell/workflows/WorkflowsLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>

namespace {

const QString IdentityFolderName = QStringLiteral("Vantrell");

// The protected form of a text: its bytes up to the first zero byte, then one zero byte. The
// entropy takes the same form, so that no entropy is a single zero byte.
QByteArray zeroTerminated(const QByteArray& text)
{
    const int end = text.indexOf('\0');
    return (end < 0 ? text : text.left(end)) + '\0';
}

// The protection call's report on standard output: lengths only, never a value.
void reportProtection(bool worked, int length)
{
    if (worked) {
        std::printf("The encryption phase worked. \n");
        std::printf("Encryptdata length: %lu\n", static_cast<unsigned long>(length));
    } else {
        std::printf("ERROR in encryption phase . \n");
    }
    std::fflush(stdout);
}

// The identity folder, logged as the search for it starts.
QString searchedFolder()
{
    const QString folder = Login::identityFolder();
    qCDebug(lcWorkflows) << "Login" << QFileInfo(folder).path() << "holds" << IdentityFolderName << ":"
                         << QFileInfo(folder).isDir();
    return folder;
}

bool canEnter(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isExecutable() && info.isReadable();
}

} // namespace

Login::Login(QObject* parent) : QObject(parent)
{
    files.insert(Uuid1, QStringLiteral("UUID1"));
    files.insert(Uuid2, QStringLiteral("UUID2"));
}

bool Login::readIdentity(int index, QByteArray* value, const QByteArray& entropy)
{
    value->clear();
    QByteArray blob;
    if (!files.contains(index) || !readFile(files.value(index), &blob))
        return false;
    QByteArray opened;
    const bool worked = DataProtection::unprotect(blob, zeroTerminated(entropy), &opened) && !opened.isEmpty();
    reportProtection(worked, opened.size());
    if (worked)
        *value = opened.chopped(1); // the zero byte added when it was protected
    return worked;
}

bool Login::storeIdentity(int index, const QByteArray& value, const QByteArray& entropy)
{
    if (!files.contains(index))
        return false;
    QByteArray blob;
    const bool worked = DataProtection::protect(zeroTerminated(value), zeroTerminated(entropy), &blob);
    reportProtection(worked, blob.size());
    return worked && writeFile(files.value(index), blob);
}

bool Login::readFile(const QString& name, QByteArray* bytes)
{
    bytes->clear();
    const QString folder = searchedFolder();
    if (!QFileInfo::exists(folder))
        return false;
    if (!canEnter(folder)) {
        qCDebug(lcWorkflows) << "Cant access Appdata/Vantrell";
        return false;
    }
    QFile file(folder + QLatin1Char('/') + name);
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcWorkflows) << "Cant access Appdata/Vantrell/" + name;
        return false;
    }
    *bytes = file.readAll();
    return true;
}

bool Login::writeFile(const QString& name, const QByteArray& bytes)
{
    const QString folder = searchedFolder();
    if (!QFileInfo::exists(folder) && !PrivateFile::makeFolder(folder)) {
        qCDebug(lcWorkflows) << "Cant create Appdata/Vantrell";
        return false;
    }
    // An existing folder is made the user's alone as well.
    if (!canEnter(folder) || !PrivateFile::makeFolder(folder)) {
        qCDebug(lcWorkflows) << "Cant access Appdata/Vantrell";
        return false;
    }
    if (!PrivateFile::write(folder + QLatin1Char('/') + name, bytes)) {
        qCDebug(lcWorkflows) << "Cant access Appdata/Vantrell/" + name;
        return false;
    }
    return true;
}

QString Login::identityFolder()
{
    return QFileInfo(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).path()
           + QLatin1Char('/') + IdentityFolderName;
}
