/*
 * Builds a jog event under its own id, carrying the vector.
 */
#include "vantrell/jobs/JogToPositionEvent.h"

JogToPositionEvent::JogToPositionEvent(const QVector3D& vector) : GcodeProjectEvent(Id), vector(vector) {}
