#pragma once

#include "sketchvane/Utilities/Font/Font.h"
#include "sketchvane/base/RenderObject.h"

#include <QString>

#include <functional>
#include <memory>

class CADMode;
class RCircle;
class RLine;

// A line of stroke text laid along a straight line from its start point, or around a circle or
// arc, in a stroke font. It previews the placed letters and turns them into drawing graphs.
// The line or circle is not owned; at most one of them is set.
class RText : public virtual RenderObject
{
    Q_OBJECT
public:
    RText();

    // Loads the font; a font that does not load leaves the text without one. A loaded font
    // sets the line distance (minus its line spacing factor) and both spacings.
    void setFont(QString path);
    void setText(QString text) { text_ = text; }
    void setCentered(bool centered) { centered_ = centered; }
    void setLetterSpacing(double spacing) { letterSpacing_ = spacing; }
    void setLineDistance(double distance) { lineDistance_ = distance; }
    void setWordSpacing(double spacing) { wordSpacing_ = spacing; }
    void setLetterRotation(double degrees) { letterRotation_ = degrees; }
    void setLeftDistance(double distance) { leftDistance_ = distance; }
    void setScaleX(double scale) { scaleX_ = scale; }
    void setScaleY(double scale) { scaleY_ = scale; }
    // Lays the text along the line (null detaches it from line and circle).
    void setLine(RLine* line);
    // Lays the text around the circle or arc.
    void setCircle(RCircle* circle);

    double getLetterSpacing() const { return letterSpacing_; }
    double getLineDistance() const { return lineDistance_; }
    double getWordSpacing() const { return wordSpacing_; }
    double getLetterRotation() const { return letterRotation_; }
    double getLeftDistance() const { return leftDistance_; }
    double getScaleX() const { return scaleX_; }
    double getScaleY() const { return scaleY_; }
    bool isCentered() const { return centered_; }
    QString getText() const { return text_; }
    Font* getFont() const { return font_.get(); }
    RLine* getLine() const { return line_; }
    RCircle* getCircle() const { return circle_; }

    void render(QPainter* painter) override;
    // The chain that places the glyph at the running advance on the line or circle; moves the
    // advance on past the letter.
    TransformChain getModForGlyphLine(Glyph* glyph, double* advance) const;
    TransformChain getModForGlyphCircle(Glyph* glyph, double* advance) const;
    void renderLine(QPainter* painter);
    void renderCircle(QPainter* painter);
    // Turns the text into drawing graphs along the line or around the circle.
    void save(CADMode* cad);
    void saveLine(CADMode* cad);
    void saveCircle(CADMode* cad);

private:
    using Placement = TransformChain (RText::*)(Glyph*, double*) const;
    // Walks the text from the advance: every character with a glyph is placed and handed to
    // `use` with its chain; every character, with or without a glyph, then adds its spacing.
    void layOut(double advance, Placement place,
                const std::function<void(Glyph*, const TransformChain&)>& use) const;
    // Turns a placed glyph into drawing graphs in the CAD container.
    static std::function<void(Glyph*, const TransformChain&)> glyphSaver(CADMode* cad);
    // What follows every character, with or without a glyph.
    double spacingAfter(QChar character) const;
    // The advance of the first letter: minus the arc length from angle 0 to the start angle,
    // as the text runs clockwise.
    double circleStart() const;
    // The width of the glyph's bounds turned by the letter rotation.
    double turnedWidth(const Glyph* glyph, double rotation) const;

    std::shared_ptr<Font> font_;
    QString text_ = QStringLiteral("Text");
    double lineAngle_ = 0.0;
    double letterRotation_ = 0.0;
    double leftDistance_ = 0.0;
    double wordSpacing_ = 0.0;
    double letterSpacing_ = 0.0;
    double lineDistance_ = 0.0;
    bool centered_ = false;
    double scaleX_ = 1.0;
    double scaleY_ = 1.0;
    RLine* line_ = nullptr;
    RCircle* circle_ = nullptr;
};
