#pragma once

#include <QByteArray>
#include <QFuture>
#include <memory>
#include <mutex>
#include <vector>

// Packs a document text handed over block by block into the bytes of a project file: the
// length of the text as four big-endian bytes, then the text as one zlib stream at the default
// level. Each block is deflated on the thread pool as soon as it is added, primed with the 32 KB
// before it and ended on a byte boundary, so that the pieces join into one stream and the text
// can be packed while the rest of it is still being written. At most a few blocks wait to be
// deflated: adding more waits (helping with the oldest), so a text much larger than memory
// passes through, and the blocks deflated are handed back to be written into again.
class ProjectPacker
{
public:
    // At most `ahead` blocks wait to be deflated.
    explicit ProjectPacker(int ahead = 2 * defaultThreads());
    ~ProjectPacker();
    ProjectPacker(const ProjectPacker&) = delete;
    ProjectPacker& operator=(const ProjectPacker&) = delete;

    // Takes the block; gives back an empty block with room, one already deflated, or a null one.
    QByteArray add(QByteArray block);
    // The bytes of the file, once every block is deflated.
    QByteArray finish();

private:
    struct Piece
    {
        QByteArray deflated;
        quint32 length = 0;
        unsigned long check = 0;
    };
    // Blocks deflated, shared with the tasks that hand them back.
    struct Spares
    {
        std::mutex mutex;
        std::vector<QByteArray> blocks;
    };

    static int defaultThreads();
    // Waits until at most `count` pieces are still being deflated.
    void waitUntilAhead(size_t count);

    const size_t maxAhead;
    QByteArray windowBefore;
    std::vector<QFuture<Piece>> pieces;
    size_t firstPending = 0;
    std::shared_ptr<Spares> spares = std::make_shared<Spares>();
};
