#pragma once

#include <QByteArray>
#include <QFuture>
#include <vector>

// Packs a document text handed over block by block into the bytes of a project file: the
// length of the text as four big-endian bytes, then the text as one zlib stream at the default
// level. Each block is deflated on the thread pool as soon as it is added, primed with the 32 KB
// before it and ended on a byte boundary, so that the pieces join into one stream and the text
// can be packed while the rest of it is still being written.
class ProjectPacker
{
public:
    void add(const QByteArray& block);
    // The bytes of the file, once every block is deflated.
    QByteArray finish();

private:
    struct Piece
    {
        QByteArray deflated;
        quint32 length = 0;
        unsigned long check = 0;
    };

    QByteArray previous;
    std::vector<QFuture<Piece>> pieces;
};
