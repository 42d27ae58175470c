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
// A line reaches the controller as written or not at all. A line whose expression yields no value
// is never written: the transport completes it locally with the reply "error:2" (a value is
// missing), so the job stops on the normal error path. So is a line the controller could not
// take as written, with "error:20" (unsupported command): one with a plain E word (an
// extruder word, which no milling controller takes) or with a character outside printable
// ASCII, whose bytes the controller would act on as real-time commands.
class GrblBrowserMessage : public GrblMessage
{
    Q_OBJECT
public:
    // The reply of a line whose expression gave no value.
    static constexpr int MissingValueError = 2;
    // The reply of a line the controller could not take as written.
    static constexpr int UnsupportedError = 20;

    // A program row's message.
    GrblBrowserMessage(ModelGcode* model, int row, const QString& tool);
    // A message of a text line, with no table row.
    explicit GrblBrowserMessage(const QString& tool);

    // The value of the line's first T word; empty without one.
    QString getTool() const { return tool; }

    // Sets the line to send (without its line feed); a line the controller could not take as
    // written is refused instead (see the class comment).
    void setSendText(const QString& text);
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
    // The message is not written: the transport completes it with the error; the text (the line
    // and the reason) stands in the row's tooltip and in the alert.
    void refuse(int localError, const QString& text);

    QPointer<ModelGcode> model;
    int row = -1;
    QString tool;
    bool deferred = false;
    GcodeLineData line;
    int skippedWord = -1;
    bool built = false;
    // The error the transport completes a refused line with; 0 while the line is fit to send.
    int localError = 0;
};

} // namespace Message
} // namespace GRBL
