#include "vantrell/view3d/GcodeNormalizer.h"

#include "vantrell/grbl/GcodeNumber.h"

#include <cfloat>
#include <cmath>

namespace {

// The marker of an axis no move has set yet.
constexpr float UnsetAxis = FLT_MIN;
// Coordinates further from zero than this are taken as 0.
constexpr float CoordinateLimit = 500.0f;
// Feed moves are split into steps of this length.
constexpr float FeedStep = 5.0f;
// Lines the converter writes before the program proper.
constexpr int HeaderLines = 3;
// The program starts with a retract.
constexpr char RetractLine[] = "G0 Z15";

} // namespace

void GcodeNormalizer::run(const QVector<GcodeWordParser>& records)
{
    position = QVector3D(UnsetAxis, UnsetAxis, UnsetAxis);
    output.reserve(output.size() + records.size() + 1);
    for (const GcodeWordParser& record : records) {
        GcodeWordParser::Motion motion = GcodeWordParser::NoMotion;
        if (record.contains(QLatin1Char('G'))) {
            motion = record.motion();
            if (motion != GcodeWordParser::NoMotion)
                motionMode = motion;
            // The feed of a G0/G1 line would otherwise be lost with the line.
            if (motion == GcodeWordParser::Rapid || motion == GcodeWordParser::Feed)
                emitFeedRate(record);
        } else if (!record.contains(QLatin1Char('F')) && !record.contains(QLatin1Char('M')) && record.hasAxis()) {
            // Axis words alone repeat the last motion.
            motion = motionMode;
        }
        switch (motion) {
        case GcodeWordParser::Rapid:
            emitRapid(record);
            break;
        case GcodeWordParser::Feed:
            emitFeed(record);
            break;
        case GcodeWordParser::ArcClockwise:
        case GcodeWordParser::ArcCounterClockwise:
            output.append(record.getLine());
            followArc(record);
            break;
        default:
            output.append(record.getLine());
            break;
        }
    }
    output.erase(output.begin(), output.begin() + qMin(HeaderLines, output.size()));
    output.prepend(QLatin1String(RetractLine));
}

QVector3D GcodeNormalizer::readTarget(const GcodeWordParser& record)
{
    const auto axis = [&](QChar letter, float last) {
        const float value = record.contains(letter) ? record.value(letter) : last;
        return std::fabs(value) > CoordinateLimit ? 0.0f : value;
    };
    lastTarget = QVector3D(axis(QLatin1Char('X'), lastTarget.x()), axis(QLatin1Char('Y'), lastTarget.y()),
                           axis(QLatin1Char('Z'), lastTarget.z()));
    return lastTarget;
}

void GcodeNormalizer::emitRapid(const GcodeWordParser& record)
{
    position = readTarget(record);
    emitLine(QStringLiteral("G0"), position);
}

void GcodeNormalizer::emitFeed(const GcodeWordParser& record)
{
    const QVector3D previous = position;
    position = readTarget(record);
    const float distance = previous.distanceToPoint(position);
    if (distance >= FeedStep) {
        const QVector3D step = (position - previous).normalized() * FeedStep;
        QVector3D point = previous;
        for (int k = 1; distance > FeedStep * k; ++k) {
            point += step;
            emitLine(QStringLiteral("G1"), point);
        }
    }
    emitLine(QStringLiteral("G1"), position);
}

void GcodeNormalizer::followArc(const GcodeWordParser& record)
{
    position = readTarget(record);
}

void GcodeNormalizer::emitFeedRate(const GcodeWordParser& record)
{
    if (record.contains(QLatin1Char('F')))
        output.append(QLatin1Char('F') + GRBL::formatGcodeNumber(record.value(QLatin1Char('F'))));
}

void GcodeNormalizer::emitLine(const QString& code, const QVector3D& point)
{
    QString text;
    text.reserve(40);
    text += code;
    text += QLatin1Char(' ');
    const char letters[] = {'X', 'Y', 'Z'};
    for (int axis = 0; axis < 3; ++axis) {
        if (point[axis] == UnsetAxis)
            continue;
        // Most moves keep one axis or two (a layer's Z stays put for long runs): the text of a
        // value is written once.
        if (point[axis] != writtenValues[axis] || writtenTexts[axis].isNull()) {
            writtenValues[axis] = point[axis];
            writtenTexts[axis] = GRBL::formatGcodeNumber(point[axis]);
        }
        text += QLatin1Char(letters[axis]);
        text += QLatin1Char(' ');
        text += writtenTexts[axis];
    }
    output.append(text);
}
