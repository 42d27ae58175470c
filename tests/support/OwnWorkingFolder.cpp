// Linked into every test and benchmark program: it works in a fresh temporary folder of its
// own, removed when it ends, however it was started. The programs under test keep their settings
// file and database relative to the working directory, and tests write their files there too; a
// test started by hand inside the checkout would otherwise leave them in it.
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

class OwnWorkingFolder
{
public:
    OwnWorkingFolder()
    {
        if (!folder.isValid() || !QDir::setCurrent(folder.path())) {
            std::fprintf(stderr, "cannot work in a temporary folder of its own: %s\n",
                         qPrintable(folder.errorString()));
            std::exit(1);
        }
    }
    // Out of the folder before it is removed.
    ~OwnWorkingFolder() { QDir::setCurrent(QDir::rootPath()); }

private:
    QTemporaryDir folder{QDir::tempPath() + QStringLiteral("/vantrell-test.XXXXXX")};
};

const OwnWorkingFolder ownWorkingFolder;

} // namespace
