// Stroke text: loading a CXF font of 2622 glyphs (made of the default font's glyphs under
// consecutive codes) as the text dialog does at start-up, and laying out and painting 200
// characters along a line and around a circle, as every repaint of the view does while the text
// tool shows its preview. Prints the median of the runs. The quick mode runs each step a few
// times.
#include "bench/support/BenchSupport.h"
#include "sketchvane/Utilities/Font/FontLoader.h"
#include "sketchvane/model/RCircle.h"
#include "sketchvane/model/RLine.h"
#include "sketchvane/model/RText.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int GlyphCount = 2622;

// The default font's glyph blocks, repeated under the codes from U+0021 on until `count`.
QByteArray bigFont(const QString& defaultFont, int count)
{
    QFile file(defaultFont);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QString text = QString::fromUtf8(file.readAll());
    QStringList blocks;
    for (const QString& block : text.split(QStringLiteral("\n\n"))) {
        if (block.startsWith(QLatin1Char('[')))
            blocks << block.mid(block.indexOf(QLatin1Char('\n')));
    }
    QByteArray out = "# Name: Large\n# LetterSpacing: 3\n# WordSpacing: 6.75\n# LineSpacingFactor: 1\n\n";
    for (int i = 0; i < count && !blocks.isEmpty(); ++i) {
        out += QStringLiteral("[%1] x").arg(0x21 + i, 4, 16, QLatin1Char('0')).toUtf8();
        out += blocks[i % blocks.size()].toUtf8();
        out += "\n\n";
    }
    return out;
}

double medianMs(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.cxf"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bigFont(QStringLiteral(SKETCHVANE_DEFAULT_FONT), GlyphCount)) <= 0) {
            std::fprintf(stderr, "cannot write the font from %s\n", SKETCHVANE_DEFAULT_FONT);
            return 1;
        }
    }
    std::size_t glyphs = 0;
    const double loadMs = medianMs(Bench::size(21, 3), [&] { glyphs = FontLoader::loadFont(path)->glyphCount(); });
    std::printf("font load: %zu glyphs, %.1f KB file, median %.2f ms (target 100 ms)\n", glyphs,
                double(QFile(path).size()) / 1024.0, loadMs);

    RText text;
    text.setFont(QStringLiteral(SKETCHVANE_DEFAULT_FONT));
    const QString sentence = QStringLiteral("The quick brown fox jumps over the lazy dog 0123456789. ");
    QString characters;
    while (characters.size() < 200)
        characters += sentence;
    characters.truncate(200);
    text.setText(characters);
    QImage image(1600, 900, QImage::Format_ARGB32_Premultiplied);
    const auto paint = [&] {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(1.5, 1.5);
        text.render(&painter);
    };
    RLine line(10, 100, 1000, 150, Qt::black);
    text.setLine(&line);
    const int runs = Bench::size(201, 5);
    const double lineMs = medianMs(runs, paint);
    RCircle circle(Qt::black);
    circle.setFromAngles(QPointF(500, 300), 250, 90, 450);
    text.setCircle(&circle);
    const double circleMs = medianMs(runs, paint);
    std::printf("layout and paint of 200 characters: along a line median %.2f ms, around a circle "
                "median %.2f ms (target 2 ms)\n",
                lineMs, circleMs);
    return 0;
}
