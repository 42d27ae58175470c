#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <memory>

struct z_stream_s;

// Unpacks the text of a project file's bytes (the length of the text as four big-endian bytes,
// then one zlib stream) piece by piece, trusting nothing: a length more than the packed bytes can
// unpack to (zlib packs at most 1032 to 1) is refused before anything is unpacked, and the text
// may not grow past the length it declares, so that no file can make it unpack more than that.
// The four bytes hold the length modulo 4 GiB, as the packer writes a longer text: such a text is
// as long as the declared length plus a multiple of 4 GiB that the packed bytes can hold. The
// stream ends with the file: bytes after it are refused.
class ProjectUnpacker
{
    Q_DECLARE_TR_FUNCTIONS(ProjectUnpacker)
public:
    // Holds the packed bytes until the last piece is unpacked or a fault is found.
    explicit ProjectUnpacker(QByteArray packed);
    ~ProjectUnpacker();
    ProjectUnpacker(const ProjectUnpacker&) = delete;
    ProjectUnpacker& operator=(const ProjectUnpacker&) = delete;

    // The length it declares: that of the text modulo 4 GiB.
    quint32 declaredBytes() const { return declared; }
    // The next piece of the text; empty at its end or where a fault is found.
    QByteArray next();
    // Once next() gave an empty piece: whether the text is whole and of the declared length;
    // else the reason.
    bool whole(QString* reason) const;

private:
    // Ends unpacking, with the reason when it is a fault.
    void end(const QString& fault = QString());
    // Closes the zlib stream, if one is open, and lets go of the packed bytes.
    void letGo();

    QByteArray bytes;
    std::unique_ptr<z_stream_s> stream;
    quint32 declared = 0;
    // The longest the text can be: the declared length plus the multiples of 4 GiB that the
    // packed bytes can hold.
    quint64 longest = 0;
    quint64 produced = 0;
    bool ended = false;
    QString fault;
};
