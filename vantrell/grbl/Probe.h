#pragma once

#include "vantrell/grbl/GrblMessage.h"
#include "vantrell/grbl/Status.h"

#include <QPointer>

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
    // The status that tells, when the probe line comes, whether the controller prints it in
    // inches ("$13=1"): its Z is then converted to millimetres.
    void setStatus(const GRBL::Status* status) { this->status = status; }

public Q_SLOTS:
    void setResponse(QStringList lines) override;

private:
    QVector4D* target;
    bool successful = false;
    QPointer<const GRBL::Status> status;
};

} // namespace Message
} // namespace GRBL
