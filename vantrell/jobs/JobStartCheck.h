#pragma once

#include <QString>

class ModelGcode;

// What can be known about a program job before its first line goes out is checked before it goes
// out. A line the controller refuses (an M6 while tool change is off: GRBL has no tool change) or
// a tool the tool library does not hold would otherwise stop the job in the middle, after the
// lines before it have gone into the controller, which runs them until the reset arrives.
//
// Returns why the job of the program from startRow (below 0: from the first row), with the pre
// and post G-code, cannot start, naming the line and the setting that would let it run; empty
// when it can. Missing tools are named all at once, each with the first line asking for it. A
// program with both faults is told about the tool change first.
QString jobStartRefusal(const ModelGcode& model, int startRow);
