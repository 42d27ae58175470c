#include "vantrell/jobs/GcodeProject.h"

GcodeProject::GcodeProject(QWidget* parent) : QWidget(parent) {}
