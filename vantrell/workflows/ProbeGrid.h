#pragma once

#include "vantrell/grbl/GrblMessage.h"

#include <QList>
#include <QString>
#include <QVector>
#include <QVector3D>
#include <QVector4D>

// The probing grid of a PCB side. Copper-clad boards are never quite flat and isolation
// engraving cuts only hundredths of a millimetre deep, so before a side is milled the controller
// probes the board (G38.2) at the points of a regular grid over the job's bounding box. The grid
// builds those probing messages, keeps the probed heights that their replies store, and then
// answers for any X/Y of the job how much higher or lower the copper lies there than at the
// first point.
//
// The steps between columns and between the points of a column are equal divisions of the box's
// sides, at most 10 mm. The points run up the first column, down the second and so on. All
// coordinates are the job's program coordinates in millimetres, except the machine origin: the
// program origin in the controller's coordinates with the G92 offsets cleared.
class ProbeGrid
{
public:
    // The box: minimum X and Y, maximum X and Y of the job.
    ProbeGrid(float x0, float y0, float x1, float y1, QVector3D machineOrigin);

    // The probing messages, built once (a second call returns the same list): to the first point,
    // the work coordinates made the program's, a probe down to firstDepth, then each further point
    // probed from 2 mm above the last contact, at most 4 mm below it; the last message lifts to
    // Z 10. Each probe reply stores the probed Z in its point.
    QList<GRBL::Message::GrblMessagePtr> buildProbeMessages(float firstDepth);

    // How much higher the copper lies at (x, y) than at the first point, from the plane through
    // the three corners of (x, y)'s grid cell nearest to it. Exact for a planar surface. Points
    // outside the grid use the nearest cell, and three corners that span no plane give the height
    // of the nearest of them, so the result is finite whenever the probed heights are.
    float heightAt(float x, float y) const;

    // The first point with its probed Z, and that Z.
    QVector3D firstPoint() const;
    float firstHeight() const;
    // Writes every point and the correction at a sample point to the debug log.
    void dumpPoints() const;

    int columnCount() const { return columns; }
    int rowCount() const { return rows; }
    float getStepX() const { return stepX; }
    float getStepY() const { return stepY; }
    // The points in probing order; Z is the probed height (0 until probed), W unused.
    const QVector<QVector4D>& getPoints() const { return points; }
    // The index in probing order of the point in the column and row (both clamped to the grid).
    int pointIndex(int column, int row) const;

    // The text of a probing depth: 'f' with two decimals, or "-66" when the depth is not a number
    // (the controller's Z travel is not known).
    static QString depthText(float depth);
    // The largest equal division of length + 0.01 that is not over the limit.
    static float fitStep(float limit, float length);
    // The height at which the vertical line through q meets the plane through p1, p2 and p3;
    // not finite when the three points span no plane over the X/Y plane.
    static float planeHeight(const QVector3D& p1, const QVector3D& p2, const QVector3D& p3, const QVector3D& q);

private:
    void addMessage(const QString& text);
    void addProbe(const QString& text, int point);

    // Z the probed height, W unused: a probe reply writes into such a vector.
    QVector<QVector4D> points;
    QVector3D machineOrigin;
    QList<GRBL::Message::GrblMessagePtr> messages;
    int columns = 0;
    int rows = 0;
    float stepX = 0;
    float stepY = 0;
    float x0 = 0;
    float y0 = 0;
};
