#pragma once

#include "vantrell/grbl/GrblMessage.h"

class QVector4D;

namespace GRBL {
namespace Message {

// A probing move whose probed Z is wanted. The Z of a successful probe line
// ("[PRB:x,y,z:1]") is written into the caller's vector; a probe that touched nothing, or whose
// line failed, writes nothing and reports isSuccessful() false.
class Probe : public GrblMessage
{
    Q_OBJECT
public:
    explicit Probe(QVector4D* target);

    bool isSuccessful() const { return successful; }

public Q_SLOTS:
    void setResponse(QStringList lines) override;

private:
    QVector4D* target;
    bool successful = false;
};

} // namespace Message
} // namespace GRBL
