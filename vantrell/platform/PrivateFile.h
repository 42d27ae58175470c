#pragma once

#include <QByteArray>
#include <QString>

// Files only their owner may read: folders 0700, files 0600. A file is replaced as a whole (a
// temporary file renamed over it), so a failed write leaves the old content in place.
class PrivateFile
{
public:
    // Creates the folder (with its parents) when it is missing and makes it the owner's alone;
    // false when that fails.
    static bool makeFolder(const QString& path);
    // Writes the bytes as the file's whole content, readable and writable by the owner only;
    // false when the file cannot be written.
    static bool write(const QString& path, const QByteArray& bytes);
};
