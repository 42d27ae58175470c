#pragma once

#include "sketchvane/model/ProjectUnpacker.h"

#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// The text of a project file unpacked on a thread of its own while it is being read: the pieces
// wait in a short queue, so that unpacking and reading go on at the same time and the whole text
// is never held at once.
class ProjectTextStream
{
public:
    // Takes the packed bytes: the unpacking thread lets them go once it has unpacked them.
    explicit ProjectTextStream(QByteArray bytes);
    // Stops unpacking and waits for the thread.
    ~ProjectTextStream();
    ProjectTextStream(const ProjectTextStream&) = delete;
    ProjectTextStream& operator=(const ProjectTextStream&) = delete;

    // The next piece of the text, waiting for it; empty at its end or at a fault.
    QByteArray next();
    // Unpacks the rest, if any, without handing it out: whether the text is whole and of the
    // declared length; else the reason. A fault of the packed data can make its text anything,
    // so it is named before anything found in that text. The window goes on while it waits
    // (GuiBreath).
    bool whole(QString* reason);

private:
    void unpack();

    ProjectUnpacker unpacker;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<QByteArray> ready;
    bool ended = false;
    bool discarding = false;
    bool stopping = false;
    std::thread worker;
};
