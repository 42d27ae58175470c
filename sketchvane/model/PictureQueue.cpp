/*
 * Decodes a project's pictures in order on one worker thread while the caller goes on adding more.
 * The worker and finish() meet through done, the count of entries dealt with, which changes only
 * under the lock. The results are read without the lock, so take() and refusal() belong after
 * finish().
 */
#include "sketchvane/model/PictureQueue.h"

#include "sketchvane/base/GuiBreath.h"
#include "sketchvane/base/WorkerPriority.h"
#include "sketchvane/model/PictureTransparency.h"
#include "sketchvane/model/RImage.h"

#include <chrono>
#include <utility>

PictureQueue::PictureQueue(const PictureDecoder::Budget& before)
{
    pictures.pixels = before.pixels;
    pictures.decodeNs = before.decodeNs;
    // Started last, since the worker uses the budget without the lock.
    thread = std::thread(&PictureQueue::decodeAll, this);
}

PictureQueue::~PictureQueue()
{
    // Set before the join, so that a running decode ends early and waiting entries are passed
    // over.
    stopped = true;
    {
        const std::lock_guard<std::mutex> guard(lock);
        closed = true;
    }
    added.notify_all();
    thread.join();
    for (Picture& picture : queue)
        RImage::letGo(std::exchange(picture.shown, QImage()));
}

void PictureQueue::add(PictureDecoder decoder, int background, int visibility)
{
    {
        const std::lock_guard<std::mutex> guard(lock);
        queue.push_back(Picture{std::move(decoder), background, visibility, QImage()});
    }
    added.notify_all();
}

void PictureQueue::decodeAll()
{
    runBelowGui();
    std::unique_lock<std::mutex> guard(lock);
    for (;;) {
        added.wait(guard, [this] { return closed || done < queue.size(); });
        if (done == queue.size())
            return;
        // Used after the lock is let go, so the queue must not move its entries when add()
        // appends.
        Picture& picture = queue[done];
        guard.unlock();
        if (!stopped && !anyRefused) {
            if (picture.decoder.decodePicture(&pictures, &stopped)) {
                QImage shown = picture.decoder.takePicture();
                // A picture stopped here is let go here, not by the window's thread.
                if (shown.isNull() || showTransparency(shown, picture.background, picture.visibility, &stopped))
                    picture.shown = std::move(shown);
            } else {
                firstRefusal = picture.decoder.reason();
                anyRefused = true;
            }
        }
        // Passed-over entries count too, or finish() would wait forever: with the second of three
        // refused, done still reaches 3.
        guard.lock();
        ++done;
        decoded.notify_all();
    }
}

void PictureQueue::finish()
{
    std::unique_lock<std::mutex> guard(lock);
    // Lets the worker return once the queue is drained, so nothing may be added afterwards.
    closed = true;
    added.notify_all();
    const auto finished = [this] { return done == queue.size(); };
    // The calling thread reads a project: its turns are given here, in the reading's own code
    // between two elements of the text, where no library's lock is held (the queue's is let go).
    while (!decoded.wait_for(guard, std::chrono::milliseconds(GuiBreath::TurnMs), finished)) {
        guard.unlock();
        if (PictureDecoder::StopWhen::holds())
            stopped = true;
        GuiBreath::breathe();
        guard.lock();
    }
}

QImage PictureQueue::take(int place)
{
    return std::exchange(queue[size_t(place)].shown, QImage());
}

const QByteArray& PictureQueue::encoded(int place) const
{
    return queue[size_t(place)].decoder.encoded();
}

QString PictureQueue::refusal() const
{
    return firstRefusal;
}
