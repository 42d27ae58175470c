/*
 * Runs sample controller lines through the reply parsers and compares what they return with fixed
 * expected values. Qt Test calls each slot ending in _data to fill a table, then the slot of the
 * same name without that ending once per row, so the column names used in both must agree. No row
 * relies on what an earlier one did: a line goes in and the returned value is compared. The class,
 * kind and state codes are written as plain numbers, so renumbering them in the parsers fails
 * here.
 */
#include "vantrell/grbl/ReplyParsers.h"

#include <QTest>
#include "tests/support/TestMain.h"

// Qt Test finds the tests among the private slots, so a function declared outside that section is
// not run. Q_OBJECT in a source file also needs the .moc include at the end.
class TestReplyParsers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void classify_data();
    void classify();
    void statusReport_data();
    void statusReport();
    void printedDigitsKept();
    void settingLine_data();
    void settingLine();
    void probeReply_data();
    void probeReply();
    void alarmAndFeedback();
};

void TestReplyParsers::classify_data()
{
    QTest::addColumn<QString>("line");
    // A kind has a meaning only together with its class: kind 1 is an error answer in class 1, but
    // an unrecognised line in class 2. Class 1 holds the answers ok and error, and class 0 the
    // other recognised lines.
    QTest::addColumn<int>("cls");
    QTest::addColumn<int>("kind");
    QTest::newRow("empty") << "" << 2 << 1;
    QTest::newRow("status") << "<Idle|MPos:0.000,0.000,0.000|FS:0,0>" << 0 << 2;
    QTest::newRow("echo") << "[echo:G1X1]" << 0 << 10;
    QTest::newRow("ok") << "ok" << 1 << 0;
    // Starting with "ok" is not enough to be taken as an answer.
    QTest::newRow("okay is unknown") << "okay" << 2 << 1;
    QTest::newRow("error 20") << "error:20" << 1 << 1;
    QTest::newRow("bare error") << "error" << 1 << 1;
    QTest::newRow("banner") << "Grbl 1.1h ['$' for help]" << 0 << 5;
    QTest::newRow("FluidNC banner") << "Grbl 3.7 [FluidNC v3.7.8 (wifi) '$' for help]" << 0 << 5;
    // The banner test runs before the alarm, setting and bracket tests.
    QTest::newRow("banner wins over ALARM") << "ALARM: type $ for help" << 0 << 5;
    // No "Grbl" is needed for a banner: the text "for help" is what the banner rows share. Without
    // it, a line starting with "$" such as "$0=10" is a setting, kind 3.
    QTest::newRow("banner wins over $") << "$ for help" << 0 << 5;
    QTest::newRow("banner wins over [") << "[MSG: for help]" << 0 << 5;
    QTest::newRow("alarm") << "ALARM:1" << 0 << 4;
    QTest::newRow("setting") << "$0=10" << 0 << 3;
    QTest::newRow("probe") << "[PRB:0.000,0.000,-1.000:1]" << 0 << 12;
    QTest::newRow("parser state") << "[GC:G0 G54 G17 G21 G90 G94 M5 M9 T0 F0 S0]" << 0 << 6;
    QTest::newRow("help") << "[HLP:$$ $# $G $I $N $x=val $Nx=line $J=line $C $X $H ~ ! ? ctrl-x]" << 0 << 7;
    QTest::newRow("version") << "[VER:1.1h.20190830:]" << 0 << 8;
    QTest::newRow("options") << "[OPT:V,15,128]" << 0 << 9;
    QTest::newRow("feedback") << "[MSG:'$H'|'$X' to unlock]" << 0 << 14;
    QTest::newRow("G line") << "G54" << 0 << 13;
    QTest::newRow("kit board") << "(VRX:Version|2.1)" << 0 << 15;
    // The leading ">" decides: the line is neither a G line (13) nor, despite the "ok" at its end,
    // an answer of class 1.
    QTest::newRow("startup echo") << ">G54:ok" << 0 << 11;
    // A start-up line that failed: an echo, no failure of a line sent.
    QTest::newRow("startup echo of an error") << ">G20:error:20" << 0 << 11;
    QTest::newRow("connection error") << "CONERROR:No such file or directory\n" << 0 << 16;
    // Case matters: "OK" is unrecognised where "ok" is an answer.
    QTest::newRow("lower-case ok is unknown") << "OK" << 2 << 1;
    QTest::newRow("unknown bracket") << "[XYZ:1]" << 2 << 1;
    QTest::newRow("anything else") << "Hello" << 2 << 1;
}

void TestReplyParsers::classify()
{
    QFETCH(QString, line);
    QFETCH(int, cls);
    QFETCH(int, kind);
    const GRBL::ReplyClass c = GRBL::classifyResponseLine(line);
    QCOMPARE(c.cls, cls);
    QCOMPARE(c.kind, kind);
}

void TestReplyParsers::statusReport_data()
{
    // A position that was not reported has its flag false and a zero vector, so only the flag
    // tells it from a real 0,0,0. The overrides have no flag: zeros stand for a missing Ov field.
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("mposValid");
    QTest::addColumn<QVector3D>("mpos");
    QTest::addColumn<bool>("wposValid");
    QTest::addColumn<QVector3D>("wpos");
    QTest::addColumn<bool>("wcoValid");
    QTest::addColumn<QVector3D>("wco");
    QTest::addColumn<QVector3D>("ov");
    const QVector3D o;
    QTest::newRow("hold complete") << "<Hold:0|MPos:0.000,0.000,0.000|FS:0,0>" << 2 << true << o << false << o << false << o << o;
    QTest::newRow("hold in progress first") << "<Hold:1|MPos:1,2,3>" << 3 << true << QVector3D(1, 2, 3) << false << o << false << o << o;
    QTest::newRow("run with WPos and Ov") << "<Run|WPos:1,2,3|Ov:100,50,120>" << 1 << false << o << true << QVector3D(1, 2, 3) << false << o << QVector3D(100, 50, 120);
    QTest::newRow("idle with WCO")
        << "<Idle|MPos:1.000,2.000,-3.000|FS:0,0|WCO:0.000,0.000,-10.000>" << 0 << true << QVector3D(1, 2, -3)
        << false << o << true << QVector3D(0, 0, -10) << o;
    // A position with a fourth number is rejected whole, not cut to its first three, while the
    // state is still read.
    QTest::newRow("four axes ignored") << "<Idle|MPos:1,2,3,4|FS:0,0>" << 0 << false << o << false << o << false << o << o;
    // Unlike a position, the overrides are read one by one: 100.5 and x each give 0, and the 50
    // between them is kept.
    QTest::newRow("Ov not integer") << "<Idle|Ov:100.5,50,x>" << 0 << false << o << false << o << false << o << QVector3D(0, 50, 0);
    QTest::newRow("jog") << "<Jog|WPos:0,0,0>" << 4 << false << o << true << o << false << o << o;
    QTest::newRow("alarm") << "<Alarm|MPos:0,0,0>" << 5 << true << o << false << o << false << o << o;
    // The number after the colon picks the state: 1 and 2 give 8, 0 gives 7 and 3 gives 6.
    QTest::newRow("door 1") << "<Door:1|MPos:0,0,0>" << 8 << true << o << false << o << false << o << o;
    QTest::newRow("door 2") << "<Door:2>" << 8 << false << o << false << o << false << o << o;
    QTest::newRow("door 0") << "<Door:0>" << 7 << false << o << false << o << false << o << o;
    QTest::newRow("door 3") << "<Door:3>" << 6 << false << o << false << o << false << o << o;
    QTest::newRow("check") << "<Check>" << 9 << false << o << false << o << false << o << o;
    QTest::newRow("home") << "<Home|MPos:0,0,0>" << 10 << true << o << false << o << false << o << o;
    QTest::newRow("sleep") << "<Sleep>" << 11 << false << o << false << o << false << o << o;
    // An unknown state must not read as hold (2), alarm (5) or open door (8).
    QTest::newRow("unknown state") << "<Tool|MPos:1,1,1>" << -1 << true << QVector3D(1, 1, 1) << false << o << false << o << o;
    QTest::newRow("empty report") << "<>" << -1 << false << o << false << o << false << o << o;
    QTest::newRow("FluidNC extra fields") << "<Idle|MPos:5.000,6.000,7.000|FS:0,0|Pn:XYZ|Ln:3|Bf:15,128|A:SF>" << 0 << true << QVector3D(5, 6, 7) << false << o << false << o << o;
}

void TestReplyParsers::statusReport()
{
    QFETCH(QString, line);
    const ResponseStatus r = GRBL::parseStatusReport(line);
    // QTEST compares with the named column of the current row, so these columns need no QFETCH.
    QTEST(r.state, "state");
    QTEST(r.mposValid, "mposValid");
    QTEST(r.mpos, "mpos");
    QTEST(r.wposValid, "wposValid");
    QTEST(r.wpos, "wpos");
    QTEST(r.wcoValid, "wcoValid");
    QTEST(r.wco, "wco");
    QTEST(r.ov, "ov");
}

// The positions and the offset keep every digit the controller printed, which a float does not
// hold above a few thousand millimetres.
void TestReplyParsers::printedDigitsKept()
{
    const ResponseStatus r =
        GRBL::parseStatusReport("<Idle|MPos:-1234.568,12345.679,-0.001|FS:0,0|WCO:-7654.321,0.000,1.001>");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(r.mposPrinted, (GRBL::Coordinates{-1234.568, 12345.679, -0.001}));
    QCOMPARE(r.wcoPrinted, (GRBL::Coordinates{-7654.321, 0.0, 1.001}));
    // Shows that the number chosen can tell the two apart: near 12345 a float moves in steps of
    // about 0.001, so the vector holds about 12345.6787. Printed values filled from the vector
    // would fail above.
    QVERIFY(double(r.mpos.y()) != 12345.679);
    const ResponseStatus work = GRBL::parseStatusReport("<Run|WPos:4096.001,0,0>");
    QCOMPARE(work.wposPrinted, (GRBL::Coordinates{4096.001, 0.0, 0.0}));
}

void TestReplyParsers::settingLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("number");
    QTest::addColumn<double>("value");
    QTest::newRow("float") << "$110=2500.000" << 110 << 2500.0;
    QTest::newRow("int") << "$0=10" << 0 << 10.0;
    // The value passes through a float: 0.1 comes back as about 0.10000000149, which the
    // comparison of doubles tells from 0.1.
    QTest::newRow("single precision") << "$130=0.1" << 130 << double(0.1f);
    // A rejected line gives number -1, since 0 is a real setting ("$0=10").
    QTest::newRow("not a number") << "$110=abc" << -1 << 0.0;
    QTest::newRow("startup line") << "$N0=G54" << -1 << 0.0;
    QTest::newRow("FluidNC path") << "$Config/Filename=config.yaml" << -1 << 0.0;
    QTest::newRow("two equals") << "$1=2=3" << -1 << 0.0;
    QTest::newRow("no value") << "$1" << -1 << 0.0;
}

void TestReplyParsers::settingLine()
{
    QFETCH(QString, line);
    const GRBL::SettingValue s = GRBL::parseSettingLine(line);
    QTEST(s.number, "number");
    QTEST(s.value, "value");
}

void TestReplyParsers::probeReply_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QVector4D>("result");
    // The fourth component carries the contact flag after the last colon.
    QTest::newRow("touched") << "[PRB:1.000,2.000,-3.500:1]" << QVector4D(1, 2, -3.5f, 1);
    // This valid reply gives the same all-zero vector as the malformed lines below, so a caller
    // cannot tell them apart by the result.
    QTest::newRow("zero") << "[PRB:0.000,0.000,0.000:0]" << QVector4D();
    QTest::newRow("no contact") << "[PRB:4.000,5.000,-6.000:0]" << QVector4D(4, 5, -6, 0);
    QTest::newRow("two coordinates") << "[PRB:1.000,2.000:1]" << QVector4D();
    QTest::newRow("missing flag") << "[PRB:1.000,2.000,3.000]" << QVector4D();
}

void TestReplyParsers::probeReply()
{
    QFETCH(QString, line);
    QTEST(GRBL::parseProbeReply(line), "result");
}

void TestReplyParsers::alarmAndFeedback()
{
    QCOMPARE(GRBL::parseAlarmNumber("ALARM:2"), 2);
    QCOMPARE(GRBL::parseAlarmNumber("ALARM:x"), 0);
    QCOMPARE(GRBL::classifyFeedbackMessage("[MSG:'$H'|'$X' to unlock]"), int(GRBL::UnlockHint));
    QCOMPARE(GRBL::classifyFeedbackMessage("[MSG:Reset to continue]"), int(GRBL::ResetToContinue));
    QCOMPARE(GRBL::classifyFeedbackMessage("[MSG:Check Door]"), int(GRBL::CheckDoor));
    // Containing "Unlocked" does not make a message the unlock hint.
    QCOMPARE(GRBL::classifyFeedbackMessage("[MSG:Caution: Unlocked]"), int(GRBL::OtherFeedback));
}

TEST_GUILESS_MAIN(TestReplyParsers)
#include "tst_ReplyParsers.moc"
