#pragma once

#include <QChar>
#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <list>

class QPainter;
class QTextStream;

// A chain of transforms that places a glyph: a point is mapped by the first transform, then by
// the next, up to the last.
using TransformChain = std::list<QTransform>;

// The metrics of a glyph, or of a glyph as placed by a chain.
struct GlyphMetrics
{
    QRectF bounds;
    QRectF upperBox;
    QPointF upperCenter;
};

// One character of a stroke font, in font units with y pointing down: the baseline is y = 0,
// the letter body lies at negative y.
class Glyph
{
public:
    virtual ~Glyph();
    // Draws the glyph, placed by the chain when there is one.
    virtual void render(QPainter* painter, const TransformChain* chain);
    // Reads the glyph's block; the base reads nothing.
    virtual bool load(QString line, QTextStream* stream);
    // The bounds mapped through the chain and bounded again; a null upper box; the upper centre
    // unchanged.
    virtual GlyphMetrics getTransformedBounds(const TransformChain* chain) const;
    virtual void calculateBounds();

    QChar character() const { return character_; }
    QRectF bounds() const { return bounds_; }
    QRectF upperBox() const { return upperBox_; }
    QPointF upperCenter() const { return upperCenter_; }

    // `p` mapped through every transform of the chain, front to back.
    static QPointF mapThrough(const TransformChain* chain, QPointF p);

protected:
    QChar character_;
    QRectF bounds_;
    QRectF upperBox_;
    QPointF upperCenter_;
};
