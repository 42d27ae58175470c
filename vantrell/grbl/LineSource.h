#pragma once

#include "vantrell/grbl/GrblMessage.h"

#include <QMetaType>
#include <QSharedPointer>

namespace GRBL {

// Queued lines handed to a transport as one entry of its queue, in place of a list of messages:
// each line's message is made only when the line is next to be written, so a long program is
// never a million messages alive at once, and whatever is written after the source waits behind
// all of its lines.
class LineSource
{
public:
    virtual ~LineSource() = default;
    // The message of the next line; null once every line has been handed out.
    virtual Message::GrblMessagePtr next() = 0;
    // A source of the lines this one has not handed out yet, from the same place: what is still
    // to be sent, listed without taking it from this source.
    virtual QSharedPointer<LineSource> copy() const = 0;
};

using LineSourcePtr = QSharedPointer<LineSource>;

} // namespace GRBL

Q_DECLARE_METATYPE(GRBL::LineSourcePtr)
