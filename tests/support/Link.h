#pragma once

#include <QByteArray>
#include <QObject>

namespace GrblSim {

// One channel between the simulated controller and its client.
class Link : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Controller output for the client.
    virtual void write(const QByteArray& bytes) = 0;
    // Link loss: the client sees its channel fail.
    virtual void close() = 0;
    virtual bool hasClient() const = 0;

Q_SIGNALS:
    void received(const QByteArray& bytes);
    void clientConnected();
    void clientDisconnected();
};

} // namespace GrblSim
