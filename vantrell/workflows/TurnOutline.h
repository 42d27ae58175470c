#pragma once

#include "vantrell/grbl/GrblMessage.h"

#include <QList>
#include <QObject>
#include <QVector>
#include <QVector2D>
#include <QVector4D>

// The closed cut around a board after its second (bottom) side has been engraved: a rectangle
// well outside the board's bounding box, at least 20 mm each way, whose sides step between an
// outer and an inner line every quarter so that the cut edge has notches. The cut goes down to
// the given depth in equal passes, none deeper than the given step. All lengths in millimetres.
class TurnOutline : public QObject
{
    Q_OBJECT
public:
    // No more passes than this are built; a deeper ask gets an alert and no pass.
    static constexpr int MaxPasses = 1000;

    // bounds: the board's bounding box (minimum X, minimum Y, maximum X, maximum Y).
    TurnOutline(const QVector4D& bounds, float cutterDiameter, QObject* parent = nullptr);

    // Appends the cut's messages and returns all messages built so far: a rapid move to the
    // start corner at Z 30, the feed, coolant and spindle on, then every pass along the 37
    // points of the path. depth is the final Z (negative), step the largest depth per pass.
    // With a step of 0 no pass is made; with more than MaxPasses none either, and the alert says
    // why.
    QList<GRBL::Message::GrblMessagePtr> getGcode(float depth, float feed, float step);

    // The 37 points of the path; the last is the first again.
    const QVector<QVector2D>& getPath() const { return path; }
    // The passes that depth and step ask for; 0 when they ask for none that can be counted.
    static int passCount(float depth, float step);

private:
    void buildPath();
    void addVerticalSide(float from, float to, float x, float dir);
    void addHorizontalSide(float from, float to, float y, float dir);
    void addLine(const QString& line);

    QVector<QVector2D> path;
    QVector4D bounds;
    QVector4D grow;
    QList<GRBL::Message::GrblMessagePtr> messages;
    // From the grown rectangle to the middle between the two cutter lines, and half the distance
    // between them.
    float offset;
    float halfStep;
};
