#pragma once

// A file that exists but that nobody can open for reading, not even root (who runs the tests and
// whom no permission keeps out): a socket. A user meets the same refusal with a file they may not
// read.
#include <QFile>
#include <QTemporaryDir>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace UnopenableFile {

// Makes it at `path`: bound at a short name in `folder` (a socket's address is short), then moved.
inline bool make(const QTemporaryDir& folder, const QString& path)
{
    const QString boundPath = folder.filePath(QStringLiteral("socket"));
    const QByteArray bound = QFile::encodeName(boundPath);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(bound.size()) >= sizeof(address.sun_path))
        return false;
    qstrcpy(address.sun_path, bound.constData());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool made = socket >= 0 && ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    if (socket >= 0)
        ::close(socket);
    return made && QFile::rename(boundPath, path);
}

} // namespace UnopenableFile
