#pragma once

// Small CXF fonts written into a folder for the text tests.
#include <QDir>
#include <QFile>
#include <QString>

namespace FontFixture {

// "A" a stroke from (0, 0) up to (4, 10), "B" one from (0, 0) to (2, 10), "I" a vertical
// stroke 10 high; no space. Letter spacing 3, word spacing 6.75, line spacing factor 1.
inline QByteArray smallFont()
{
    return "# Name: Small\n# LetterSpacing: 3\n# WordSpacing: 6.75\n# LineSpacingFactor: 1\n\n"
           "[0041] A\nL 0,0,4,10\n\n[0042] B\nL 0,0,2,10\n\n[0049] I\nL 0,0,0,10\n";
}

// Writes `content` to `dir`/`name`; returns the path.
inline QString writeFont(const QString& dir, const QString& name, const QByteArray& content)
{
    QDir().mkpath(dir);
    const QString path = dir + "/" + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

}
