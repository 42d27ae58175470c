#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

namespace GRBL {
namespace Message {

// One unit of traffic to the controller: a queued command line (answered by "ok" or
// "error:N") or a real-time byte (acted on at once, never answered). Always held through a
// QSharedPointer whose deleter is deleteLater (see makeMessage).
class GrblMessage : public QObject
{
    Q_OBJECT
public:
    enum Type { Queued = 0, RealTime = 1 };
    // Error number of a completion line "error" that carries no readable number.
    static constexpr int UnreadableError = -1;

    explicit GrblMessage(int type);

    void setData(const QByteArray& text);
    int getType() const { return type; }
    int getError() const { return error; }
    QString getProgress() const { return progress; }
    void setProgress(const QString& text) { progress = text; }
    QStringList getResponse() const { return response; }
    QStringList getRawResponse() const { return rawResponse; }
    QList<int> getAcceptedErrors() const { return acceptedErrors; }
    void setAcceptedErrors(const QList<int>& errors) { acceptedErrors = errors; }
    // A line the program adds for itself, such as the closing dwell of a step: an alert never
    // names it.
    bool isInternal() const { return internal; }
    void setInternal(bool on) { internal = on; }
    // How an alert names the line: its text.
    virtual QString alertName();

public Q_SLOTS:
    virtual void setResponse(QStringList lines);
    virtual void setRawResponse(QStringList lines);
    virtual QByteArray getData();
    virtual int getSize();
    // The reply of a message that must not reach the controller: the transport completes it
    // with this reply instead of writing it. Empty for every message that is sent.
    virtual QStringList getLocalReply();

Q_SIGNALS:
    void msgFinished(QString data);

protected:
    // Stores the reply and works out the error number from its last line.
    void storeResponse(const QStringList& lines);
    // The error number of a completion line, before accepted errors are applied.
    static int completionError(const QString& line);

    QByteArray data = QByteArrayLiteral("\n");
    int type;
    QList<int> acceptedErrors;
    int error = 0;
    QString progress;
    QStringList response;
    QStringList rawResponse;
    bool internal = false;
};

using GrblMessagePtr = QSharedPointer<GrblMessage>;

// The closing dwell "G4 P0.01" that ends a step or a batch: the controller answers it only when
// every line before it is done. An internal line.
GrblMessagePtr makeClosingDwell();

// Creates a message owned by a shared pointer that deletes it on the event loop, so a
// message a signal handler is still looking at is never deleted under it.
template<typename T, typename... Args>
QSharedPointer<T> makeMessage(Args&&... args)
{
    return QSharedPointer<T>(new T(std::forward<Args>(args)...), &QObject::deleteLater);
}

} // namespace Message
} // namespace GRBL

Q_DECLARE_METATYPE(QSharedPointer<GRBL::Message::GrblMessage>)
