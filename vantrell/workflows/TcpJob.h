#pragma once

#include <QString>

// One conversion job of the legacy TCP client: the text sent to the server and the kind, which
// says which of the client's signals receives the answer.
class TcpJob
{
public:
    TcpJob(int kind, const QString& request);

    QString getRequest() const { return request; }
    int getKind() const { return kind; }

private:
    QString request;
    int kind;
};
