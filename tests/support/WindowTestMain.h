#pragma once

// The main() of a test program whose windows must really show (mouse and keys on them, pictures
// of them): on the X display when there is one (CTest starts a server for each test), where the
// test command's offscreen platform would draw none. Such a test skips itself when the platform
// is not xcb.
#include "tests/support/GlDriverKept.h"
#include "tests/support/TestMain.h"
#include "tests/support/ThreadsGoneBeforeLeakCheck.h"

#include <QApplication>
#include <QTest>

#define VANTRELL_WINDOW_TEST_MAIN(TestClass)                                                                      \
    TEST_MAIN_FUNCTION(start##TestClass)                                                                         \
    {                                                                                                            \
        if (qEnvironmentVariableIsSet("DISPLAY")) {                                                              \
            qputenv("QT_QPA_PLATFORM", "xcb");                                                                   \
            keepGlDriverLoaded();                                                                                \
        }                                                                                                        \
        QApplication app(argc, argv);                                                                            \
        TestClass test;                                                                                          \
        return QTest::qExec(&test, argc, argv);                                                                  \
    }
