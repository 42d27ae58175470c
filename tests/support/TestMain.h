#pragma once

// The tests of one folder are built into one program (cmake/Vantrell.cmake). Each test file
// registers how its test starts, in place of Qt's QTEST_MAIN, QTEST_GUILESS_MAIN and
// QTEST_APPLESS_MAIN, which would each define main(); the program's main() (TestMain.cpp) runs
// the test that its first argument names (the test file's name in lower case, without the
// extension), with the arguments after it, alone in its process.
#include <QTest>

namespace TestMain {

using Start = int (*)(int argc, char* argv[]);

// Registers the test of the source file `file` (__FILE__), started by `start`.
bool add(const char* file, Start start);

} // namespace TestMain

// A test that starts in a function of its own: TEST_MAIN_FUNCTION(name) { ... return QTest::qExec(...); }
#define TEST_MAIN_FUNCTION(name)                                                                \
    static int name(int argc, char* argv[]);                                                    \
    [[maybe_unused]] static const bool name##Registered = TestMain::add(__FILE__, name);       \
    static int name(int argc, char* argv[])

// As QTEST_MAIN: a QApplication, the test object, its source folder for QFINDTESTDATA.
#define TEST_MAIN(TestObject)                                                                   \
    TEST_MAIN_FUNCTION(start##TestObject) { QTEST_MAIN_IMPL(TestObject) }

// As QTEST_GUILESS_MAIN: a QCoreApplication.
#define TEST_GUILESS_MAIN(TestObject)                                                           \
    TEST_MAIN_FUNCTION(start##TestObject)                                                       \
    {                                                                                           \
        QTest::Internal::callInitMain<TestObject>();                                            \
        QCoreApplication app(argc, argv);                                                       \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                \
        TestObject tc;                                                                          \
        QTEST_SET_MAIN_SOURCE_PATH                                                              \
        return QTest::qExec(&tc, argc, argv);                                                   \
    }

// As QTEST_APPLESS_MAIN: no application object.
#define TEST_APPLESS_MAIN(TestObject)                                                           \
    TEST_MAIN_FUNCTION(start##TestObject)                                                       \
    {                                                                                           \
        TestObject tc;                                                                          \
        QTEST_SET_MAIN_SOURCE_PATH                                                              \
        return QTest::qExec(&tc, argc, argv);                                                   \
    }
