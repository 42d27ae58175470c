#pragma once

#include "vantrell/grbl/GrblMessage.h"
#include "vantrell/jobs/GcodeLineData.h"

#include <QPointer>

class ModelGcode;

namespace GRBL {
namespace Message {

// The controller message of one program line. When the controller answers, the reply goes into
// the line's table row, when the row's model still exists. A line with bracketed expressions is
// evaluated only when the transport writes it: until
// then the message claims the whole receive buffer, so it goes out into an empty buffer, after
// every earlier line has been answered, and its expressions see the state those lines left.
//
// A line whose expression yields no value is never written: the transport completes it locally
// with the reply "error:2" (a value is missing), so the job stops on the normal error path.
class GrblBrowserMessage : public GrblMessage
{
    Q_OBJECT
public:
    // The reply of a line whose expression gave no value.
    static constexpr int MissingValueError = 2;

    // A program row's message.
    GrblBrowserMessage(ModelGcode* model, int row, const QString& tool);
    // A message of a text line, with no table row.
    explicit GrblBrowserMessage(const QString& tool);

    // The value of the line's first T word; empty without one.
    QString getTool() const { return tool; }

    // Keeps the line for evaluation when it holds expressions (the message is then deferred);
    // the word skippedWord (see GcodeLineData::toolChangeWord) is left out of the text sent.
    // Returns whether the message is deferred.
    bool setLineData(const GcodeLineData& line, int skippedWord = -1);

public Q_SLOTS:
    void setResponse(QStringList lines) override;
    QByteArray getData() override;
    int getSize() override;
    QStringList getLocalReply() override;
    // A program row is named by its line number and its text as the program has it.
    QString alertName() override;

private:
    void build();

    QPointer<ModelGcode> model;
    int row = -1;
    QString tool;
    bool deferred = false;
    GcodeLineData line;
    int skippedWord = -1;
    bool built = false;
    // The expression that gave no value; empty while the line is fit to send.
    QString failedExpression;
};

} // namespace Message
} // namespace GRBL
