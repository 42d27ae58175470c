/*
 * Feeds single program lines to GcodeWordParser and pins what a record answers for them: the first
 * word as command, one number per letter, the motion and the unit. Most of it is table driven, and
 * a fresh record is built from the line for each row, so rows share no state and can be added or
 * reordered. The letter map keeps a single value per letter, while the unit reader also sees words
 * that a later one replaced, which is why the two are tested apart.
 */
#include "vantrell/view3d/GcodeWordParser.h"

#include <QTest>
#include "tests/support/TestMain.h"

// Words are compared as "key|value" texts in key order, which keeps the tables readable.
static QStringList wordTexts(const QMap<QString, float>& words)
{
    QStringList texts;
    // A map iterates in ascending key order, so the expected lists must be sorted by letter, not
    // by their place in the line. Seven digits hide float rounding: -0.1f widened to double is
    // about -0.1000000015 and still prints as -0.1.
    for (auto it = words.cbegin(); it != words.cend(); ++it)
        texts.append(it.key() + QLatin1Char('|') + QString::number(double(it.value()), 'g', 7));
    return texts;
}

// Qt Test runs a slot once per row of the _data slot with its name. QFETCH looks the columns up by
// text at run time, so a renamed column must change in both places.
class TestGcodeWordParser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void lineKeptUnchanged();
    void emptyRecord();
    void manyLettersAndCopies();
    void motion_data();
    void motion();
    void unitWord_data();
    void unitWord();
};

void TestGcodeWordParser::parse_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("words");

    QTest::newRow("lower case, no blanks") << "g1x10.5y-3" << "G1" << QStringList{"G|1", "X|10.5", "Y|-3"};
    QTest::newRow("trailing blank ignored by the number") << "G0 Z15 " << "G0" << QStringList{"G|0", "Z|15"};
    // The command keeps a blank at the line's end when no further word follows, although the
    // number still reads 0.
    QTest::newRow("lone word keeps its blank") << "G0 " << "G0 " << QStringList{"G|0"};
    QTest::newRow("only the last of several blanks stays") << "G0   " << "G0 " << QStringList{"G|0"};
    // A does not start a word here, so it joins the text of X, which is then no number and reads 0
    // instead of 1.
    QTest::newRow("other letters stay in the word") << "G1 X1 A5" << "G1" << QStringList{"G|1", "X|0"};
    QTest::newRow("comment after the first word") << "G0 X1 (safe)" << "G0" << QStringList{"G|0", "X|1"};
    // A bracket that opens the line becomes the first word and thus the command, under the key "("
    // and with the value 0.
    QTest::newRow("comment before the first word")
        << "(ABC)G0" << "(ABC)" << QStringList{"(|0", "G|0"};
    QTest::newRow("later G word wins, command is the first")
        << "G90 G1 X5" << "G90" << QStringList{"G|1", "X|5"};
    QTest::newRow("line number") << "N10 G1 X1" << "N10" << QStringList{"G|1", "N|10", "X|1"};
    QTest::newRow("arc") << "G2 X10 Y0 I5 J0 (arc)" << "G2"
                         << QStringList{"G|2", "I|5", "J|0", "X|10", "Y|0"};
    QTest::newRow("spindle") << "M3 S10000" << "M3" << QStringList{"M|3", "S|10000"};
    QTest::newRow("blanks inside a word") << "G 0 X 1 0" << "G0" << QStringList{"G|0", "X|10"};
    QTest::newRow("normalised form") << "G1 X 12.5Y 30Z -0.1" << "G1"
                                     << QStringList{"G|1", "X|12.5", "Y|30", "Z|-0.1"};
    QTest::newRow("signs and points") << "G1 X.5 Y-.25 Z+3." << "G1"
                                      << QStringList{"G|1", "X|0.5", "Y|-0.25", "Z|3"};
    // Not the same as an empty record: one blank remains as the command and as a key.
    QTest::newRow("blanks only") << "   " << " " << QStringList{" |0"};
    QTest::newRow("carriage return on the last word") << "G0 X1\r" << "G0" << QStringList{"G|0", "X|1"};
    QTest::newRow("lone letter") << "G1 X" << "G1" << QStringList{"G|1", "X|0"};
    QTest::newRow("exponent") << "G1 X1E2" << "G1" << QStringList{"G|1", "X|100"};
    // The largest float is about 3.4e38, so 1E39 does not fit; it reads 0 rather than infinity,
    // with either sign.
    QTest::newRow("beyond the float range reads 0") << "G1 X1E39 Y-1E39" << "G1"
                                                   << QStringList{"G|1", "X|0", "Y|0"};
    QTest::newRow("more digits than exact") << "G1 X123456789012345678" << "G1"
                                            << QStringList{"G|1", "X|1.234568e+17"};
    QTest::newRow("two points") << "G1 X1.5.3" << "G1" << QStringList{"G|1", "X|0"};
    QTest::newRow("semicolon comment") << "G21 ; Set units to mm" << "G21" << QStringList{"G|21"};
    QTest::newRow("semicolon comment line") << "; Type: Pocket" << "" << QStringList{};
    // Upper-casing turns ß into SS, one character longer. In "SS5" the first S is the command, and
    // the second replaces its value with 5.
    QTest::newRow("full upper-casing") << "ß5" << "S" << QStringList{"S|5"};
    // U+0159 upper-cases to U+0158, whose low byte is X.
    QTest::newRow("low byte decides what starts a word")
        << QString::fromUtf8("G1ř5") << "G1" << QStringList{"G|1", QString::fromUtf8("Ř|5")};
}

void TestGcodeWordParser::parse()
{
    QFETCH(QString, line);
    QFETCH(QString, command);
    QFETCH(QStringList, words);
    const GcodeWordParser record(line);
    QCOMPARE(record.getCommand(), command);
    const QMap<QString, float> map = record.getWords();
    QCOMPARE(wordTexts(map), words);
    // The quick readers give the map's answers.
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        QVERIFY(record.contains(it.key().at(0)));
        QCOMPARE(record.value(it.key().at(0)), it.value());
    }
    // A missing letter reads 0, the same as "X0" or an unreadable number, so only contains() tells
    // them apart.
    if (!map.contains(QStringLiteral("Q"))) {
        QVERIFY(!record.contains(QLatin1Char('Q')));
        QCOMPARE(record.value(QLatin1Char('Q')), 0.0f);
    }
}

void TestGcodeWordParser::lineKeptUnchanged()
{
    const QString text = QStringLiteral("g1 x5 (Kommentar)");
    QCOMPARE(GcodeWordParser(text).getLine(), text);
}

void TestGcodeWordParser::emptyRecord()
{
    // The default record must have a null line, which is stricter than an empty one.
    const GcodeWordParser record;
    QVERIFY(record.getWords().isEmpty());
    QVERIFY(record.getCommand().isEmpty());
    QVERIFY(record.getLine().isNull());
    QCOMPARE(record.motion(), GcodeWordParser::NoMotion);
}

void TestGcodeWordParser::manyLettersAndCopies()
{
    // More keys than the record keeps inline, one of them repeated after the inline ones.
    GcodeWordParser record(QStringLiteral("G1 X1 Y2 Z3 I4 J5 K6 F7 S8 K9"));
    // Nine letters from ten words: K6 gives way to K9, and the expected list holds K once.
    const QStringList words{"F|7", "G|1", "I|4", "J|5", "K|9", "S|8", "X|1", "Y|2", "Z|3"};
    QCOMPARE(wordTexts(record.getWords()), words);
    QCOMPARE(record.value(QLatin1Char('K')), 9.0f);
    GcodeWordParser copy = record;
    // Assigning over the source after the copy shows that the copy holds its own words and line;
    // shared storage would now answer with G0.
    record = GcodeWordParser(QStringLiteral("G0"));
    QCOMPARE(wordTexts(copy.getWords()), words);
    QCOMPARE(copy.getLine(), QStringLiteral("G1 X1 Y2 Z3 I4 J5 K6 F7 S8 K9"));
    QCOMPARE(wordTexts(record.getWords()), QStringList{"G|0"});
}

void TestGcodeWordParser::motion_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("motion");
    QTest::newRow("G0") << "G0 X1" << int(GcodeWordParser::Rapid);
    QTest::newRow("G01") << "G01 X1" << int(GcodeWordParser::Feed);
    // The code is cut, not rounded: 1.5 counts as 1, a feed move.
    QTest::newRow("integer part") << "G1.5 X1" << int(GcodeWordParser::Feed);
    QTest::newRow("G2") << "G2 X1 I1" << int(GcodeWordParser::ArcClockwise);
    QTest::newRow("G03") << "G03 X1 I1" << int(GcodeWordParser::ArcCounterClockwise);
    QTest::newRow("other code") << "G38.2 Z-5" << int(GcodeWordParser::NoMotion);
    QTest::newRow("no G word") << "X5 Y5" << int(GcodeWordParser::NoMotion);
    // G90 replaces G1 as the G value, so the line has no motion even though a G1 stands in it.
    QTest::newRow("the last G word counts") << "G1 G90" << int(GcodeWordParser::NoMotion);
}

void TestGcodeWordParser::motion()
{
    QFETCH(QString, line);
    QFETCH(int, motion);
    QCOMPARE(int(GcodeWordParser(line).motion()), motion);
}

void TestGcodeWordParser::unitWord_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("unit");
    QTest::newRow("inches") << "G20" << 20;
    QTest::newRow("millimetres") << "G21" << 21;
    // The map would hold only G54 for this line, so unitWord() cannot take its answer from there.
    QTest::newRow("hidden by a later G word") << "G17 G20 G90 G94 G54" << 20;
    QTest::newRow("the later unit counts") << "G20 G21 G90" << 21;
    // The number 20 alone is not enough; it has to belong to a G word. A line without a unit gives
    // 0.
    QTest::newRow("none") << "G1 X20" << 0;
    QTest::newRow("in a comment") << "G0 (G20)" << 0;
}

void TestGcodeWordParser::unitWord()
{
    QFETCH(QString, line);
    QFETCH(int, unit);
    QCOMPARE(GcodeWordParser(line).unitWord(), unit);
}

TEST_APPLESS_MAIN(TestGcodeWordParser)
#include "tst_GcodeWordParser.moc"
