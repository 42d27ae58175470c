#pragma once

#include <QObject>

// Keeps the computer from going idle (screen saver, suspend on idle) while the object lives:
// asks the desktop's screen-saver service on the session bus to inhibit, where one answers.
// Without a session bus or such a service nothing happens. The request never blocks: its
// answer arrives through the event loop.
class KeepAwake : public QObject
{
    Q_OBJECT
public:
    explicit KeepAwake(QObject* parent = nullptr);
    // Lifts the inhibition (the service also lifts it when the program ends).
    ~KeepAwake() override;

    // True once the service granted the inhibition.
    bool isInhibited() const { return inhibited; }

Q_SIGNALS:
    void inhibitedChanged(bool inhibited);

private:
    bool inhibited = false;
    uint cookie = 0;
};
