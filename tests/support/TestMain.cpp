#include "tests/support/TestMain.h"

#include <QByteArray>
#include <QFileInfo>
#include <QMap>

#include <cstdio>

namespace {

QMap<QByteArray, TestMain::Start>& tests()
{
    static QMap<QByteArray, TestMain::Start> registered;
    return registered;
}

} // namespace

bool TestMain::add(const char* file, Start start)
{
    tests().insert(QFileInfo(QString::fromLocal8Bit(file)).completeBaseName().toLower().toLocal8Bit(), start);
    return true;
}

int main(int argc, char* argv[])
{
    const auto test = argc > 1 ? tests().constFind(argv[1]) : tests().cend();
    if (test == tests().cend()) {
        std::fprintf(stderr, "usage: %s <test> [Qt Test options]\ntests:\n", argv[0]);
        for (auto name = tests().keyBegin(); name != tests().keyEnd(); ++name)
            std::fprintf(stderr, "  %s\n", name->constData());
        return 2;
    }
    // The test runs as the program of its own name: what it sees of its program (the application
    // name, the arguments after its name) is what a program of its own would show.
    QCoreApplication::setApplicationName(QString::fromLocal8Bit(argv[1]));
    argv[1] = argv[0];
    return (*test)(argc - 1, argv + 1);
}
