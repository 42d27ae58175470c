#pragma once

// Collects the debug lines of Sketchvane's logging categories while it lives, so that a test can
// follow what the tools did: the tools' slots write their names there. Warnings are collected
// apart (a connection by name that failed would show there).
#include <QLoggingCategory>
#include <QStringList>

class LogCapture
{
public:
    LogCapture()
    {
        current() = this;
        previous = qInstallMessageHandler(&LogCapture::handle);
        QLoggingCategory::setFilterRules(QStringLiteral("sketchvane.*.debug=true"));
    }
    ~LogCapture()
    {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(previous);
        current() = nullptr;
    }

    // Takes the lines so far that begin with the prefix, each without it, in their order.
    QStringList take(const QString& prefix)
    {
        QStringList taken;
        QStringList rest;
        for (const QString& line : qAsConst(lines))
            (line.startsWith(prefix) ? taken : rest) << line.mid(line.startsWith(prefix) ? prefix.size() : 0);
        lines = rest;
        return taken;
    }
    void clear() { lines.clear(); }

    QStringList warnings;

private:
    static LogCapture*& current()
    {
        static LogCapture* capture = nullptr;
        return capture;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        LogCapture* capture = current();
        if (!capture)
            return;
        if (type == QtDebugMsg) {
            capture->lines << message;
            return;
        }
        if (type == QtWarningMsg)
            capture->warnings << message;
        if (capture->previous)
            capture->previous(type, context, message);
    }

    QtMessageHandler previous = nullptr;
    QStringList lines;
};
