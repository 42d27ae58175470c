// The STL page turning a binary STL into the ASCII text the mesh job reads (offscreen unless a
// platform is chosen): a generated binary file of 1,000,000 facets (10,000 in the quick mode) is
// chosen on the page through the file dialog's seam. Prints the time of the reader's read (the
// dialog's call waits for it), the time from the read's end until the page holds the text (the
// conversion on the pool, "test.stl" written, the text taken over), the longest stall of the GUI
// event loop during the conversion (the longest gap between two ticks of a 1 ms timer), the text's
// size and the peak resident memory.
#include "bench/support/BenchSupport.h"
#include "bench/support/StallMeter.h"
#include "vantrell/app/PromptSeam.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/workflows/STLWizard.h"
#include "vantrell/workflows/wizardstl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtEndian>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// A relief of `facets` triangles with coordinates of several digits.
bool writeBinaryStl(const QString& path, int facets)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The 80-byte header, then the facet count.
    QByteArray bytes(80, '\0');
    char count[4];
    qToLittleEndian(quint32(facets), count);
    bytes.append(count, 4);
    bytes.reserve(84 + 50 * facets);
    auto put = [&bytes](float value) {
        char le[4];
        quint32 bits;
        std::memcpy(&bits, &value, 4);
        qToLittleEndian(bits, le);
        bytes.append(le, 4);
    };
    for (int i = 0; i < facets; ++i) {
        const float x = float(i % 1000) * 0.1f;
        const float y = float(i / 1000) * 0.1f;
        const float z = std::sin(x * 0.37f) * std::cos(y * 0.21f) * 5.0f;
        put(0.1f * std::sin(x));
        put(0.1f * std::cos(y));
        put(0.99f);
        for (float v : {x, y, z, x + 0.1f, y, z * 0.99f, x, y + 0.1f, z * 1.01f})
            put(v);
        bytes.append("\0\0", 2);
    }
    return file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    const int facets = Bench::size(1000000, 10000);
    std::printf("cores: %d\n", QThread::idealThreadCount());
    const QString path = folder.filePath(QStringLiteral("relief.stl"));
    if (!writeBinaryStl(path, facets)) {
        std::printf("cannot write %s\n", qPrintable(path));
        return 1;
    }
    {
        wizardstl wizard;
        STLWizard* page = wizard.stlPage();
        PromptSeam::setAnswerer([path](const PromptSeam::Request&, QString* answer) {
            *answer = path;
            return true;
        });
        Bench::resetPeak();
        QElapsedTimer clock;
        clock.start();
        page->findChild<QPushButton*>(QStringLiteral("openFile"))->click();
        const double readMs = clock.nsecsElapsed() / 1e6;
        Bench::StallMeter stalls;
        stalls.start();
        clock.restart();
        // fileReaded() comes from the event loop; the conversion starts there.
        if (!QTest::qWaitFor([page] { return !page->fileReader().getFileName().isEmpty() && !page->isConverting()
                                             && page->fileReader().getFileText().startsWith(QLatin1String("solid name")); },
                             600000))
            qFatal("the conversion did not end within ten minutes");
        const double convertMs = clock.nsecsElapsed() / 1e6;
        const double stallMs = stalls.stopMs();
        std::printf("binary STL of %d facets (%.1f MB)\n", facets, (84 + 50.0 * facets) / 1e6);
        std::printf("read (the dialog's call waits): %.0f ms\n", readMs);
        std::printf("conversion to ASCII text, test.stl written, text taken over: %.0f ms\n", convertMs);
        std::printf("longest GUI stall during the conversion: %.1f ms\n", stallMs);
        std::printf("text: %.1f M characters\n", page->fileReader().getFileText().size() / 1e6);
        std::printf("peak resident: %.0f MB\n", Bench::statusBytes("VmHWM") / 1e6);
        PromptSeam::setAnswerer(nullptr);
    }
    Maschine::shutdown();
    return 0;
}
