/*
 * Places the glyphs of a text one after another along a line or around a circle, and either paints
 * or saves them. Both uses share one walk, layOut, which carries a running advance through the
 * text and asks a placement method for each glyph's transforms, so that saved letters land where
 * the painted ones do. Without a font, or without a line or circle, nothing is drawn or saved.
 */
#include "sketchvane/model/RText.h"

#include "sketchvane/Utilities/Font/FontLoader.h"
#include "sketchvane/Utilities/Font/GlyphCXF.h"
#include "sketchvane/model/ModelLog.h"
#include "sketchvane/model/RCircle.h"
#include "sketchvane/model/RLine.h"

#include <QLineF>
#include <QPolygonF>

namespace {

constexpr double FullTurn = 6.283185307179586;

QTransform translation(double dx, double dy)
{
    return QTransform::fromTranslate(dx, dy);
}

QTransform rotation(double degrees)
{
    QTransform transform;
    transform.rotate(degrees);
    return transform;
}

}

RText::RText()
{
    visible = false;
}

void RText::setFont(QString path)
{
    font_ = FontLoader::loadFont(path);
    if (!font_)
        return;
    // A loaded font overwrites these three values, so distances set by hand have to follow the
    // font. After a failed load they keep their former values.
    lineDistance_ = -font_->getLineSpacingFactor();
    letterSpacing_ = font_->getLetterSpacing();
    wordSpacing_ = font_->getWordSpacing();
}

void RText::setLine(RLine* line)
{
    line_ = line;
    circle_ = nullptr;
    if (line) {
        qCDebug(lcSketchvaneModel) << "RText::setLine";
        // The angle is taken once, here, while the start point is read at every placement: a line
        // that changes direction has to be set again.
        lineAngle_ = -QLineF(line->x1(), line->y1(), line->x2(), line->y2()).angle();
    }
}

void RText::setCircle(RCircle* circle)
{
    line_ = nullptr;
    circle_ = circle;
    if (circle)
        qCDebug(lcSketchvaneModel) << "RText::setCircle";
}

double RText::spacingAfter(QChar character) const
{
    return character == QLatin1Char(' ') ? wordSpacing_ : letterSpacing_;
}

double RText::circleStart() const
{
    // Start angle 90 and radius 10 give -15.71; getModForGlyphCircle turns that back into -90
    // degrees and adds 90, so the text starts from theta 0.
    return -circle_->getStartAngle() * FullTurn * circle_->radius() / 360.0;
}

double RText::turnedWidth(const Glyph* glyph, double rotation) const
{
    return ::rotation(rotation).map(QPolygonF(glyph->bounds())).boundingRect().width();
}

// The advance goes in before the scaling, so scaleX_ stretches widths and spacings alike, while
// leftDistance_ and lineDistance_ come after it and stay unscaled. Two centred, unturned letters 4
// wide with spacing 1 have their centres at 2 and 7 before scaling.
TransformChain RText::getModForGlyphLine(Glyph* glyph, double* advance) const
{
    const QRectF box = glyph->bounds();
    const QPointF upper = glyph->upperCenter();
    const double turned = turnedWidth(glyph, letterRotation_);
    TransformChain chain;
    if (centered_)
        chain.push_back(translation(-box.center().x(), -box.center().y()));
    else
        chain.push_back(translation(-upper.x(), -upper.y()));
    chain.push_back(rotation(letterRotation_));
    if (centered_)
        chain.push_back(translation(turned * 0.5 + *advance, 0.0));
    else
        chain.push_back(translation(box.width() * 0.5 + *advance, upper.y()));
    chain.push_back(QTransform::fromScale(scaleX_, scaleY_));
    chain.push_back(translation(leftDistance_, lineDistance_));
    chain.push_back(rotation(lineAngle_));
    chain.push_back(translation(line_->x1(), line_->y1()));
    *advance += turned;
    return chain;
}

// Here the advance is an arc length: the letter's width is scaled before it is added, and the
// spacings count unscaled. The radius must not be 0, as arc lengths are divided by it.
TransformChain RText::getModForGlyphCircle(Glyph* glyph, double* advance) const
{
    const QPointF upper = glyph->upperCenter();
    const double r = circle_->radius();
    const double turned = turnedWidth(glyph, letterRotation_);
    // Minus the radius moves the letter from the centre up to the rim: radius 10 and line distance
    // -1.5 give -11.5, outside the circle.
    double lift = lineDistance_ - r;
    if (centered_)
        lift -= upper.y() * scaleY_;
    // Turned by theta = 0 a letter stands upright at the top (angle 90); a growing theta turns
    // it clockwise on the screen, so that an advance of minus the start angle's arc length puts
    // it at the start angle.
    const double theta =
        360.0 / (FullTurn * r) * (*advance + leftDistance_ + turned * 0.5 * scaleX_) + 90.0;
    TransformChain chain;
    chain.push_back(translation(-upper.x(), -upper.y()));
    chain.push_back(rotation(-letterRotation_));
    chain.push_back(translation(0.0, upper.y()));
    chain.push_back(QTransform::fromScale(scaleX_, scaleY_));
    chain.push_back(translation(0.0, lift));
    chain.push_back(rotation(theta));
    chain.push_back(translation(circle_->center().x(), circle_->center().y()));
    *advance += turned * scaleX_;
    return chain;
}

void RText::render(QPainter* painter)
{
    renderLine(painter);
    renderCircle(painter);
}

// The callers check font_ and the line or circle; neither this loop nor the placements do.
void RText::layOut(double advance, Placement place,
                   const std::function<void(Glyph*, const TransformChain&)>& use) const
{
    for (const QChar character : text_) {
        if (Glyph* glyph = font_->getGlyph(character)) {
            const TransformChain chain = (this->*place)(glyph, &advance);
            use(glyph, chain);
        }
        advance += spacingAfter(character);
    }
}

void RText::renderLine(QPainter* painter)
{
    if (!font_)
        qCDebug(lcSketchvaneModel) << "font not loaded";
    if (!line_) {
        qCDebug(lcSketchvaneModel) << "line_ not loaded";
        return;
    }
    if (!font_)
        return;
    layOut(0.0, &RText::getModForGlyphLine,
           [painter](Glyph* glyph, const TransformChain& chain) { glyph->render(painter, &chain); });
}

void RText::renderCircle(QPainter* painter)
{
    if (!circle_ || !font_)
        return;
    layOut(circleStart(), &RText::getModForGlyphCircle,
           [painter](Glyph* glyph, const TransformChain& chain) { glyph->render(painter, &chain); });
}

void RText::save(CADMode* cad)
{
    saveLine(cad);
    saveCircle(cad);
}

void RText::saveLine(CADMode* cad)
{
    if (line_ && font_)
        layOut(0.0, &RText::getModForGlyphLine, glyphSaver(cad));
}

void RText::saveCircle(CADMode* cad)
{
    if (!circle_ || !font_)
        return;
    qCDebug(lcSketchvaneModel) << "RText::saveCircle";
    layOut(circleStart(), &RText::getModForGlyphCircle, glyphSaver(cad));
}

// The chain is only lent for the length of the call. Glyphs other than GlyphCXF are skipped
// without a message.
std::function<void(Glyph*, const TransformChain&)> RText::glyphSaver(CADMode* cad)
{
    return [cad](Glyph* glyph, const TransformChain& chain) {
        if (auto* strokes = dynamic_cast<GlyphCXF*>(glyph))
            strokes->saveToCad(&chain, cad);
    };
}
