#include "vantrell/platform/PrivateFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

constexpr QFile::Permissions OwnerFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions OwnerFile = QFile::ReadOwner | QFile::WriteOwner;

} // namespace

bool PrivateFile::makeFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        return false;
    return QFile::setPermissions(path, OwnerFolder);
}

bool PrivateFile::write(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The temporary file gets the owner-only mode before any byte of the content reaches it.
    if (!file.setPermissions(OwnerFile) || file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}
