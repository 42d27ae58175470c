#pragma once

#include "sketchvane/model/PictureDecoder.h"

#include <QImage>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// The pictures of a project being read, decoded one after the other in the order they were read,
// on a thread of their own below the window's priority (runBelowGui), while the reading goes on.
// Each is made ready to be shown there (its row's transparency mapping, premultiplied), so that
// the window's thread only takes finished pictures. Their pixels and processor time are counted
// in that order, as the project's budget asks, so that the picture refused is always the same
// one. Every picture stops at its next read once the queue is stopped: a Cancel or a request to
// end the program (PictureDecoder::StopWhen, asked on the waiting thread), or a picture refused.
class PictureQueue
{
public:
    // Counting on from the pixels and processor time of the pictures read before.
    explicit PictureQueue(const PictureDecoder::Budget& before);
    // Stops the pictures and waits for the thread, which their next read ends.
    ~PictureQueue();
    PictureQueue(const PictureQueue&) = delete;
    PictureQueue& operator=(const PictureQueue&) = delete;

    // A picture whose text is whole (PictureDecoder::finishText), with its row's transparency
    // mapping (background and visibility, 0 to 255); its place is the number of pictures added
    // before.
    void add(PictureDecoder decoder, int background, int visibility);
    // Whether a picture was refused: the pictures after it are of no use.
    bool refused() const { return anyRefused; }
    // Every picture was added: waits until each is decoded or the queue stopped. Long work of
    // the calling thread gets its turns meanwhile (GuiBreath), and the pictures stop once the
    // thread's StopWhen condition holds.
    void finish();
    // Once finished: the picture in that place as shown (none when it had no data) and its text.
    QImage take(int place);
    const QByteArray& encoded(int place) const;
    // The reason the first picture refused was refused; empty when none was.
    QString refusal() const;
    // What the pictures decoded took, counted on from the budget given at the start.
    const PictureDecoder::Budget& counted() const { return pictures; }
    // Every picture stops at its next read.
    void stop() { stopped = true; }

private:
    struct Picture
    {
        PictureDecoder decoder;
        int background;
        int visibility;
        QImage shown;
    };
    void decodeAll();

    std::mutex lock;
    std::condition_variable added;
    std::condition_variable decoded;
    // Stable places: the thread works on one while the reading adds the next.
    std::deque<Picture> queue;
    size_t done = 0;
    bool closed = false;
    std::atomic<bool> stopped{false};
    std::atomic<bool> anyRefused{false};
    // Counted on the queue's thread, read once it is finished.
    PictureDecoder::Budget pictures;
    QString firstRefusal;
    std::thread thread;
};
