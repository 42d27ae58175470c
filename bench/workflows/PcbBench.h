#pragma once

// What the PCB page benchmarks share: the platform and test-data folder set before the
// application starts, the copper layer they load (the test data's hellboard front copper, an
// 11 kB layer in the quick mode), and a working folder with the converter program and a fresh
// database whose board takes the example. The benchmark defines PCB2GCODE_PROGRAM and
// VANTRELL_TEST_DATA_DIR.
#include "bench/support/BenchSupport.h"
#include "tests/vantrell/workflows/PcbFixture.h"

#include <QTemporaryDir>

#include <cstdio>

namespace PcbBench {

// Before the application is built: offscreen unless a platform is chosen.
inline void prepareEnvironment()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("VANTRELL_TEST_DATA"))
        qputenv("VANTRELL_TEST_DATA", VANTRELL_TEST_DATA_DIR);
}

// The layer's path; empty, with a message, when the test data are missing.
inline QString copperLayer()
{
    const QString layer = PcbFixture::example(Bench::quick() ? QStringLiteral("dan/top.gbx")
                                                             : QStringLiteral("hellboard/hellboard.front.gbr"));
    if (QFile::exists(layer))
        return layer;
    std::printf("missing %s: run scripts/fetch-test-data.sh %s gerbv\n", qPrintable(layer), VANTRELL_TEST_DATA_DIR);
    return QString();
}

// The folder becomes the working directory, with the converter and the database in it.
inline bool setUp(const QTemporaryDir& folder)
{
    QDir::setCurrent(folder.path());
    if (!PcbFixture::installConverter(QStringLiteral(PCB2GCODE_PROGRAM)) || !PcbFixture::freshDatabase()) {
        std::printf("cannot set up the converter or the database\n");
        return false;
    }
    // A board that takes the example, so that no alert comes up.
    return PcbFixture::storeValue(QStringLiteral("pcb_size_y"), 140);
}

} // namespace PcbBench
