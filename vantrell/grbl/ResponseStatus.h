#pragma once

#include "vantrell/grbl/Coordinates.h"

#include <QMetaType>
#include <QVector3D>

// One status report of the controller ("<Idle|MPos:…|WCO:…|Ov:…>").
struct ResponseStatus
{
    // Machine state codes. Unknown marks a state field that matches no known state, so it can
    // never read as a completed hold, an alarm or an open door.
    enum State {
        Unknown = -1,
        Idle = 0,
        Run = 1,
        HoldComplete = 2,
        HoldInProgress = 3,
        Jog = 4,
        Alarm = 5,
        DoorResuming = 6,
        DoorClosed = 7,
        DoorOpen = 8,
        Check = 9,
        Home = 10,
        Sleep = 11,
    };

    int state = Unknown;
    QVector3D wpos;
    QVector3D mpos;
    QVector3D wco;
    QVector3D ov;
    // The work position, machine position and work offset as printed, in double precision.
    GRBL::Coordinates wposPrinted{};
    GRBL::Coordinates mposPrinted{};
    GRBL::Coordinates wcoPrinted{};
    bool wcoValid = false;
    bool wposValid = false;
    bool mposValid = false;
};

Q_DECLARE_METATYPE(ResponseStatus)
