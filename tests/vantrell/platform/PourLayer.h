#pragma once

#include <QByteArray>

// A copper layer of many shapes: a 60 mm square pour with 20 × 20 clearances of 1 mm, 3 mm
// apart, and a 0.5 mm pad in each; more shapes than one batch of the converter's union, so
// that halves are joined with holes and islands on both sides.
inline QByteArray pourWithPads()
{
    QByteArray text = "%FSLAX24Y24*%%MOMM*%%ADD10R,1X1*%%ADD11R,0.5X0.5*%G36*X0Y0D02*X600000D01*Y600000D01*X0D01*Y0D01*G37*";
    for (const QByteArray& polarity : {QByteArray("%LPC*%D10*"), QByteArray("%LPD*%D11*")}) {
        text += polarity;
        for (int i = 0; i < 400; ++i)
            text += 'X' + QByteArray::number(15000 + (i % 20) * 30000) + 'Y' + QByteArray::number(15000 + (i / 20) * 30000) + "D03*";
    }
    return text + "M02*\n";
}
