// The Gerber reader of the PCB layer converter: what small layers draw (area and extent in
// millimetres, worked out by hand), clear polarity in order, and the files it refuses, with the
// reason.
#include "vantrell/platform/pcb2gcode/GerberReader.h"
#include "vantrell/platform/pcb2gcode/PcbGeometry.h"
#include "vantrell/platform/pcb2gcode/ShapeUnion.h"
#include "tests/vantrell/platform/PourLayer.h"

#include <QRectF>
#include <QTest>
#include "tests/support/TestMain.h"

namespace {

// Reads small Gerber layers and measures the copper they give. The reader builds an artwork, its
// dark part is flattened into Clipper paths, and this sum and extentMm() turn them into square
// millimetres and a box to compare with each row's figures. Clipper's areas are signed, so holes,
// which wind the other way, are subtracted. The sum is right only for flattened paths, since
// overlapping shapes would count twice. Files that must not be read are checked by their exact
// error text, and a new reader is made for each row.
double areaMm2(const ClipperLib::Paths& paths)
{
    double area = 0;
    for (const ClipperLib::Path& path : paths)
        area += ClipperLib::Area(path);
    return area / (PcbStandin::kUnitsPerMm * PcbStandin::kUnitsPerMm);
}

// QRectF calls the smaller y its top, while in the layer y grows upwards. The box's bottom is
// therefore passed as the first corner, which keeps the height positive and makes top() the lowest
// y, as the rows list it.
QRectF extentMm(const ClipperLib::Paths& paths)
{
    const PcbStandin::Box box = PcbStandin::boundingBox(paths);
    return QRectF(QPointF(PcbStandin::toMm(box.left), PcbStandin::toMm(box.bottom)),
                  QPointF(PcbStandin::toMm(box.right), PcbStandin::toMm(box.top)));
}

} // namespace

class TestGerberReader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void drawn_data();
    void drawn();
    void refused_data();
    void refused();
};

void TestGerberReader::drawn_data()
{
    QTest::addColumn<QByteArray>("gerber");
    QTest::addColumn<double>("area");     // mm²
    QTest::addColumn<QRectF>("extent");   // mm: left, bottom, width, height

    // Four decimals in millimetres with leading zeros left out: X50000 is 5 mm.
    const QByteArray mm = "%FSLAX24Y24*%%MOMM*%";
    QTest::newRow("circle flash") << mm + "%ADD10C,1*%D10*X50000Y50000D03*M02*" << 0.785398 << QRectF(4.5, 4.5, 1, 1);
    // 0.1 inch is 2.54 mm, so the area is 6.4516. X10000 is 1 inch, and the left edge lies at 25.4
    // - 1.27 = 24.13.
    QTest::newRow("inch by %MO%, leading zeros omitted")
        << QByteArray("%FSLAX24Y24*%%MOIN*%%ADD10R,0.1X0.1*%D10*X10000Y20000D03*M02*") << 6.4516 << QRectF(24.13, 49.53, 2.54, 2.54);
    // With trailing zeros left out the digits are placed from the left: X1 is 10 inches or 254 mm,
    // and half the pad less gives 252.73.
    QTest::newRow("inch by G70, trailing zeros omitted")
        << QByteArray("G70*%FSTAX24Y24*%%ADD10R,0.1X0.1*%D10*X1Y2D03*M02*") << 6.4516 << QRectF(252.73, 506.73, 2.54, 2.54);
    // A written decimal point overrides the digit format: X1.5 is 1.5 mm.
    QTest::newRow("coordinates with a point") << mm + "%ADD10R,1X1*%D10*X1.5Y2.5D03*M02*" << 1.0 << QRectF(1, 2, 1, 1);
    // The line covers 10 × 1 mm and its two round ends make one full circle: 10 + 0.785398.
    QTest::newRow("round pen: a line with round ends")
        << mm + "%ADD10C,1*%D10*X0Y0D02*X100000Y0D01*M02*" << 10.785398 << QRectF(-0.5, -0.5, 11, 1);
    QTest::newRow("square pen: the square swept along")
        << mm + "%ADD10R,1X1*%D10*X0Y0D02*X100000Y0D01*M02*" << 11.0 << QRectF(-0.5, -0.5, 11, 1);
    // The last block has no D code and repeats the D01 before it; the file also ends without M02.
    QTest::newRow("modal D01, several blocks on a line")
        << mm + "%ADD10C,1*%\nG54D10*X0Y0D02*X100000D01*\nY100000*\n" << 20.785398 << QRectF(-0.5, -0.5, 11, 11);
    // A 1 × 1 square between two half circles of 1 mm: 1 + 0.785398.
    QTest::newRow("obround") << mm + "%ADD10O,2X1*%D10*X0Y0D03*M02*" << 1.785398 << QRectF(-1, -0.5, 2, 1);
    // The size is the circle through the corners, so the square has a diagonal of 2 mm and an area
    // of 2 × 2 / 2 = 2.
    QTest::newRow("polygon: four corners on a 2 mm circle") << mm + "%ADD10P,2X4*%D10*X0Y0D03*M02*" << 2.0 << QRectF(-1, -1, 2, 2);
    QTest::newRow("circle with a hole") << mm + "%ADD10C,2X1*%D10*X0Y0D03*M02*" << 2.356194 << QRectF(-1, -1, 2, 2);
    // The macro gives the circle through the corners: 1.08239 × cos 22.5° = 1. Turning by 22.5°
    // lays flats across the axes, so the box is 1 mm wide and not 1.08.
    QTest::newRow("octagon macro, 1 mm across the flats")
        << mm + "%AMOC8*\n5,1,8,0,0,1.08239X$1,22.5*\n*%%ADD14OC8,1*%D14*X0Y0D03*M02*" << 0.828427 << QRectF(-0.5, -0.5, 1, 1);
    // $2 becomes 2 × 0.5 = 1, and the circle with exposure off cuts that 1 mm disc out of the 2 mm
    // one.
    QTest::newRow("macro: variable, exposure off")
        << mm + "%AMRING*$2=$1x0.5*1,1,$1,0,0*1,0,$2,0,0*%%ADD10RING,2*%D10*X0Y0D03*M02*" << 2.356194 << QRectF(-1, -1, 2, 2);
    QTest::newRow("macro: centre line rotated 90°")
        << mm + "%AMBAR*21,1,4,1,0,0,90*%%ADD10BAR*%D10*X0Y0D03*M02*" << 4.0 << QRectF(-0.5, -2, 1, 4);
    // The count of 3 is the number of sides; four points follow, because the last repeats the
    // first. The area is 4 × 3 / 2 = 6.
    QTest::newRow("macro: outline triangle")
        << mm + "%AMTRI*4,1,3,0,0,4,0,0,3,0,0,0*%%ADD10TRI*%D10*X0Y0D03*M02*" << 6.0 << QRectF(0, 0, 4, 3);
    QTest::newRow("macro thermal defined, not used")
        << mm + "%AMTH*7,0,0,0.9,0.6,0.15,45*%%ADD19TH*%%ADD10C,1*%D10*X0Y0D03*M02*" << 0.785398 << QRectF(-0.5, -0.5, 1, 1);
    // The ring between 0.9 and 0.6 mm less the four gaps 0.15 mm wide; unturned, the gaps lie
    // on the axes and cut the ring short of its full width.
    QTest::newRow("macro thermal: ring less a cross of gaps")
        << mm + "%AMTH*7,0,0,0.9,0.6,0.15,0*%%ADD19TH*%D19*X0Y0D03*M02*" << 0.262791 << QRectF(-0.443706, -0.443706, 0.887412, 0.887412);
    // Turning leaves the area as it was, but the gaps now lie on the diagonals and the box takes
    // the full 0.9 mm.
    QTest::newRow("macro thermal turned 45°: the copper reaches the axes")
        << mm + "%AMTH*7,0,0,0.9,0.6,0.15,45*%%ADD19TH*%D19*X0Y0D03*M02*" << 0.262791 << QRectF(-0.45, -0.45, 0.9, 0.9);
    // The same thermal with its sizes passed in. The box moves with the flash: 10 - 0.443706 =
    // 9.556294.
    QTest::newRow("macro thermal by parameters, flashed off the origin")
        << mm + "%AMTH*7,0,0,$1,$2,$3,0*%%ADD19TH,0.9X0.6X0.15*%D19*X100000Y50000D03*M02*" << 0.262791
        << QRectF(9.556294, 4.556294, 0.887412, 0.887412);
    // Rings 10 to 8, 6 to 4 and a disc of 2 mm (the third ring closes), and a crosshair 12 mm
    // long and 0.5 mm thick over them.
    QTest::newRow("macro moiré: three rings and a crosshair")
        << mm + "%AMTARGET*6,0,0,10,1,1,3,0.5,12,0*%%ADD19TARGET*%D19*X0Y0D03*M02*" << 53.140390 << QRectF(-6, -6, 12, 12);
    // Half the crosshair is 6 mm long; turned by 45° it reaches only about 4.4 mm along each axis,
    // so the box is that of the 10 mm ring.
    QTest::newRow("macro moiré: at most one ring, crosshair turned 45° within it")
        << mm + "%AMTARGET*6,0,0,10,1,1,1,0.5,12,45*%%ADD19TARGET*%D19*X0Y0D03*M02*" << 38.023291 << QRectF(-5, -5, 10, 10);
    QTest::newRow("region square") << mm + "G36*X0Y0D02*X100000D01*Y100000D01*X0D01*Y0D01*G37*M02*" << 100.0 << QRectF(0, 0, 10, 10);
    // This outline winds the other way and has a negative signed area, yet it must come out as
    // copper.
    QTest::newRow("region turning clockwise is dark too")
        << mm + "G36*X0Y0D02*Y100000D01*X100000D01*Y0D01*X0D01*G37*M02*" << 100.0 << QRectF(0, 0, 10, 10);
    QTest::newRow("region: quarter disc, one quadrant (G74), unsigned offsets")
        << mm + "G74*G36*X0Y0D02*X100000D01*G03X0Y100000I100000J0D01*G01X0Y0D01*G37*M02*" << 78.539816 << QRectF(0, 0, 10, 10);
    QTest::newRow("region: half disc, multi quadrant (G75)")
        << mm + "G75*G36*X100000Y0D02*G03X-100000Y0I-100000J0D01*G01X100000Y0D01*G37*M02*" << 157.079633 << QRectF(-10, 0, 20, 10);
    // Start and end are the same point, which in multi-quadrant mode means a whole turn and not an
    // empty arc. The area is the circumference times the pen: 2π × 5 × 0.1.
    QTest::newRow("clockwise full circle drawn with a thin pen")
        << mm + "%ADD10C,0.1*%G75*D10*X50000Y0D02*G02X50000Y0I-50000J0D01*M02*" << 3.141593 << QRectF(-5.05, -5.05, 10.1, 10.1);
    // Only lengths are converted from inches. The turned bar is (2.54 + 1.016) × 0.7071 = 2.5145
    // mm wide, which would not hold if the 45 were multiplied by 25.4.
    QTest::newRow("inch macro rotated 45°: the angle is no length")
        << QByteArray("%FSLAX24Y24*%%MOIN*%%AMBAR*21,1,0.1,0.04,0,0,45*%%ADD10BAR*%D10*X0Y0D03*M02*") << 2.58064
        << QRectF(-1.257236, -1.257236, 2.514472, 2.514472);
    // The three parameters look alike when the aperture is defined; only their place in the
    // primitive tells that 60 is an angle and the others are lengths.
    QTest::newRow("inch macro rotated by a parameter of 60")
        << QByteArray("%FSLAX24Y24*%%MOIN*%%AMBAR*21,1,$1,$2,0,0,$3*%%ADD10BAR,0.1X0.04X60*%D10*X0Y0D03*M02*") << 2.58064
        << QRectF(-1.07494, -1.35385, 2.14988, 2.70770);
    // The third number of a polygon aperture is an angle too and must stay 45 when the sizes are
    // converted.
    QTest::newRow("inch polygon rotated 45°") << QByteArray("%FSLAX24Y24*%%MOIN*%%ADD10P,0.1X4X45*%D10*X0Y0D03*M02*") << 3.2258
                                              << QRectF(-0.898026, -0.898026, 1.796051, 1.796051);
    QTest::newRow("rectangle of one size is a square") << mm + "%ADD10R,0.5*%D10*X0Y0D03*M02*" << 0.25 << QRectF(-0.25, -0.25, 0.5, 0.5);
    // 100 - 4 + 0.785398 = 96.785398. The last clear flash lies outside the copper and must change
    // neither area nor box.
    QTest::newRow("clear polarity cuts what is drawn before it; dark after it fills again")
        << mm + "G36*X0Y0D02*X100000D01*Y100000D01*X0D01*Y0D01*G37*%LPC*%%ADD10R,2X2*%D10*X50000Y50000D03*"
                "%LPD*%%ADD11C,1*%D11*X50000Y50000D03*%LPC*%X200000Y200000D03*M02*"
        << 96.785398 << QRectF(0, 0, 10, 10);
    // The clear line takes a strip of 2 × 0.5 mm out of the 2 × 2 pad, which leaves 4 - 1 = 3.
    QTest::newRow("clear line through a pad, drawn with a round pen")
        << mm + "%ADD10R,2X2*%%ADD11C,0.5*%D10*X0Y0D03*%LPC*%D11*X-20000Y0D02*X20000Y0D01*M02*" << 3.0 << QRectF(-1, -1, 2, 2);
    // These commands pass because of their values, not because they are ignored: a scale of 2 or a
    // mirrored axis is among the refused rows.
    QTest::newRow("identity transforms, %IC% and written-out scale accepted")
        << QByteArray("%FSLAX24Y24*%%MOMM*%%ICAS*%%SFA1.000B1.000*%%ASAXBY*%%MIA0B0*%%IR0*%%ADD10C,1*%D10*X0Y0D03*M02*")
        << 0.785398 << QRectF(-0.5, -0.5, 1, 1);
    // The squares are 0.5 mm apart, so each overlaps the next by half. Merged they make a bar of
    // 300.5 × 1 mm, whereas adding them up singly would give 600.
    QTest::newRow("600 overlapping squares in a row")
        << []() -> QByteArray {
               QByteArray text = "%FSLAX24Y24*%%MOMM*%%ADD10R,1X1*%D10*";
               for (int i = 0; i < 600; ++i)
                   text += 'X' + QByteArray::number(i * 5000) + "Y0D03*";
               return text + "M02*";
           }()
        << 300.5 << QRectF(-0.5, -0.5, 300.5, 1);
    // 60 × 60 less 400 clearances of 1 mm² plus 400 pads of 0.25 mm²: 3600 - 400 + 100 = 3300.
    QTest::newRow("pour with 400 clearances, a pad in each") << pourWithPads() << 3300.0 << QRectF(0, 0, 60, 60);
    QTest::newRow("comments, image and layer names ignored")
        << QByteArray("G04 start of page*\nG04 Title *\n%FSLAX24Y24*%%MOMM*%%OFA0B0*%%IPPOS*%%LNTOP*%%INBOARD*%%LPD*%%ADD10C,1*%"
                      "D10*X0Y0D03*M02*") << 0.785398 << QRectF(-0.5, -0.5, 1, 1);
}

void TestGerberReader::drawn()
{
    QFETCH(QByteArray, gerber);
    QFETCH(double, area);
    QFETCH(QRectF, extent);
    PcbStandin::GerberReader reader;
    QVERIFY2(reader.read(gerber), qPrintable(reader.errorText()));
    const ClipperLib::Paths dark = PcbStandin::flattened(reader.artwork().dark());
    // Curves are polygons with their corners on the true edge and their sides at most the chord
    // tolerance inside it.
    const double got = areaMm2(dark);
    // The limits are uneven because such polygons can only lose area: hardly anything may be
    // added, but up to 3 % may be missing.
    QVERIFY2(got <= area + 0.0001 && got > area * 0.97 - 0.001, qPrintable(QString::number(got, 'f', 6)));
    const QRectF box = extentMm(dark);
    // Twice the chord tolerance, since a width or height can fall short at both of its edges.
    const double slack = 2 * PcbStandin::kChordTolerance + 0.0001;
    QVERIFY2(qAbs(box.left() - extent.left()) < slack && qAbs(box.top() - extent.top()) < slack
                 && qAbs(box.width() - extent.width()) < slack && qAbs(box.height() - extent.height()) < slack,
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(box.left()).arg(box.top()).arg(box.width()).arg(box.height())));
}

void TestGerberReader::refused_data()
{
    QTest::addColumn<QByteArray>("gerber");
    QTest::addColumn<QString>("error");

    const QByteArray mm = "%FSLAX24Y24*%%MOMM*%%ADD10C,1*%\n";
    QTest::newRow("unknown polarity") << mm + "%LPX*%" << "line 2: unknown polarity %LPX%";
    QTest::newRow("scaled image") << mm + "%SFA2B2*%" << "line 2: the image transform %SFA2B2% is not supported";
    QTest::newRow("mirrored image") << mm + "%MIA1B0*%" << "line 2: the image transform %MIA1B0% is not supported";
    // 2100 is the diameter; the circle reaches 1050 mm from its centre.
    QTest::newRow("macro reaching beyond 1000 mm")
        << mm + "%AMBIG*1,1,2100,0,0*%%ADD19BIG*%D19*X0Y0D03*" << "line 2: macro primitive reaches beyond ±1000 mm: 1,1,2100,0,0";
    // A circle so large that its pieces would outnumber an int (found by the fuzzer).
    QTest::newRow("macro circle beyond counting")
        << mm + "%AMHUGE*1,1,100000000000000000000000000000,0,0*%%ADD19HUGE*%D19*X0Y0D03*" << "line 2: macro primitive reaches beyond ±1000 mm: 1,1,100000000000000000000000000000,0,0";
    QTest::newRow("negative image") << mm + "%IPNEG*%" << "line 2: a negative image (%IPNEG%) is not supported";
    QTest::newRow("incremental format") << QByteArray("%FSLIX24Y24*%") << "line 1: incremental coordinates are not supported";
    QTest::newRow("G91") << mm + "G91*" << "line 2: incremental coordinates (G91) are not supported";
    QTest::newRow("step and repeat") << mm + "%SRX3Y2I1J1*%" << "line 2: step and repeat (%SR%) is not supported";
    QTest::newRow("unknown command") << mm + "%KOC*%" << "line 2: the command %KO% is not supported";
    QTest::newRow("undefined aperture") << mm + "D99*" << "line 2: the aperture D99 is not defined";
    QTest::newRow("undefined macro") << mm + "%ADD11NOPE,1*%" << "line 2: the aperture macro NOPE is not defined";
    QTest::newRow("primitive beyond the format")
        << mm + "%AMX*8,0,0,1*%%ADD19X*%D19*X0Y0D03*" << "line 2: macro primitive 8 is not supported";
    QTest::newRow("thermal whose hole is larger than its ring")
        << mm + "%AMTH*7,0,0,0.6,0.9,0.15,0*%%ADD19TH*%D19*X0Y0D03*" << "line 2: broken macro primitive: 7,0,0,0.6,0.9,0.15,0";
    // A thermal has no exposure, unlike the circle or the line, so the extra 1 gives it one number
    // too many.
    QTest::newRow("thermal with an exposure")
        << mm + "%AMTH*7,1,0,0,0.9,0.6,0.15,0*%%ADD19TH*%D19*X0Y0D03*" << "line 2: broken macro primitive: 7,1,0,0,0.9,0.6,0.15,0";
    // The number of rings, here 2.5, must be whole.
    QTest::newRow("moiré with half a ring")
        << mm + "%AMM*6,0,0,10,1,1,2.5,0.5,12,0*%%ADD19M*%D19*X0Y0D03*" << "line 2: broken macro primitive: 6,0,0,10,1,1,2.5,0.5,12,0";
    QTest::newRow("line with a macro aperture")
        << mm + "%AMSQ*21,1,1,1,0,0,0*%%ADD19SQ*%D19*X0Y0D02*X10000D01*" << "line 2: a line drawn with a macro aperture";
    QTest::newRow("flash inside a region") << mm + "D10*G36*X0Y0D03*" << "line 2: a flash inside a region";
    QTest::newRow("flash without an aperture") << QByteArray("%FSLAX24Y24*%X0Y0D03*") << "line 1: a flash without an aperture";
    // D10 only selects the aperture. No D01, D02 or D03 has come before, so there is no operation
    // to repeat.
    QTest::newRow("coordinates without an operation") << mm + "D10*X0Y0*" << "line 2: coordinates without an operation";
    // With four decimals this is 9999.9999 mm.
    QTest::newRow("coordinate beyond reach") << mm + "D10*X99999999Y0D03*" << "line 2: coordinate 99999999 lies beyond ±1000 mm";
    // Seven digits against the 2 + 4 = 6 that the format allows.
    QTest::newRow("more digits than the format") << QByteArray("%FSTAX24Y24*%%MOMM*%X1234567Y0D02*")
                                                 << "line 1: coordinate 1234567 has more digits than its format";
    QTest::newRow("broken aperture") << mm + "%ADD12R,1X2X3X4X5*%" << "line 2: broken aperture %ADD12R,1X2X3X4X5%";
    QTest::newRow("unterminated command") << mm + "%ADD12C,1*" << "line 2: a command begun with % does not end";
    // From X10 to X-10 around the origin is half a turn, twice what single-quadrant mode allows.
    QTest::newRow("arc of one quadrant beyond 90°")
        << mm + "G74*D10*X100000Y0D02*G03X-100000Y0I100000J0D01*" << "line 2: an arc of one quadrant spans more than 90°";
    QTest::newRow("hole larger than its rectangle, flashed")
        << mm + "%ADD11R,1X0.5X6*%D11*X0Y0D03*" << "line 2: the hole of aperture D11 does not fit inside it";
    // The same aperture as in the row before, used for a line: flashing and drawing must both
    // notice that the 6 mm hole is larger than the 1 × 0.5 mm rectangle.
    QTest::newRow("hole larger than its rectangle, drawn")
        << mm + "%ADD11R,1X0.5X6*%D11*X0Y0D02*X5000D01*" << "line 2: the hole of aperture D11 does not fit inside it";
    QTest::newRow("unknown letter") << mm + "D10*X0Y0D03*Q5*" << "line 2: broken block Q5";
}

void TestGerberReader::refused()
{
    QFETCH(QByteArray, gerber);
    QFETCH(QString, error);
    PcbStandin::GerberReader reader;
    QVERIFY(!reader.read(gerber));
    // The whole text is compared, so a changed wording or line number in the reader fails here
    // too.
    QCOMPARE(reader.errorText(), error);
}

TEST_GUILESS_MAIN(TestGerberReader)
#include "tst_GerberReader.moc"
