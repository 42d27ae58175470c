#pragma once

#include "vantrell/view3d/GcodeWordParser.h"

#include <QStringList>
#include <QVector3D>

// Rewrites the program of a PCB copper layer before it is previewed and sent: every rapid and
// straight feed move becomes one absolute line naming all three axes ("G1 X 12.5Y 30Z -0.1"),
// feed moves longer than 5 mm are split into 5 mm steps, coordinates beyond ±500 mm become 0, a
// G0/G1 line's feed is kept as a line "F<feed>" before its moves, and every other line passes
// unchanged. The first three lines of the result are dropped (the converter's header) and the
// program starts with the retract "G0 Z15". Arcs are copied, not split. Made for one run.
class GcodeNormalizer
{
public:
    GcodeNormalizer() = default;

    void run(const QVector<GcodeWordParser>& records);
    QStringList getLines() const { return output; }

private:
    // The end point of a move: absent axes keep the last target, values beyond ±500 become 0.
    QVector3D readTarget(const GcodeWordParser& record);
    void emitRapid(const GcodeWordParser& record);
    void emitFeed(const GcodeWordParser& record);
    // An arc line is copied; the position moves to its end point.
    void followArc(const GcodeWordParser& record);
    void emitFeedRate(const GcodeWordParser& record);
    // The code, a blank, then the letter, a blank and the value of every axis that is set.
    void emitLine(const QString& code, const QVector3D& point);

    QStringList output;
    // Axes are unset (FLT_MIN) until the first move sets them.
    QVector3D position;
    QVector3D lastTarget;
    GcodeWordParser::Motion motionMode = GcodeWordParser::NoMotion;
    // The last value written for X, Y and Z with its text.
    float writtenValues[3] = {};
    QString writtenTexts[3];
};
