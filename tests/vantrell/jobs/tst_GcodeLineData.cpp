/*
 * Checks how one line of G-code is split into words, expressions, comments and errors, and how
 * these are turned back into HTML or into text for the controller. A bracketed expression is moved
 * to a list and leaves an E word in its place, whose number is its index there; the HTML and the
 * evaluated text resolve that index, while the raw text keeps it. Most tests are tables: each row
 * builds a fresh line object, so no state passes from one row to the next.
 */
#include "vantrell/jobs/GcodeLineData.h"

#include <QTest>
#include "tests/support/TestMain.h"

// Words are compared as "letter|value" texts, which keeps the tables readable.
static QStringList wordTexts(const GcodeLineData& line)
{
    // The order of getWords() is kept, so the tables also fix the order of words. A word without a
    // value reads "X|".
    QStringList texts;
    for (const GcodeLineData::Word& w : line.getWords())
        texts.append(w.first + QLatin1Char('|') + w.second);
    return texts;
}

// Qt Test runs a slot once for each row of the slot with the same name plus _data. Names and
// column types are matched only at run time, so a mismatch still compiles.
class TestGcodeLineData : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void expressionIndexOutOfRange();
    void copiesAreIndependent();
    void html_data();
    void html();
    void rawSendText_data();
    void rawSendText();
    void sendLength_data();
    void sendLength();
    void toolChangeWord();
    void sendText_data();
    void sendText();
    void sendTextWithoutToolChange();
};

void TestGcodeLineData::parse_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("expressions");
    QTest::addColumn<QStringList>("comments");
    QTest::addColumn<QStringList>("errors");
    // Tells whether an E word is present, not whether the expression list has entries; the rows
    // with a commented expression and with an exponent show the difference.
    QTest::addColumn<bool>("hasExpression");
    QTest::addColumn<bool>("settingsLine");

    const QStringList none;
    // X keeps an empty value, and the E word after it names expression 0, which is why no missing
    // number is reported.
    QTest::newRow("expression as value")
        << "G0 X[10/2]" << QStringList{"G|0", "X|", "E|0"} << QStringList{"[10/2]"} << none << none
        << true << false;
    // With no E word behind it, the empty X is an error.
    QTest::newRow("lone letter at the end")
        << "G1 X" << QStringList{"G|1", "X|"} << none << none << QStringList{"X needs a number:"}
        << false << false;
    // The error doesn't drop the word, so an unsupported letter at the start of a line still
    // reaches the output.
    QTest::newRow("unsupported identifier kept")
        << "A5" << QStringList{"A|5"} << none << none << QStringList{"Unsupported Identifier:A"} << false << false;
    QTest::newRow("unsupported identifier before a word")
        << "a45 F500" << QStringList{"A|45", "F|500"} << none << none << QStringList{"Unsupported Identifier:A"}
        << false << false;
    QTest::newRow("program number")
        << "O1000 (part)" << QStringList{"O|1000"} << none << QStringList{"(part)"}
        << QStringList{"Unsupported Identifier:O"} << false << false;
    // Unlike A or O, the mark leaves only an error and no word, so nothing of it is sent.
    QTest::newRow("program mark is no word")
        << "%" << none << none << none << QStringList{"Unsupported Identifier:%"} << false << false;
    // Past the start of the line an unsupported letter begins no word: G takes "1A5" as its value,
    // and the error quotes that text.
    QTest::newRow("other letters stay in the value")
        << "G1 A5" << QStringList{"G|1A5"} << none << none << QStringList{"G needs a number:1A5"}
        << false << false;
    QTest::newRow("settings line")
        << "$H" << QStringList{"$|H"} << none << none << none << false << true;
    // Blanks survive inside a settings token, but letters are still put in upper case.
    QTest::newRow("settings token keeps its blanks")
        << "$J=G91 x10" << QStringList{"$|J=G91 X10"} << none << none << none << false << true;
    // The settings token moves ahead of G0, though it was written after it.
    QTest::newRow("word before settings")
        << "G0 $H" << QStringList{"$|H", "G|0"} << none << none
        << QStringList{"$ only Settings allowed"} << false << true;
    QTest::newRow("no blanks") << "G0X1Y2" << QStringList{"G|0", "X|1", "Y|2"} << none << none
                               << none << false << false;
    QTest::newRow("blank inside a word")
        << "G 0 x 1" << QStringList{"G|0", "X|1"} << none << none << none << false << false;
    // A value that is no number stays in the word as written, beside the error.
    QTest::newRow("two points")
        << "G1 X1.5.3" << QStringList{"G|1", "X|1.5.3"} << none << none
        << QStringList{"X needs a number:1.5.3"} << false << false;
    QTest::newRow("signs and points")
        << "G1 X-.5 Y+2 Z3." << QStringList{"G|1", "X|-.5", "Y|+2", "Z|3."} << none << none << none
        << false << false;
    // Groups that touch count as one expression with a single index.
    QTest::newRow("touching groups")
        << "G1 X[1][2]" << QStringList{"G|1", "X|", "E|0"} << QStringList{"[1][2]"} << none << none
        << true << false;
    // The outermost balanced group is taken whole, so the brackets inside it make no entries of
    // their own.
    QTest::newRow("nested groups")
        << "G1 X[[1,2][0]]" << QStringList{"G|1", "X|", "E|0"} << QStringList{"[[1,2][0]]"} << none
        << none << true << false;
    QTest::newRow("two expressions")
        << "G1 X[a] Y[b]" << QStringList{"G|1", "X|", "E|0", "Y|", "E|1"} << QStringList{"[a]", "[b]"}
        << none << none << true << false;
    // Without its closing bracket the text is no expression and stays in the value of X.
    QTest::newRow("unbalanced bracket")
        << "G1 X[1 Y2" << QStringList{"G|1", "X|[1", "Y|2"} << none << none
        << QStringList{"X needs a number:[1"} << false << false;
    // Only the balanced inner group is taken out; the outer bracket remains as the value of X.
    QTest::newRow("inner group of an unbalanced one")
        << "G1 X[[2] Y1" << QStringList{"G|1", "X|[", "E|0", "Y|1"} << QStringList{"[2]"} << none
        << none << true << false;
    // Expressions are replaced before comments are split off, so the comment holds "(E0)". As that
    // is no word, hasExpression stays false.
    QTest::newRow("expression in a comment")
        << "G1 ([a])" << QStringList{"G|1"} << QStringList{"[a]"} << QStringList{"(E0)"} << none
        << false << false;
    QTest::newRow("comment case kept")
        << "g1 (Move Up)" << QStringList{"G|1"} << none << QStringList{"(Move Up)"} << none << false
        << false;
    // An inner comment is taken out first, and the outer one is then stored without it: "(b)",
    // then "(ac)".
    QTest::newRow("nested comments")
        << "G1 (a(b)c) X1" << QStringList{"G|1", "X|1"} << none << QStringList{"(b)", "(ac)"} << none
        << false << false;
    QTest::newRow("comments left to right")
        << "(x)G1(y(z))" << QStringList{"G|1"} << none << QStringList{"(x)", "(z)", "(y)"} << none
        << false << false;
    // The parenthesis is taken first even inside a semicolon comment, which keeps the blank before
    // it: "; move ".
    QTest::newRow("semicolon comment")
        << "G1 X2 ; move (up)" << QStringList{"G|1", "X|2"} << none
        << QStringList{"(up)", "; move "} << none << false << false;
    // An unclosed parenthesis makes a comment of everything up to the end of the line, so letters
    // in it never become words.
    QTest::newRow("unclosed comment after a word")
        << "G1 X2 (unclosed" << QStringList{"G|1", "X|2"} << none << QStringList{"(unclosed"} << none << false
        << false;
    QTest::newRow("unclosed comment at the start")
        << "(X10 Y10" << none << none << QStringList{"(X10 Y10"} << none << false << false;
    QTest::newRow("unclosed comment with letters that are words")
        << "(open G0 X1" << none << none << QStringList{"(open G0 X1"} << none << false << false;
    // The closed inner comment is still split off first, and the rest of the line then goes to the
    // open one.
    QTest::newRow("unclosed comment around a closed one")
        << "G1 (a(b)c X1" << QStringList{"G|1"} << none << QStringList{"(b)", "(ac X1"} << none << false << false;
    // Here the semicolon is plain comment text; it must not swallow X1 after the closing
    // parenthesis.
    QTest::newRow("semicolon inside a closed comment")
        << "G1 (a ; b) X1" << QStringList{"G|1", "X|1"} << none << QStringList{"(a ; b)"} << none << false << false;
    // Whichever opens first, the semicolon or the unclosed parenthesis, takes the rest of the
    // line; the next row has the reverse order.
    QTest::newRow("semicolon before an unclosed comment")
        << "G1 ; a (b" << QStringList{"G|1"} << none << QStringList{"; a (b"} << none << false << false;
    QTest::newRow("unclosed comment, then a semicolon")
        << "G1 (a ; b" << QStringList{"G|1"} << none << QStringList{"(a ; b"} << none << false << false;
    QTest::newRow("blanks around the words")
        << "\tG1 X-1  Y2 " << QStringList{"G|1", "X|-1", "Y|2"} << none << none << none << false << false;
    QTest::newRow("stray closing parenthesis")
        << "G1 X2)" << QStringList{"G|1", "X|2)"} << none << none << QStringList{"X needs a number:2)"}
        << false << false;
    // An E0 written by hand is read like a placeholder, even though the expression list is empty.
    QTest::newRow("placeholder supplies the value before it")
        << "G1 XE0" << QStringList{"G|1", "X|", "E|0"} << none << none << none << true << false;
    // E begins a word of its own, so exponents don't exist here: "1e5" becomes X1 and E5.
    QTest::newRow("exponent splits into an E word")
        << "G1 X1e5" << QStringList{"G|1", "X|1", "E|5"} << none << none << none << true << false;
    QTest::newRow("line number") << "N10 G1 X1" << QStringList{"N|10", "G|1", "X|1"} << none << none
                                 << none << false << false;
    QTest::newRow("empty line") << "" << none << none << none << none << false << false;
    QTest::newRow("comment only")
        << "; just a note" << none << none << QStringList{"; just a note"} << none << false << false;
}

void TestGcodeLineData::parse()
{
    QFETCH(QString, line);
    const GcodeLineData data(line);
    // The original text is kept as given, with its case, blanks and comments.
    QCOMPARE(data.getText(), line);
    QTEST(wordTexts(data), "words");
    QStringList expressions;
    for (int i = 0; i < data.expressionCount(); ++i)
        expressions.append(data.getExpression(i));
    QTEST(expressions, "expressions");
    QTEST(data.getComments(), "comments");
    QTEST(data.getErrors(), "errors");
    QTEST(data.hasExpression(), "hasExpression");
    QTEST(data.isSettingsLine(), "settingsLine");
    // Parsing alone gives no tool tips; they come from setToolTips().
    QVERIFY(data.getToolTips().isEmpty());
}

void TestGcodeLineData::expressionIndexOutOfRange()
{
    const GcodeLineData data(QStringLiteral("G1 X[1] Y[2]"));
    QCOMPARE(data.getExpression(1), QStringLiteral("[2]"));
    // The list holds indexes 0 and 1; an index past the end or below zero gives an empty string.
    QCOMPARE(data.getExpression(2), QString());
    QCOMPARE(data.getExpression(-1), QString());
}

void TestGcodeLineData::copiesAreIndependent()
{
    GcodeLineData a(QStringLiteral("G1 X1 (c)"));
    const GcodeLineData b = a;
    // Set after the copy was made, so the tool tip must not show up in b, while the comment parsed
    // earlier is in both.
    a.setToolTips({QStringLiteral("sent")});
    QCOMPARE(a.getToolTips(), QStringList{"sent"});
    QVERIFY(b.getToolTips().isEmpty());
    QCOMPARE(b.getComments(), QStringList{"(c)"});
}

void TestGcodeLineData::html_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("html");
    // Each word or comment gets its own span, with a class chosen by kind and a blank before the
    // closing tag. Comments follow the words.
    QTest::newRow("every kind")
        << "G1 X10 N5 T2 (tool)"
        << "<span class=\"black\">G1 </span><span class=\"coordinate\">X10 </span>"
           "<span class=\"linenr\">N5 </span><span class=\"toolchange\">T2 </span>"
           "<span class=\"comment\">(tool) </span>";
    QTest::newRow("black and coordinate letters")
        << "G2 L1 M3 F100 S2 P1 Y1 Z2 I3 J4 K5 R6"
        << "<span class=\"black\">G2 </span><span class=\"black\">L1 </span>"
           "<span class=\"black\">M3 </span><span class=\"black\">F100 </span>"
           "<span class=\"black\">S2 </span><span class=\"black\">P1 </span>"
           "<span class=\"coordinate\">Y1 </span><span class=\"coordinate\">Z2 </span>"
           "<span class=\"coordinate\">I3 </span><span class=\"coordinate\">J4 </span>"
           "<span class=\"coordinate\">K5 </span><span class=\"coordinate\">R6 </span>";
    // The text of expression 0 replaces the E word, and &, < and > are escaped so that they can't
    // act as markup.
    QTest::newRow("expression shows its text, escaped")
        << "G0 X[a<b&&c]"
        << "<span class=\"black\">G0 </span><span class=\"coordinate\">X </span>"
           "<span class=\"black\">[a&lt;b&amp;&amp;c] </span>";
    QTest::newRow("comments escaped, in order")
        << "$H(<b>); a&b"
        << "<span class=\"linenr\">$H </span><span class=\"comment\">(&lt;b&gt;) </span>"
           "<span class=\"comment\">; a&amp;b </span>";
    // No expression belongs to this E word, so its own text is shown.
    QTest::newRow("E word without expression shows itself")
        << "G1 X1 E0.5" << "<span class=\"black\">G1 </span><span class=\"coordinate\">X1 </span>"
                           "<span class=\"black\">E0.5 </span>";
    QTest::newRow("unsupported word shown as an error")
        << "A90 G0" << "<span class=\"error\">A90 </span><span class=\"black\">G0 </span>";
    QTest::newRow("value escaped")
        << "G1 X<1" << "<span class=\"black\">G1 </span><span class=\"coordinate\">X&lt;1 </span>";
    QTest::newRow("empty") << "" << "";
}

void TestGcodeLineData::html()
{
    QFETCH(QString, line);
    QTEST(GcodeLineData(line).toHtml(), "html");
}

void TestGcodeLineData::rawSendText_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("raw");
    QTest::newRow("line number and comment dropped") << "N10 G1 X1 (cut)" << "G1X1";
    // Nothing is evaluated here: X has no value, so its letter stands directly before the
    // placeholder E0.
    QTest::newRow("placeholder kept") << "G1 X[2.5] F100" << "G1XE0F100";
    QTest::newRow("settings token first") << "G0 $H" << "$HG0";
    // The N belongs to the value of the $ word and isn't a line number, so it stays.
    QTest::newRow("settings token with N") << "$N0=G54" << "$N0=G54";
    QTest::newRow("upper case") << "g0 x1" << "G0X1";
    QTest::newRow("comment only") << "(nothing)" << "";
    QTest::newRow("line number only") << "N20" << "";
    QTest::newRow("unsupported word sent as written") << "A1G0" << "A1G0";
    QTest::newRow("unsupported word alone") << "A90" << "A90";
    QTest::newRow("unsupported word before a feed") << "A45 F500" << "A45F500";
    // B2 is sent as part of the value of X, "1B2", not as a word of its own.
    QTest::newRow("unsupported letter inside a word") << "G1 X1 B2" << "G1X1B2";
    QTest::newRow("program mark") << "%" << "";
    QTest::newRow("unclosed comment at the start") << "(X10 Y10" << "";
    QTest::newRow("unclosed comment with words") << "(open G0 X1" << "";
    QTest::newRow("blanks between words") << "G1 X12.345 Y67.890 F800" << "G1X12.345Y67.890F800";
}

void TestGcodeLineData::sendLength_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("length");
    QTest::newRow("words") << "G1 X1" << 4;
    // Counts what would be sent, not what was typed: "G1X1" is 4 characters.
    QTest::newRow("blanks and comments of both kinds") << "  G1   X1 (cut) ; a long note  " << 4;
    QTest::newRow("line number") << "N10 G1" << 2;
    // An expression counts with its source text, not with its placeholder or result: G1, X and
    // [1+2] make 2 + 1 + 5 = 8.
    QTest::newRow("expression counts its text") << "G1 X[1+2] (c)" << 8;
    QTest::newRow("settings token with its blanks") << "$J=G91 X10" << 10;
    QTest::newRow("unsupported word") << "A90" << 3;
    QTest::newRow("comment only") << "(only)" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestGcodeLineData::sendLength()
{
    QFETCH(QString, line);
    QTEST(GcodeLineData(line).sendLength(), "length");
}

void TestGcodeLineData::rawSendText()
{
    QFETCH(QString, line);
    QTEST(GcodeLineData(line).toRawSendText(), "raw");
}

void TestGcodeLineData::toolChangeWord()
{
    const GcodeLineData line(QStringLiteral("T2 M06 M6"));
    // Gives the index of the first tool change in the word list; T2 is word 0, and M06 counts the
    // same as M6.
    QCOMPARE(line.toolChangeWord(), 1);
    // Only the word at the given index is left out, so the second M6 remains.
    QCOMPARE(line.toRawSendText(line.toolChangeWord()), QStringLiteral("T2M6"));
    QVERIFY(line.hasWord(QStringLiteral("M"), QStringLiteral("06")));
    // hasWord() compares the value as text, so "006" doesn't match "06".
    QVERIFY(!line.hasWord(QStringLiteral("M"), QStringLiteral("006")));
    QString tool;
    QVERIFY(line.findWord(QLatin1Char('T'), &tool));
    QCOMPARE(tool, QStringLiteral("2"));
    // M60 only starts like M6 and must not count; -1 means that there is no tool change.
    QCOMPARE(GcodeLineData(QStringLiteral("M60 X1")).toolChangeWord(), -1);
    QVERIFY(!GcodeLineData(QStringLiteral("G1 X1")).findWord(QLatin1Char('T')));
}

void TestGcodeLineData::sendText_data()
{
    // The evaluator gives the text between the brackets; "[none]" gives nothing and "[stop]" is
    // broken off. "asked" lists the expressions evaluated, in order.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("failed");
    QTest::addColumn<QStringList>("asked");
    QTest::newRow("value of a letter") << "G1 X[2.5] Y1" << "G1X2.5Y1" << "" << QStringList{"[2.5]"};
    QTest::newRow("two expressions") << "G1 X[1] Y[2]" << "G1X1Y2" << "" << QStringList{"[1]", "[2]"};
    // As in the raw text, the line number isn't sent.
    QTest::newRow("line number dropped") << "N5 G1 X[1]" << "G1X1" << "" << QStringList{"[1]"};
    // X can't go without a number, so the line fails at its first expression: nothing is sent and
    // [2] is never evaluated.
    QTest::newRow("no value for a letter")
        << "G1 X[none] Y[2]" << "" << "[none]" << QStringList{"[none]"};
    // No letter waits for this value, so an empty result is allowed and the rest of the line is
    // sent.
    QTest::newRow("standalone script without value")
        << "[none] G4 P0" << "G4P0" << "" << QStringList{"[none]"};
    // Breaking off fails the line even where no value is needed, and the evaluation ends there.
    QTest::newRow("broken off") << "[stop] G4 P[1]" << "" << "[stop]" << QStringList{"[stop]"};
    // There is no expression 5, so the line fails with the E word itself as the reason, and the
    // evaluator isn't called.
    QTest::newRow("E word naming no expression") << "G1 X1E5" << "" << "E5" << QStringList();
    QTest::newRow("no expressions") << "G1 X1" << "G1X1" << "" << QStringList();
}

void TestGcodeLineData::sendText()
{
    QFETCH(QString, line);
    QStringList asked;
    const GcodeLineData::Evaluator evaluate = [&asked](const QString& expression, bool* ok) {
        asked.append(expression);
        *ok = expression != QLatin1String("[stop]");
        // Cuts off the two brackets: "[2.5]" has 5 characters, and the 3 from position 1 are
        // "2.5".
        const QString inner = expression.mid(1, expression.size() - 2);
        // Both special cases return an empty string; only the ok flag tells a script without a
        // value from one that was broken off.
        return inner == QLatin1String("none") || !*ok ? QString() : inner;
    };
    // Stays empty when the line succeeds, which is what the rows with an empty "failed" column
    // check.
    QString failed;
    QTEST(GcodeLineData(line).toSendText(evaluate, &failed), "sent");
    QTEST(failed, "failed");
    QTEST(asked, "asked");
}

void TestGcodeLineData::sendTextWithoutToolChange()
{
    const GcodeLineData change(QStringLiteral("T2 M6 X[3]"));
    const GcodeLineData::Evaluator evaluate = [](const QString&, bool* ok) {
        *ok = true;
        return QStringLiteral("3");
    };
    // Word 1, the M6, is left out while X still gets its evaluated value. The place for the failed
    // expression may be null.
    QCOMPARE(change.toSendText(evaluate, nullptr, change.toolChangeWord()), QStringLiteral("T2X3"));
}

TEST_GUILESS_MAIN(TestGcodeLineData)
#include "tst_GcodeLineData.moc"
