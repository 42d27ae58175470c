#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// Binary STL files turned into the ASCII STL text that the mesh job reads.
namespace BinaryStl {

// True when the bytes are a binary STL: 84 + 50 × n bytes, where n, the integer quotient of the
// facet bytes by the header's facet count, is exactly 50 (so a file with more than 50 facets may
// carry one record beyond its count). A file under 84 bytes is ASCII; a count of 0 is binary only
// when the file is exactly 84 bytes.
bool isBinary(const QByteArray& bytes);

// The facet count the header states; 0 for a file too short to have one.
quint32 headerCount(const QByteArray& bytes);

// The ASCII text of every 50-byte facet record after the header: "solid name", per facet
// "facet normal  x y z", "outer loop", three "vertex x y z", "endloop", "endfacet", then
// "endsolid name", each line ended by a line feed; numbers are the floats written with six
// significant digits as QString::number(value, 'g', 6) writes them. The text comes in Latin-1
// blocks, made on the global pool, that joined give the text.
QVector<QByteArray> asciiBlocks(const QByteArray& bytes);
// The blocks joined, with room for `spare` more characters; the null text when that is more than a
// text can hold.
QString joined(const QVector<QByteArray>& blocks, int spare = 0);
// One number as the text writes it.
void appendNumber(QByteArray& text, float value);

} // namespace BinaryStl
