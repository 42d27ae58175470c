#pragma once

#include <QDir>
#include <QString>
#include <QtGlobal>

// Files of the test-data step (scripts/fetch-test-data.sh), by their path inside the unpacked
// Debian packages, e.g. testDataFile("usr/share/doc/gerbv/examples/dan/top.gbx"). Tests that
// read them are registered with TEST_DATA, so the step has run before them.
inline QString testDataFile(const QString& pathInPackage)
{
    return QDir(qEnvironmentVariable("VANTRELL_TEST_DATA")).filePath(pathInPackage);
}
