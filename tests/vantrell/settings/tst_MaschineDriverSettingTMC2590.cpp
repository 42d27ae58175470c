// The TMC2590 driver page: register words built from the field edits and sent by SAVE and Check
// (kit-board texts, FluidNC paths against the simulated FluidNC board on a WebSocket), register
// words and status words shown back, the FluidNC register query and the "$MI" diagnostics.
#include "tests/support/TestMain.h"
#include "BoardFixture.h"
#include "tests/vantrell/app/WorkPageFixture.h"
#include "vantrell/settings/MaschineDriverSettingTMC2590.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using namespace BoardFixture;
using WorkPageFixture::child;

namespace {

// Builds the expected list for a group of widgets that all show the same text. The count must
// equal the number of fields read, as lists of different length do not compare equal.
QStringList repeated(int count, const char* text)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QLatin1String(text);
    return list;
}

// Edit name suffix → text, in the order written.
using Fields = QList<QPair<QString, QString>>;

// Sets only the edits that are named; the others keep their texts, so a test can change one field
// of a register already filled. setText is not held back by a validator, which lets tests put in
// texts such as "x" that are no bits.
void fill(MaschineDriverSettingTMC2590& page, const Fields& fields)
{
    for (const auto& field : fields)
        child<QLineEdit>(&page, qPrintable(QStringLiteral("lineEdit_") + field.first))->setText(field.second);
}

// Returns the texts in the order of the given names, so the result can be compared directly with a
// list written in a register's field order.
QStringList texts(MaschineDriverSettingTMC2590& page, const QStringList& fields)
{
    QStringList list;
    for (const QString& field : fields)
        list << child<QLineEdit>(&page, qPrintable(QStringLiteral("lineEdit_") + field))->text();
    return list;
}

// The status labels STST, OLB, OLA, SHORTB, SHORTA, OTPW, OT, ST and load.
QStringList status(MaschineDriverSettingTMC2590& page)
{
    QStringList list;
    // This order is the column order of the expected lists in statusWord_data and in the repeated
    // init test. The last entry is a number, the others are "OK", "Error" or, before a status has
    // come, "UNDEFINED".
    for (const char* name : {"STST", "OLB", "OLA", "SHORTB", "SHORTA", "OTPW", "OT", "ST", "load"})
        list << child<QLabel>(&page, qPrintable(QStringLiteral("label_") + QLatin1String(name)))->text();
    return list;
}

// Clicks the named button and returns the kit-board texts the page emitted.
QStringList click(MaschineDriverSettingTMC2590& page, const char* button)
{
    // The spy must exist before the click, since it records only what is emitted afterwards. The
    // list is read as soon as the click returns, so it holds what the page emits while handling
    // it. On a page in FluidNC mode the tests expect it to be empty.
    QSignalSpy sent(&page, &MaschineDriverSettingTMC2590::writeMessage);
    QTest::mouseClick(child<QPushButton>(&page, button), Qt::LeftButton);
    QStringList lines;
    for (const QList<QVariant>& arguments : qAsConst(sent))
        lines << arguments.at(0).toString();
    return lines;
}

// The five lists name the fields of each register from the highest bits to the lowest. Expected
// values are written in the same order, so reordering a list here means reordering them too.
const QStringList drvctrl{"INTPOL", "DEDGE", "MRES"};
const QStringList chopconf{"TBL", "CHM", "RNDTF", "HDEC", "HEND", "HSTRT", "TOFF"};
const QStringList smarten{"SEIMIN", "SEDN", "SEMAX", "SEUP", "SEMIN"};
const QStringList sgcsconf{"SFILT", "SGT", "CS"};
const QStringList drvconf{"SLPH", "SLPL", "SLP", "DIS_S2G", "TS2G", "SDOFF", "VSENSE", "RDSEL", "OTSENS", "SHRTSENS",
                          "EN_PFD", "EN_S2VS"};

// What the simulated board's X driver holds: DRVCTRL 516, CHOPCONF 590276, SMARTEN 655360,
// SGCSCONF 787743, DRVCONF 917520.
const QStringList boardDrvctrl{"1", "0", "0100"};
// 590276 is 524288 + 65536 + 256 + 128 + 64 + 4. The 524288 belongs to the register's own mark;
// 65536 is the upper bit of TBL, 256 and 128 give HEND 0011, 64 gives HSTRT 100 and 4 gives TOFF
// 0100.
const QStringList boardChopconf{"10", "0", "0", "00", "0011", "100", "0100"};

} // namespace

// QFETCH passes the rows through QVariant, which needs the type declared. The macro specialises a
// Qt template, so it has to stand outside the unnamed namespace and before the first use of the
// column.
Q_DECLARE_METATYPE(Fields)

class TestMaschineDriverSettingTMC2590 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase();
    void registerWords_data();
    void registerWords();
    void badFieldSendsNothing_data();
    void badFieldSendsNothing();
    void showRegisters_data();
    void showRegisters();
    void statusWord_data();
    void statusWord();
    void fluidNCQuerySaveAndCheck();
    void fluidNCQueryReply_data();
    void fluidNCQueryReply();
    void fluidNCDiagnostics_data();
    void fluidNCDiagnostics();
    void diagnosticsHandledOnceAfterRepeatedInit();
    void pageInWindow();
};

// Runs once after the last test, while the QApplication in the main function below still exists.
void TestMaschineDriverSettingTMC2590::cleanupTestCase()
{
    Maschine::shutdown();
}

void TestMaschineDriverSettingTMC2590::registerWords_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QString>("line");
    // INTPOL is bit 9, DEDGE bit 8 and MRES the lowest four bits: 512 + 0 + 4 = 516. This register
    // has no mark in its high bits.
    QTest::newRow("DRVCTRL SAVE") << "pushButton_DRVCTR"
                                  << Fields{{"INTPOL", "1"}, {"DEDGE", "0"}, {"MRES", "0100"}}
                                  << "(VRX:Driver1S|516)\n";
    // The same fields as above give the same word; only the letter after the driver name changes,
    // S for SAVE and T for Check.
    QTest::newRow("Check tests DRVCTRL") << "pushButton_check"
                                         << Fields{{"INTPOL", "1"}, {"DEDGE", "0"}, {"MRES", "0100"}}
                                         << "(VRX:Driver1T|516)\n";
    QTest::newRow("CHOPCONF SAVE") << "pushButton_chopper"
                                   << Fields{{"TBL", "10"},   {"CHM", "0"},   {"RNDTF", "0"}, {"HDEC", "00"},
                                             {"HEND", "0011"}, {"HSTRT", "100"}, {"TOFF", "0100"}}
                                   << "(VRX:Driver1S|590276)\n";
    // Not all fields are adjacent: 655360 is the register's mark, then SEIMIN adds 32768, SEDN
    // 24576, SEMAX 10 x 256 = 2560, SEUP 32 and SEMIN 2, together 715298. Bits 12, 7 and 4 stay 0.
    QTest::newRow("SMARTEN SAVE") << "pushButton_coolstep"
                                  << Fields{{"SEIMIN", "1"}, {"SEDN", "11"}, {"SEMAX", "1010"}, {"SEUP", "01"},
                                            {"SEMIN", "0010"}}
                                  << "(VRX:Driver1S|715298)\n";
    // 786432 is the register's mark, SGT 5 x 256 adds 1280 and CS adds 31, together 787743.
    QTest::newRow("SGCSCONF SAVE") << "pushButton_Stallguard"
                                   << Fields{{"SFILT", "0"}, {"SGT", "0000101"}, {"CS", "11111"}}
                                   << "(VRX:Driver1S|787743)\n";
    // SGT is its raw seven bits: 1000000 is -64, not converted.
    QTest::newRow("SGCSCONF SAVE, filter and lowest threshold")
        << "pushButton_Stallguard" << Fields{{"SFILT", "1"}, {"SGT", "1000000"}, {"CS", "10000"}}
        << "(VRX:Driver1S|868368)\n";
    // The twelve fields fill the lowest sixteen bits without a gap. Above them is the mark 917504,
    // and the fields add 59739, which gives 977243.
    QTest::newRow("DRVCONF SAVE") << "pushButton_driver"
                                  << Fields{{"SLPH", "11"},   {"SLPL", "10"},   {"SLP", "1"},      {"DIS_S2G", "0"},
                                            {"TS2G", "01"},   {"SDOFF", "0"},   {"VSENSE", "1"},   {"RDSEL", "01"},
                                            {"OTSENS", "1"},  {"SHRTSENS", "0"}, {"EN_PFD", "1"}, {"EN_S2VS", "1"}}
                                  << "(VRX:Driver1S|977243)\n";
}

// Kit-board mode: each section's word from its fields, sent once per click.
void TestMaschineDriverSettingTMC2590::registerWords()
{
    QFETCH(QString, button);
    QFETCH(Fields, fields);
    QFETCH(QString, line);
    // initFluidNC is not called, so the page stays in kit-board mode and its texts come out
    // through the writeMessage signal.
    MaschineDriverSettingTMC2590 page;
    page.setDriverName(QStringLiteral("Driver1"));
    fill(page, fields);
    // Comparing the whole list checks the count as well: a second emission for one click would
    // fail.
    QCOMPARE(click(page, qPrintable(button)), QStringList{line});
}

void TestMaschineDriverSettingTMC2590::badFieldSendsNothing_data()
{
    QTest::addColumn<bool>("fluidNC");
    QTest::addColumn<QString>("mres");
    // Each bad text runs in both modes, ten rows in all. The mode is part of the row name so that
    // a failure tells which one it was.
    for (const bool fluidNC : {false, true}) {
        const char* mode = fluidNC ? "FluidNC" : "kit board";
        QTest::addRow("%s, three characters", mode) << fluidNC << "100";
        QTest::addRow("%s, a blank inside", mode) << fluidNC << "01 0";
        QTest::addRow("%s, empty", mode) << fluidNC << "";
        // The length is right here, so only a check of the characters themselves can refuse it.
        QTest::addRow("%s, a 2", mode) << fluidNC << "0120";
        QTest::addRow("%s, five characters", mode) << fluidNC << "01000";
    }
}

// A DRVCTRL field that is no bit string of its width: SAVE and Check send nothing, in either
// mode; only the debug log shows the text with its empty word.
void TestMaschineDriverSettingTMC2590::badFieldSendsNothing()
{
    QFETCH(bool, fluidNC);
    QFETCH(QString, mres);
    // The recorder is created before the page, so it has the log lines of both clicks.
    LogRecorder log;
    Board board(Kind::FluidNC);
    if (fluidNC)
        QVERIFY(board.open(Endpoint::WebSocket));
    MaschineDriverSettingTMC2590 page;
    page.setDriverName(QStringLiteral("Driver1"));
    if (fluidNC) {
        page.initFluidNC(QStringLiteral("$axes/x/motor0/tmc_2590"), QStringLiteral("X"));
        // The reply to the query must be in before the bad text is filled in; arriving later, it
        // would overwrite MRES with valid bits and the clicks would send.
        QTRY_COMPARE_WITH_TIMEOUT(texts(page, drvctrl), boardDrvctrl, Timeout);
        // received() returns the lines since the previous call, so this also clears the query and
        // leaves the later check with only what the clicks caused.
        QCOMPARE(board.received(), QList<QByteArray>{"$axes/x/motor0/tmc_2590"});
    }
    fill(page, {{"INTPOL", "1"}, {"DEDGE", "0"}, {"MRES", mres}});
    QCOMPARE(click(page, "pushButton_DRVCTR"), QStringList());
    QCOMPARE(click(page, "pushButton_check"), QStringList());
    // The word between "|" and ")" is empty, which is how a refused field shows in the log. It is
    // logged in both modes, once per click.
    QCOMPARE(log.containing(QStringLiteral("(VRX:Driver1S|)")).size(), 1);
    QCOMPARE(log.containing(QStringLiteral("(VRX:Driver1T|)")).size(), 1);
    if (fluidNC)
        QCOMPARE(board.received(), QList<QByteArray>());
    // The refused text stays in its edit, so the user can correct it; the page neither clears nor
    // completes it.
    QCOMPARE(texts(page, drvctrl), (QStringList{"1", "0", mres}));
}

void TestMaschineDriverSettingTMC2590::showRegisters_data()
{
    QTest::addColumn<QString>("words");
    QTest::addColumn<QStringList>("drvctrlFields");
    QTest::addColumn<QStringList>("chopconfFields");
    QTest::addColumn<QStringList>("sgcsconfFields");
    // "x" stands for an edit that was not written. Seven entries match CHOPCONF and three match
    // SGCSCONF.
    const QStringList before = repeated(7, "x");
    const QStringList before3 = repeated(3, "x");
    // In these words the multiple of 131072 tells the register: 516 holds it 0 times, which is
    // DRVCTRL, 590276 four times, CHOPCONF, and 787743 six times, SGCSCONF. The row below swaps
    // the words and expects the same, so position does not matter.
    QTest::newRow("516|590276") << "516|590276" << boardDrvctrl << boardChopconf << before3;
    QTest::newRow("590276|516") << "590276|516" << boardDrvctrl << boardChopconf << before3;
    QTest::newRow("blanks around the words") << " 787743 | 516 " << boardDrvctrl << before
                                             << QStringList{"0", "0000101", "11111"};
    // An empty text reads as the number 0. Its high bits are 0, which selects DRVCTRL, so that
    // register is filled with zeros instead of being left alone.
    QTest::newRow("empty: DRVCTRL zeros") << "" << QStringList{"0", "0", "0000"} << before << before3;
    // "abc" reads as 0 and therefore selects DRVCTRL like 516 does. The words are applied from
    // left to right, so the zeros replace the fields of 516.
    QTest::newRow("a later word overwrites") << "516|abc" << QStringList{"0", "0", "0000"} << before
                                             << before3;
    // An older board's bit strings are no number in range.
    QTest::newRow("older board's read-back") << "00111101010101100111000000101011" << QStringList{"0", "0", "0000"}
                                             << before << before3;
}

// Each word fills the register its highest bits select; the other registers' edits stay.
void TestMaschineDriverSettingTMC2590::showRegisters()
{
    QFETCH(QString, words);
    QFETCH(QStringList, drvctrlFields);
    QFETCH(QStringList, chopconfFields);
    QFETCH(QStringList, sgcsconfFields);
    MaschineDriverSettingTMC2590 page;
    // Every edit starts with "x", a text that no register word can produce. An edit that still
    // shows it afterwards was not touched, which zeros could not prove.
    for (const QStringList* fields : {&drvctrl, &chopconf, &smarten, &sgcsconf, &drvconf})
        for (const QString& field : *fields)
            fill(page, {{field, QStringLiteral("x")}});
    page.setRegisters(words);
    QCOMPARE(texts(page, drvctrl), drvctrlFields);
    QCOMPARE(texts(page, chopconf), chopconfFields);
    QCOMPARE(texts(page, sgcsconf), sgcsconfFields);
    // No row holds a word for SMARTEN or DRVCONF, so these two groups must come through unchanged
    // each time.
    QCOMPARE(texts(page, smarten), repeated(5, "x"));
    QCOMPARE(texts(page, drvconf), repeated(12, "x"));
}

void TestMaschineDriverSettingTMC2590::statusWord_data()
{
    // The flags run from bit 11 for STST down to bit 4 for ST, and the load is the ten bits from
    // 14 up. 8390672 is 8388608 + 2048 + 16: bit 23 gives load 512, bit 11 is STST and bit 4 is
    // ST.
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("labels");
    //                                           STST     OLB   OLA   SHORTB SHORTA OTPW  OT    ST       load
    QTest::newRow("standstill, stall, load 512")
        << "8390672" << QStringList{"Error", "OK", "OK", "OK", "OK", "OK", "OK", "Error", "512"};
    // All 32 bits are set, so each flag shows "Error" and the ten load bits give their maximum,
    // 1023.
    QTest::newRow("every flag, load 1023")
        << "4294967295" << QStringList{"Error", "Error", "Error", "Error", "Error", "Error", "Error", "Error", "1023"};
    QTest::newRow("open load A, short B, overtemperature")
        << "17184" << QStringList{"OK", "OK", "Error", "Error", "OK", "OK", "Error", "OK", "1"};
    // A text that is no number in range reads as 0, which shows each flag as "OK" and load 0. The
    // row below gets there with 32 digits, far too large as a decimal number.
    QTest::newRow("no number") << "abc" << QStringList{"OK", "OK", "OK", "OK", "OK", "OK", "OK", "OK", "0"};
    QTest::newRow("older board's status")
        << "10000000000000001100100000000001" << QStringList{"OK", "OK", "OK", "OK", "OK", "OK", "OK", "OK", "0"};
}

void TestMaschineDriverSettingTMC2590::statusWord()
{
    QFETCH(QString, word);
    QFETCH(QStringList, labels);
    MaschineDriverSettingTMC2590 page;
    // "UNDEFINED" is the text before a status has come, so it differs from the "OK" that a word of
    // 0 produces.
    QCOMPARE(status(page), repeated(9, "UNDEFINED"));
    page.setStatus(word);
    QCOMPARE(status(page), labels);
}

// FluidNC mode on the simulated board: the section query fills every register, SAVE writes the
// register's path and then "$MI", Check sends "$MI" alone; nothing goes out as kit-board text.
void TestMaschineDriverSettingTMC2590::fluidNCQuerySaveAndCheck()
{
    Board board(Kind::FluidNC);
    QVERIFY(board.open(Endpoint::WebSocket));
    MaschineDriverSettingTMC2590 page;
    page.setDriverName(QStringLiteral("Driver1"));
    page.initFluidNC(QStringLiteral("$axes/x/motor0/tmc_2590"), QStringLiteral("X"));
    QTRY_COMPARE_WITH_TIMEOUT(texts(page, drvctrl), boardDrvctrl, Timeout);
    QCOMPARE(texts(page, chopconf), boardChopconf);
    // 655360 is the bare mark of SMARTEN, five times 131072, so its fields are all zero. They
    // still change from empty to bits, which shows that the word was read.
    QCOMPARE(texts(page, smarten), (QStringList{"0", "00", "0000", "00", "0000"}));
    QCOMPARE(texts(page, sgcsconf), (QStringList{"0", "0000101", "11111"}));
    QCOMPARE(texts(page, drvconf), (QStringList{"00", "00", "0", "0", "00", "0", "0", "01", "0", "0", "0", "0"}));
    QCOMPARE(board.received(), QList<QByteArray>{"$axes/x/motor0/tmc_2590"});

    // Only MRES changes; INTPOL and DEDGE keep what the query filled in. The new word is 512 + 8 =
    // 520.
    fill(page, {{"MRES", "1000"}});
    QCOMPARE(click(page, "pushButton_DRVCTR"), QStringList());
    QCOMPARE(board.received(), (QList<QByteArray>{"$axes/x/motor0/tmc_2590/DRVCTRL=520", "$MI"}));
    // Looks the value up in the simulated board, which shows that the path was accepted there and
    // not merely sent.
    QCOMPARE(board.sim.fluidNCBoard().value("axes/x/motor0/tmc_2590/DRVCTRL"), QByteArray("520"));
    // Nothing was edited in this register, yet SAVE writes it: the page does not compare with what
    // the board reported.
    QCOMPARE(click(page, "pushButton_chopper"), QStringList());
    QCOMPARE(board.received(), (QList<QByteArray>{"$axes/x/motor0/tmc_2590/CHOPCONF=590276", "$MI"}));
    QCOMPARE(click(page, "pushButton_check"), QStringList());
    QCOMPARE(board.received(), QList<QByteArray>{"$MI"});

    // Every call queries again.
    page.initFluidNC(QStringLiteral("$axes/x/motor0/tmc_2590"), QStringLiteral("X"));
    QCOMPARE(board.received(), QList<QByteArray>{"$axes/x/motor0/tmc_2590"});
}

void TestMaschineDriverSettingTMC2590::fluidNCQueryReply_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("DRVCTRL: 516") << QByteArray("516") << boardDrvctrl;
    // The whole rest of the line has to be a number. Text after the digits turns it into 0, which
    // again selects DRVCTRL and fills in zeros.
    QTest::newRow("DRVCTRL: 516 ok reads 0") << QByteArray("516 ok") << QStringList{"0", "0", "0000"};
    // An empty value leaves the DRVCTRL line out of the configuration, so the reply has nothing
    // for this register.
    QTest::newRow("no register line: unchanged") << QByteArray() << QStringList{"x", "x", "x"};
}

// The query's reply lines as the board prints them: the register's name and colon removed, the
// rest read as a decimal number or 0.
void TestMaschineDriverSettingTMC2590::fluidNCQueryReply()
{
    QFETCH(QByteArray, value);
    QFETCH(QStringList, fields);
    LogRecorder log;
    Board board(Kind::FluidNC);
    // The indentation is the nesting that the path axes/x/motor0/tmc_2590 follows. cs_pin keeps
    // the section from being empty when no DRVCTRL line is added.
    QList<QByteArray> configuration{"axes:", "  x:", "    motor0:", "      tmc_2590:", "        cs_pin: i2so.3"};
    if (!value.isEmpty())
        configuration << "        DRVCTRL: " + value;
    board.sim.fluidNCBoard().setConfiguration(configuration);
    QVERIFY(board.open(Endpoint::WebSocket));
    MaschineDriverSettingTMC2590 page;
    fill(page, {{"INTPOL", "x"}, {"DEDGE", "x"}, {"MRES", "x"}});
    page.initFluidNC(QStringLiteral("$axes/x/motor0/tmc_2590"), QStringLiteral("X"));
    QCOMPARE(board.received(), QList<QByteArray>{"$axes/x/motor0/tmc_2590"});
    // Waits for the log line and not for the edits, because in the row without a register line the
    // edits never change and there would be nothing to wait for.
    QTRY_VERIFY_WITH_TIMEOUT(!log.containing(QStringLiteral("MaschineDriverSettingTMC2590::setSettings")).isEmpty(),
                             Timeout);
    QCOMPARE(texts(page, drvctrl), fields);
}

void TestMaschineDriverSettingTMC2590::fluidNCDiagnostics_data()
{
    QTest::addColumn<QString>("axis");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("stall");
    QTest::newRow("X line on the X page") << "X" << "[MSG:INFO: X Axis Diag:8390672]" << "Error";
    QTest::newRow("X line on the Y page") << "Y" << "[MSG:INFO: X Axis Diag:8390672]" << "UNDEFINED";
    // The page takes the status from the text after "Diag:" only when there is one value; a
    // further colon makes the line invalid and the labels stay as they were.
    QTest::newRow("three parts") << "X" << "[MSG:INFO: X Axis Diag:1:2]" << "UNDEFINED";
    QTest::newRow("no Diag") << "X" << "[MSG:INFO: X Axis 8390672]" << "UNDEFINED";
    // The axis is compared with its case. The value 16 has the stall bit set, so an accepted line
    // would have shown "Error".
    QTest::newRow("lower-case axis") << "X" << "[MSG:INFO: x Axis Diag:16]" << "UNDEFINED";
}

// Only the page's own axis's "Diag:" lines of exactly two parts set the status.
void TestMaschineDriverSettingTMC2590::fluidNCDiagnostics()
{
    QFETCH(QString, axis);
    QFETCH(QString, line);
    QFETCH(QString, stall);
    MaschineDriverSettingTMC2590 page;
    // The path has the axis in lower case and the second argument has it in upper case, as in the
    // board's message. No board is opened: the line is handed straight to the page.
    page.initFluidNC(QStringLiteral("$axes/%1/motor0/tmc_2590").arg(axis.toLower()), axis);
    page.setFluidNCStatus(line);
    QCOMPARE(child<QLabel>(&page, "label_ST")->text(), stall);
}

// Each init repeats the query but the diagnostics stay connected once: one "$MI" line is read once.
void TestMaschineDriverSettingTMC2590::diagnosticsHandledOnceAfterRepeatedInit()
{
    Board board(Kind::FluidNC);
    QVERIFY(board.open(Endpoint::WebSocket));
    board.sim.fluidNCBoard().setDriverStatus('X', 8390672);
    MaschineDriverSettingTMC2590 page;
    for (int i = 0; i < 3; ++i)
        page.initFluidNC(QStringLiteral("$axes/x/motor0/tmc_2590"), QStringLiteral("X"));
    // One query per init, so repeating the call is meant to ask again. Reading the list also
    // clears it for the check of "$MI" below.
    QCOMPARE(board.received().size(), 3);
    // Check needs a valid DRVCTRL: the queries' replies fill it.
    QTRY_COMPARE_WITH_TIMEOUT(texts(page, drvctrl), boardDrvctrl, Timeout);
    // Created only now, after the queries, so that it counts the log lines caused by Check.
    LogRecorder log;
    QTest::mouseClick(child<QPushButton>(&page, "pushButton_check"), Qt::LeftButton);
    QCOMPARE(board.received(), QList<QByteArray>{"$MI"});
    QTRY_COMPARE_WITH_TIMEOUT(status(page),
                              (QStringList{"Error", "OK", "OK", "OK", "OK", "OK", "OK", "Error", "512"}), Timeout);
    // If each init added a connection, the one "$MI" answer would be handled three times. The
    // labels would look the same, so only the number of log lines can show it.
    QCOMPARE(log.containing(QStringLiteral("MaschineDriverSettingTMC2590::setFluidNCStatus")).size(), 1);
}

// The page in a real window after a read-back and a status (the screenshot goes to the temporary
// folder).
void TestMaschineDriverSettingTMC2590::pageInWindow()
{
    MaschineDriverSettingTMC2590 page;
    // The height comes from the page's own size hint, so the picture shows the form at the height
    // it asks for at this width.
    page.resize(807, page.sizeHint().height());
    // One word for each of the five registers, so that no edit is empty in the picture.
    page.setRegisters(QStringLiteral("516|590276|655360|787743|917520"));
    page.setStatus(QStringLiteral("8390672"));
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Heights are final only once the window is shown and laid out, so this comes after the wait.
    // The button must not be lower than the edit.
    QVERIFY(child(&page, "pushButton_DRVCTR")->height() >= child<QLineEdit>(&page, "lineEdit_MRES")->height());
    WorkPageFixture::screenshot(&page, "vantrell-driver-tmc2590.png");
}

TEST_MAIN_FUNCTION(startMaschineDriverSettingTMC2590)
{
    // A real window: the X display when there is one (CTest starts a server for each).
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // QApplication picks its platform plugin while it is constructed, so the variable above has to
    // be set before this line.
    QApplication app(argc, argv);
    TestMaschineDriverSettingTMC2590 test;
    // qExec returns the number of failed tests, so the exit code is 0 only when there were none.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_MaschineDriverSettingTMC2590.moc"
