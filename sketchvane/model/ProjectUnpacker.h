#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <memory>

struct z_stream_s;

// Unpacks the text of a project file's bytes (the length of the text as four big-endian bytes,
// then one zlib stream) piece by piece, trusting nothing: a length above the cap is refused
// before anything is unpacked, and the text may not grow past the length it declares, so that no
// file can make it take more memory than that.
class ProjectUnpacker
{
    Q_DECLARE_TR_FUNCTIONS(ProjectUnpacker)
public:
    ProjectUnpacker(const QByteArray& bytes, quint32 maxBytes);
    ~ProjectUnpacker();
    ProjectUnpacker(const ProjectUnpacker&) = delete;
    ProjectUnpacker& operator=(const ProjectUnpacker&) = delete;

    // Room for the whole text: the declared length, but no more than the packed bytes can unpack
    // to (zlib packs at most 1032 to 1).
    int expectedBytes() const;
    // The next piece of the text; empty at its end or where a fault is found.
    QByteArray next();
    // Once next() gave an empty piece: whether the text is whole and of the declared length;
    // else the reason.
    bool whole(QString* reason) const;

private:
    // Ends unpacking, with the reason when it is a fault.
    void end(const QString& fault = QString());

    QByteArray bytes;
    std::unique_ptr<z_stream_s> stream;
    quint32 declared = 0;
    quint64 produced = 0;
    bool ended = false;
    QString fault;
};
