/*
 * Builds the status report text from a machine snapshot and the reporter's own state: two
 * countdowns, the work offset last sent and three override percentages. The countdowns spread the
 * work offset and the overrides over successive reports, so the text depends on how many reports
 * came before it. Override bytes change the percentages and make their field due at once.
 */
#include "tests/support/StatusReporter.h"

#include <QtGlobal>

namespace GrblSim {

QByteArray StatusReporter::report(const Machine& m)
{
    QByteArray text = '<' + m.state;
    Axes work;
    for (size_t i = 0; i < 3; ++i)
        work[i] = single(m.position[i] - m.workOffset[i]);
    text += m.workPosition ? "|WPos:" + printCoordinates(work, m.inches)
                           : "|MPos:" + printCoordinates(m.position, m.inches);
    // The feed in mm/min, or in inches/min with one decimal.
    const QByteArray feed = m.inches ? printFloat(float(m.feed) * InchesPerMillimetre, 1) : QByteArray::number(m.feed);
    text += "|FS:" + feed + ',' + QByteArray::number(m.speed);
    // A changed offset is due at once, whatever is left of the countdown.
    if (m.workOffset != reportedOffset)
        wcoCountdown = 0;
    if (wcoCountdown > 0) {
        --wcoCountdown;
    } else {
        // The count is of reports without the field: 9 leaves nine out, so the tenth carries it
        // again.
        wcoCountdown = m.busy ? 29 : 9;
        // It is 1 and not 0 because the block below takes it to 0 within this same report.
        if (overrideCountdown == 0)
            overrideCountdown = 1; // the overrides follow in the next report
        text += "|WCO:" + printCoordinates(m.workOffset, m.inches);
        reportedOffset = m.workOffset;
    }
    if (overrideCountdown > 0) {
        --overrideCountdown;
    } else {
        overrideCountdown = m.busy ? 19 : 9;
        text += "|Ov:" + QByteArray::number(feedOverride) + ',' + QByteArray::number(rapidOverride)
                + ',' + QByteArray::number(spindleOverride);
    }
    return text + '>';
}

void StatusReporter::applyOverride(unsigned char byte)
{
    const auto step = [](int& value, int delta) { value = qBound(10, value + delta, 200); };
    switch (byte) {
    case 0x90: feedOverride = 100; break;
    case 0x91: step(feedOverride, 10); break;
    case 0x92: step(feedOverride, -10); break;
    case 0x93: step(feedOverride, 1); break;
    case 0x94: step(feedOverride, -1); break;
    case 0x95: rapidOverride = 100; break;
    case 0x96: rapidOverride = 50; break;
    case 0x97: rapidOverride = 25; break;
    case 0x99: spindleOverride = 100; break;
    case 0x9A: step(spindleOverride, 10); break;
    case 0x9B: step(spindleOverride, -10); break;
    case 0x9C: step(spindleOverride, 1); break;
    case 0x9D: step(spindleOverride, -1); break;
    default: return;
    }
    // Unknown bytes have returned above, so they leave the countdown alone.
    overrideCountdown = 0;
}

void StatusReporter::restart()
{
    wcoCountdown = 0;
}

} // namespace GrblSim
