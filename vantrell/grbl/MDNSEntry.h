#pragma once

#include <QString>
#include <QtGlobal>

// One controller found by network discovery: where its WebSocket answers.
struct MDNSEntry
{
    QString service;
    QString hostname;
    quint32 port = 0;
    QString address;
};
