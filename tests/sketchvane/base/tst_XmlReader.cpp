// The project file's XML reader on hand-written texts: the tokens it gives for well-formed XML
// of every kind a project file may hold, the texts it refuses, any bytes where a part of the text
// ends (parts stay short, tokens and lines as one parser reading the whole gives them), nesting
// far beyond the stack, and the attribute reader that takes numbers and colours straight from
// the text.
#include "sketchvane/base/ElementIn.h"
#include "sketchvane/base/GuiBreath.h"
#include "sketchvane/base/XmlReader.h"
#include "tests/support/TimeFactor.h"

#include <QColor>
#include <QElapsedTimer>
#include <QtTest>
#include "tests/support/TestMain.h"
#include <atomic>
#include <memory>
#include <thread>

// Lets the test table hold an XmlLimit: addColumn and QFETCH in endlessTextIsRefusedEarly go
// through QVariant, which needs the type declared. It stands at global scope, outside the unnamed
// namespace, as the macro requires.
Q_DECLARE_METATYPE(XmlLimit)

namespace {

// Every token of the text on a line of its own: "<name a=value ...>", "</name>", "text:...",
// "cdata:...", then "end" or "invalid".
QString tokensOf(XmlReader& reader)
{
    // The loop ends only at EndDocument or Invalid, so a reader has to reach one of the two. An
    // empty element gives a start and an end, so "<b/>" becomes "<b>|</b>". With no token before
    // the end the result is "|end" or "|invalid", so it is not empty even for an empty text;
    // refusedTexts relies on that.
    QStringList lines;
    for (;;) {
        switch (reader.readNext()) {
        case XmlReader::Token::StartElement: {
            QString line = QLatin1Char('<') + reader.name();
            // The attribute carries its value as the text has it; valueOf gives the readable form,
            // with references resolved and blanks made spaces.
            for (const XmlAttribute& attribute : reader.attributes())
                line += QLatin1Char(' ') + attribute.name + QLatin1Char('=') + XmlReader::valueOf(attribute);
            lines << line + QLatin1Char('>');
            break;
        }
        case XmlReader::Token::EndElement:
            lines << QStringLiteral("</") + reader.name() + QLatin1Char('>');
            break;
        case XmlReader::Token::Characters:
            lines << QStringLiteral("text:") + reader.text();
            break;
        case XmlReader::Token::CData:
            lines << QStringLiteral("cdata:") + reader.text();
            break;
        case XmlReader::Token::EndDocument:
            return lines.join(QLatin1Char('|')) + QStringLiteral("|end");
        case XmlReader::Token::Invalid:
            return lines.join(QLatin1Char('|')) + QStringLiteral("|invalid");
        }
    }
}

QString tokensOf(const QByteArray& text)
{
    // With neither limits nor a part size given, this reader uses the defaults for both.
    XmlReader reader(text);
    return tokensOf(reader);
}

// Readers of one text, which must read it alike: whole, in parts of the usual size; cut before
// every tag where it may be cut, each part parsed on its own; the same handed over in pieces of
// three bytes, so that tags, comments and values also stand across the pieces.
std::vector<std::unique_ptr<XmlReader>> readersOf(const QByteArray& text, int maxDepth = 0)
{
    std::vector<std::unique_ptr<XmlReader>> readers;
    readers.push_back(std::make_unique<XmlReader>(text, XmlLimits{maxDepth}));
    readers.push_back(std::make_unique<XmlReader>(text, XmlLimits{maxDepth}, 1));
    // The source owns a copy of the text and its own position, so it depends on nothing of this
    // function once the readers are returned. Past the end of the text mid() gives an empty array,
    // and an empty piece is what tells the reader that the text is over.
    readers.push_back(std::make_unique<XmlReader>(
        [text, at = 0]() mutable {
            const QByteArray piece = text.mid(at, 3);
            at += 3;
            return piece;
        },
        XmlLimits{maxDepth}, 1));
    return readers;
}

} // namespace

// Most tests here give one text to several readers that differ in part size or in how the text
// arrives, and want the same tokens, lines and errors from them. A new case therefore usually
// needs only a row in a _data slot. The expected strings are in the form that tokensOf writes, and
// lines count from 1, with 0 for a text without a fault.
class TestXmlReader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wellFormedTexts_data();
    void wellFormedTexts();
    void refusedTexts_data();
    void refusedTexts();
    void errorLineAfterManyParts();
    void anyBytesAtAPartEnd_data();
    void anyBytesAtAPartEnd();
    void nestingFarBeyondTheStack();
    void nestingLimit_data();
    void nestingLimit();
    void textLongerThanASlice();
    void constructsOfManyMegabytes_data();
    void constructsOfManyMegabytes();
    void longTextComesInPieces_data();
    void longTextComesInPieces();
    void limitsRefuseWhereTheyAreExceeded_data();
    void limitsRefuseWhereTheyAreExceeded();
    void endlessTextIsRefusedEarly_data();
    void endlessTextIsRefusedEarly();
    void attributesOutliveTheReader();
    void skipAndNextChildWalkTheTree();
    void textJoinedFromItsPieces();
    void attributesFromTheText_data();
    void attributesFromTheText();
    void turnsComeWhileTheTextIsBehind();
};

void TestXmlReader::wellFormedTexts_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("tokens");
    // The line ends and indents between the elements do not show up as text tokens, and the
    // document type gives no token at all.
    QTest::newRow("project layout") << QByteArray("<!DOCTYPE VantrellDrawFile>\n<VantrellDrawFile>\n <INFO Version=\"1.0\" "
                                                  "Name=\"\"/>\n <CAD max_node_nr=\"7\">\n  <StrukturGraph nr=\"3\"/>\n </CAD>\n"
                                                  "</VantrellDrawFile>\n")
                                    << "<VantrellDrawFile>|<INFO Version=1.0 Name=>|</INFO>|<CAD max_node_nr=7>|"
                                       "<StrukturGraph nr=3>|</StrukturGraph>|</CAD>|</VantrellDrawFile>|end";
    QTest::newRow("declaration, comments, instructions, byte order mark")
        << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- a - comment -->\n"
                      "<!DOCTYPE a>\n<a><?pi data?><!----></a>\n<!-- after -->\n")
        << "<a>|</a>|end";
    // Blanks written out in a value become spaces, with "\r\n" as a single one, so n reads "1 2 3
    // 4". Blanks given as references stay what they are, so k keeps its line feed and tab. The
    // references in c cover characters of one, two and four bytes in UTF-8.
    QTest::newRow("references and blanks in attributes")
        << QByteArray("<a v='&lt;&amp;&gt;&quot;&apos;' c=\"&#65;&#x42;&#xe4;&#x1F600;\" n=\"1\n2\t3\r\n4\" k=\"1&#10;2&#9;3\"/>")
        << QString::fromUtf8("<a v=<&>\"' c=AB\xC3\xA4\xF0\x9F\x98\x80 n=1 2 3 4 k=1\n2\t3>|</a>|end");
    // In text "\r\n" becomes "\n". A CDATA section is a token of its own, so the text around it
    // comes as two tokens. "]]&gt;" is allowed because the greater-than is a reference; the same
    // characters written out are refused, as a row of refusedTexts_data shows.
    QTest::newRow("text, line ends and CDATA")
        << QByteArray("<a>x &amp; y\r\nz<![CDATA[<&]]>]]&gt;<b/>\xC3\xA4</a>")
        << QString::fromUtf8("<a>|text:x & y\nz|cdata:<&|text:]]>|<b>|</b>|text:\xC3\xA4|</a>|end");
    QTest::newRow("blanks inside tags") << QByteArray("<a\n  x = \"1\"\n>\n</a >") << "<a x=1>|</a>|end";
    // Each "<" or ">" inside a comment, a value, CDATA or an instruction looks like a place
    // between tags but is none. The first "-->" ends the comment, so the " -->" after it is text.
    // A reader that cut the text at one of these places would give other tokens.
    QTest::newRow("tags inside comments, CDATA, values and instructions")
        << QByteArray("<r><a v=\"x>y/>\" w='\"/>'><!-- <b> --> --><![CDATA[</a><c>]]><?p <d/> ?></a>"
                      "<e v='>/r>'/><!----><f/></r>")
        << "<r>|<a v=x>y/> w=\"/>>|text: -->|cdata:</a><c>|</a>|<e v=>/r>>|</e>|<f>|</f>|</r>|end";
    QTest::newRow("nested, text at every depth")
        << QByteArray("<r>1<a>2<b>3<c/>4</b>5</a>6</r>")
        << "<r>|text:1|<a>|text:2|<b>|text:3|<c>|</c>|text:4|</b>|text:5|</a>|text:6|</r>|end";
    QTest::newRow("document type of a name only") << QByteArray("<!DOCTYPE r>\n<r>\n <a/>\n <b>x</b>\n</r>")
                                                   << "<r>|<a>|</a>|<b>|text:x|</b>|</r>|end";
    // The encoding name in small letters still means UTF-8: the two bytes C3 A4 give one
    // character.
    QTest::newRow("declared in other letters")
        << QByteArray("<?xml version='1.0' encoding='utf-8'?><r><a/>\xC3\xA4</r>")
        << QString::fromUtf8("<r>|<a>|</a>|text:\xC3\xA4|</r>|end");
    QTest::newRow("what plain tags do not hold, within the elements")
        << QByteArray("<r>\n<a v=\"&amp;x\" w='a\"b' t=\"1\t2\"/>\n<b n=\"\xC3\xA4\"/>\n<c/><!-- x --><d>y</d>\n</r>")
        << QString::fromUtf8("<r>|<a v=&x w=a\"b t=1 2>|</a>|<b n=\xC3\xA4>|</b>|<c>|</c>|<d>|text:y|</d>|</r>|end");
    // A part of plain tags but for one reference: where the text is cut before every tag, the
    // part of that tag alone is one the fast path would take, were it blind to the reference.
    QTest::newRow("a reference in a value among plain tags")
        << QByteArray("<r>\n<a v=\"1\"/>\n<b v=\"x&amp;y\" w=\"&amp;\"/>\n<c/>\n</r>")
        << "<r>|<a v=1>|</a>|<b v=x&y w=&>|</b>|<c>|</c>|</r>|end";
    // An end tag of its own, quotes of both kinds, blanks around "=" and before ">", an empty
    // value, a greater-than in a value, and a name with colon, hyphen, point, digit and
    // underscore.
    QTest::newRow("plain tags of every form") << QByteArray("<r><a></a>\n<b\tc = 'x>' d=\"\" ></b >\n<e:f-g.h_1/></r>")
                                              << "<r>|<a>|</a>|<b c=x> d=>|</b>|<e:f-g.h_1>|</e:f-g.h_1>|</r>|end";
    // Here the single byte E4 is a whole character. In UTF-8 it would begin a longer sequence and
    // the text would be refused, so the declared encoding has to hold for all of the text, also
    // when small parts are asked for.
    QTest::newRow("other encoding declared")
        << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><a/>\xE4<b/></r>")
        << QString::fromUtf8("<r>|<a>|</a>|text:\xC3\xA4|<b>|</b>|</r>|end");
}

void TestXmlReader::wellFormedTexts()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, tokens);
    for (const auto& reader : readersOf(text))
        QCOMPARE(tokensOf(*reader), tokens);
}

void TestXmlReader::refusedTexts_data()
{
    QTest::addColumn<QByteArray>("text");
    // The line where the fault is reported, from 1, which is not in every row the line where the
    // broken construct begins.
    QTest::addColumn<int>("line");
    QTest::newRow("empty") << QByteArray() << 1;
    QTest::newRow("only blanks and a comment") << QByteArray("\n<!-- x -->\n") << 3;
    QTest::newRow("end tag of another element") << QByteArray("<a>\n<b></a></b>") << 2;
    QTest::newRow("root not ended") << QByteArray("<a><b/>") << 1;
    QTest::newRow("second root") << QByteArray("<a/>\n<b/>") << 2;
    QTest::newRow("text outside the root") << QByteArray("<a/>x") << 1;
    QTest::newRow("control character in text") << QByteArray("<a>\x01</a>") << 1;
    QTest::newRow("control character in a value") << QByteArray("<a b=\"\x1f\"/>") << 1;
    QTest::newRow("unknown entity") << QByteArray("<a>&nbsp;</a>") << 1;
    QTest::newRow("reference to no character") << QByteArray("<a b=\"&#0;\"/>") << 1;
    QTest::newRow("reference beyond Unicode") << QByteArray("<a b=\"&#x110000;\"/>") << 1;
    QTest::newRow("reference without its end") << QByteArray("<a>&amp</a>") << 1;
    QTest::newRow("attribute given twice") << QByteArray("<a b=\"1\" b=\"2\"/>") << 1;
    QTest::newRow("attributes not apart") << QByteArray("<a b=\"1\"c=\"2\"/>") << 1;
    QTest::newRow("value without quotes") << QByteArray("<a b=1/>") << 1;
    QTest::newRow("attribute without value") << QByteArray("<a b/>") << 1;
    QTest::newRow("less-than in a value") << QByteArray("<a b=\"<\"/>") << 1;
    QTest::newRow("value not ended") << QByteArray("<a b=\"1/>") << 1;
    QTest::newRow("tag not ended") << QByteArray("<a b=\"1\"") << 1;
    QTest::newRow("name not ASCII") << QByteArray("<\xC3\xA4/>") << 1;
    QTest::newRow("name begins with a digit") << QByteArray("<1a/>") << 1;
    QTest::newRow("CDATA end in text") << QByteArray("<a>]]></a>") << 1;
    QTest::newRow("CDATA outside the root") << QByteArray("<![CDATA[x]]><a/>") << 1;
    QTest::newRow("CDATA not ended") << QByteArray("<a><![CDATA[x</a>") << 1;
    QTest::newRow("double hyphen in a comment") << QByteArray("<a><!-- x -- y --></a>") << 1;
    // A document type may give a name only. With declarations refused, no entity beyond the
    // built-in ones can be defined.
    QTest::newRow("document type with declarations")
        << QByteArray("<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>") << 1;
    QTest::newRow("document type inside the root") << QByteArray("<a><!DOCTYPE a></a>") << 1;
    // Declarations outside the text are never read: a reference to an entity they would declare
    // would vanish from a value without a word.
    QTest::newRow("document type with a system id, a reference in a value")
        << QByteArray("<!DOCTYPE r SYSTEM \"x.dtd\">\n<r x2=\"1&e;0\"/>") << 1;
    QTest::newRow("document type with a system id holding a greater-than")
        << QByteArray("<!-- x -->\n<!DOCTYPE a SYSTEM \"x>y.dtd\">\n<a/>") << 2;
    QTest::newRow("document type with a public id")
        << QByteArray("<!DOCTYPE r PUBLIC \"-//x//y\" \"r.dtd\"><r><a x2=\"1&e;0\"/></r>") << 1;
    QTest::newRow("other markup") << QByteArray("<a><!ELEMENT a ANY></a>") << 1;
    QTest::newRow("instruction not ended") << QByteArray("<?xml version=\"1.0\"<a/>") << 1;
    QTest::newRow("end tag of another element, lines on")
        << QByteArray("<a>\n<b/>\r\n<b/>\r<c>\n</b>\n</a>") << 5;
    QTest::newRow("reference cut short before a tag") << QByteArray("<r>\n<a>&amp</a>\n</r>") << 2;
    QTest::newRow("tag cut short before a tag") << QByteArray("<r>\n<a><b\n</a>\n</r>") << 3;
    // Here, unlike the row before, the line is the one where the comment begins, not the end of
    // the text where its missing end is found. The unended instruction in the next row follows the
    // same rule.
    QTest::newRow("comment not ended before tags") << QByteArray("<r><a/>\n<!-- x <b/>\n</r>") << 2;
    QTest::newRow("instruction not ended before tags") << QByteArray("<r><a/>\n<?p x <b/>\n</r>") << 2;
    QTest::newRow("a second root after tags") << QByteArray("<r><a/></r>\n<r><a/></r>") << 2;
    QTest::newRow("text before an end tag of another element") << QByteArray("<r>\n<a>x</b>\n</r>") << 2;
    // Within the elements, where parts are read without expat when they hold only plain tags.
    QTest::newRow("attribute given twice after tags") << QByteArray("<r>\n<a/>\n<b c=\"1\" c=\"2\"/>\n</r>") << 3;
    QTest::newRow("attributes not apart after tags") << QByteArray("<r>\n<a/>\n<b c=\"1\"d=\"2\"/>\n</r>") << 3;
    QTest::newRow("less-than in a value after tags") << QByteArray("<r>\n<a/>\n<b c=\"<\"/>\n</r>") << 3;
    QTest::newRow("name begins with a digit after tags") << QByteArray("<r>\n<a/>\n<1b/>\n</r>") << 3;
    QTest::newRow("blank before an end tag's name") << QByteArray("<r>\n<a>\n</ a>\n</r>") << 3;
    QTest::newRow("blank before a start tag's name") << QByteArray("<r>\n<a/>\n< b/>\n</r>") << 3;
}

void TestXmlReader::refusedTexts()
{
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QString firstError;
    QString firstTokens;
    // The first reader sets the tokens and the error text, and the later ones are compared with
    // them. An empty firstTokens marks the first round, which works because tokensOf does not
    // return an empty string.
    for (const auto& reader : readersOf(text)) {
        const QString tokens = tokensOf(*reader);
        QVERIFY2(tokens.endsWith(QLatin1String("|invalid")), qPrintable(tokens));
        // Cut or not, the tokens before the fault are the same.
        if (firstTokens.isEmpty())
            firstTokens = tokens;
        QCOMPARE(tokens, firstTokens);
        QVERIFY(reader->hasError());
        QVERIFY(!reader->errorString().isEmpty());
        // Every way of reading finds the same fault.
        if (firstError.isEmpty())
            firstError = reader->errorString();
        QCOMPARE(reader->errorString(), firstError);
        QCOMPARE(reader->lineNumber(), line);
        // Reading on stays at the error.
        QCOMPARE(reader->readNext(), XmlReader::Token::Invalid);
    }
}

void TestXmlReader::errorLineAfterManyParts()
{
    // Longer than a part of the usual size, the three kinds of line end taking turns: the lines
    // of every whole part before the error count.
    QByteArrayList lines{"<r>\n"};
    // The next element begins with "<", so a "\r" at the end of one line does not join a "\n" of
    // the next, and each entry ends exactly one line.
    const char* const lineEnds[] = {"\n", "\r\n", "\r"};
    for (int i = 0; i < 30000; ++i)
        lines << "<a v=\"" + QByteArray::number(i) + "\"/>" + lineEnds[i % 3];
    lines << "</b>\n</r>";
    const QByteArray text = lines.join();
    // The same text with the usual part size and with a small one, where far more line counts have
    // to be added up.
    for (const int partBytes : {XmlReader::PartBytes, 4096}) {
        XmlReader reader(text, {}, partBytes);
        XmlReader::Token token;
        do
            token = reader.readNext();
        while (token != XmlReader::Token::Invalid && token != XmlReader::Token::EndDocument);
        // The loop also stops at the end of the document, so a reader that overlooked the wrong
        // end tag fails here instead of reading on without end.
        QCOMPARE(token, XmlReader::Token::Invalid);
        QCOMPARE(reader.lineNumber(), 30002);
    }
}

void TestXmlReader::anyBytesAtAPartEnd_data()
{
    // The text on either side of where a part of the text would end, and the line of the fault
    // after it (0: none).
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("line");
    QTest::newRow("CR CR") << QByteArray("<e/>\r") << QByteArray("\r<e/>") << 0;
    QTest::newRow("CR CR, fault after") << QByteArray("<e/>\r") << QByteArray("\r</b>") << 3;
    QTest::newRow("CR LF") << QByteArray("<e/>\r") << QByteArray("\n<e/>") << 0;
    QTest::newRow("CR LF, fault after") << QByteArray("<e/>\r") << QByteArray("\n</b>") << 2;
    QTest::newRow("LF CR") << QByteArray("<e/>\n") << QByteArray("\r<e/>") << 0;
    QTest::newRow("LF LF, fault after") << QByteArray("<e/>\n") << QByteArray("\n</b>") << 3;
    QTest::newRow("CR CR CR LF") << QByteArray("<e/>\r\r") << QByteArray("\r\n<e/>") << 0;
    QTest::newRow("lone CR before a tag, fault after") << QByteArray("<e/>\r") << QByteArray("<e/></b>") << 2;
    QTest::newRow("inside a tag") << QByteArray("<e n") << QByteArray("=\"1\"/>") << 0;
    QTest::newRow("inside a value") << QByteArray("<e v=\"a\r") << QByteArray("\nb\"/>") << 0;
    QTest::newRow("inside a comment") << QByteArray("<!-- <e/>\r") << QByteArray("\r -->") << 0;
    QTest::newRow("inside CDATA") << QByteArray("<e><![CDATA[<a>") << QByteArray("</a>]]></e>") << 0;
    QTest::newRow("inside a character of two bytes") << QByteArray("<e>\xC3") << QByteArray("\xA4</e>") << 0;
    QTest::newRow("before a less-than") << QByteArray("<e>x") << QByteArray("<f/>y</e>") << 0;
    // The part's end falls right behind the "<", where the bytes seen so far do not tell what kind
    // of markup follows.
    QTest::newRow("after a less-than") << QByteArray("<") << QByteArray("e/>") << 0;
    QTest::newRow("before a greater-than") << QByteArray("<e/") << QByteArray(">") << 0;
    QTest::newRow("inside a reference") << QByteArray("<e>&am") << QByteArray("p;</e>") << 0;
    QTest::newRow("text before an end tag of another element") << QByteArray("<e>x") << QByteArray("</b>") << 1;
}

void TestXmlReader::anyBytesAtAPartEnd()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(int, line);
    const int partBytes = 4096;
    // Cut between tags, each part parsed on its own, and read in parts by one parser where an
    // encoding the parts would not know stops the cutting at once. Elements of eight bytes
    // on one line, so that the text is cut every part's length just before a tag, and the end of
    // the second part falls between before and after.
    for (const QByteArray& header : {QByteArray("<r>     "), QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>  ")}) {
        // Both headers have a length that eight divides, 8 and 48 bytes, and 4096 is 512 times 8,
        // so one of the elements begins exactly where a part is full. A header of another length
        // would shift the elements and lose that.
        QByteArray text = header;
        while (text.size() + 8 <= 2 * partBytes - before.size())
            text += "<e/>    ";
        // Blanks fill up what is left, so that before ends at byte 8192. With the five bytes of
        // "<e/>\r" the elements reach 8184, three blanks follow up to 8187, and before takes the
        // rest.
        text += QByteArray(2 * partBytes - before.size() - text.size(), ' ') + before + after;
        // Sixteen parts more.
        for (int i = 0; i < 16 * partBytes / 8; ++i)
            text += "<e/>    ";
        text += "</r>";
        // One parser reading the whole text.
        XmlReader whole(text, {}, text.size() + 1);
        // The expected tokens come from the whole reading and not from the table, because they
        // depend on the header: the bytes C3 A4 are one character in UTF-8 and two in ISO-8859-1.
        const QString tokens = tokensOf(whole);
        // Shows that the text really was read in one part; otherwise the comparison below would
        // set cut readings against each other.
        QCOMPARE(whole.largestPart(), size_t(text.size()));
        QCOMPARE(whole.lineNumber(), line);
        XmlReader inParts(text, {}, partBytes);
        // Handed over in pieces that end where parts do, and between.
        XmlReader inPieces(
            [text, at = 0]() mutable {
                // Eight pieces of 512 bytes make one part, so some pieces end with a part and the
                // others inside one.
                const QByteArray piece = text.mid(at, 512);
                at += 512;
                return piece;
            },
            {}, partBytes);
        for (XmlReader* reader : {&inParts, &inPieces}) {
            QCOMPARE(tokensOf(*reader), tokens);
            QCOMPARE(reader->lineNumber(), line);
            QCOMPARE(reader->hasError(), line > 0);
            // A part may run past the wanted size, as it has to end where the text can be cut, but
            // not past twice that size.
            QVERIFY2(reader->largestPart() <= size_t(2 * partBytes), qPrintable(QString::number(reader->largestPart())));
        }
    }
}

void TestXmlReader::nestingFarBeyondTheStack()
{
    const int depth = 200000;
    QByteArray text;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    XmlReader reader(text);
    QVERIFY(reader.nextChild());
    // After nextChild the reader is in the root at depth 1. The loop goes on through the other
    // 199999 start tags and stops at the first end tag, so deepest holds the depth of the
    // innermost element.
    int deepest = 0;
    while (reader.readNext() == XmlReader::Token::StartElement)
        deepest = reader.depth();
    QCOMPARE(deepest, depth);
    // Skipping the root from the deepest point reads to the end without recursion.
    XmlReader skipping(text);
    QVERIFY(skipping.nextChild());
    // The reader stands at the root's start tag, so skip passes over the whole tree, and the next
    // token is the end of the document.
    skipping.skip();
    QCOMPARE(skipping.readNext(), XmlReader::Token::EndDocument);
}

void TestXmlReader::nestingLimit_data()
{
    QTest::addColumn<QByteArray>("text");
    // The largest depth allowed, counted from 1 for the root; 0 means no limit.
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("tokens");
    QTest::addColumn<int>("line");
    QTest::newRow("at the limit") << QByteArray("<a>\n<b><c/></b>\n</a>") << 3 << "<a>|<b>|<c>|</c>|</b>|</a>|end" << 0;
    // With a limit of 3, a, b and c are given and d, at depth 4, is refused. Its own start tag is
    // not among the tokens, and the line is the one it stands on.
    QTest::newRow("one deeper") << QByteArray("<a>\n<b>\n<c><d/></c></b></a>") << 3 << "<a>|<b>|<c>|invalid" << 3;
    QTest::newRow("deeper after a sound part") << QByteArray("<a><b/>\n<b><c/></b></a>") << 2 << "<a>|<b>|</b>|<b>|invalid" << 2;
    QTest::newRow("no limit") << QByteArray("<a><b><c><d/></c></b></a>") << 0 << "<a>|<b>|<c>|<d>|</d>|</c>|</b>|</a>|end" << 0;
    QTest::newRow("deeper after sound parts, lines on")
        << QByteArray("<a>\n<b><c/></b>\n<b><c/></b>\n<b>\n<c><d/></c></b></a>") << 3
        << "<a>|<b>|<c>|</c>|</b>|<b>|<c>|</c>|</b>|<b>|<c>|invalid" << 5;
}

void TestXmlReader::nestingLimit()
{
    QFETCH(QByteArray, text);
    QFETCH(int, limit);
    QFETCH(QString, tokens);
    QFETCH(int, line);
    for (const auto& reader : readersOf(text, limit)) {
        QCOMPARE(tokensOf(*reader), tokens);
        // The reader names the limit that stopped it, which sets a refused depth apart from a text
        // that is malformed.
        QCOMPARE(reader->limitExceeded(), line > 0 ? XmlLimit::Depth : XmlLimit::None);
        if (line > 0)
            QCOMPARE(reader->lineNumber(), line);
    }
}

void TestXmlReader::textLongerThanASlice()
{
    // Elements of every length, so that tags, names, values and a character of two bytes stand
    // across the places where the text is handed over in pieces.
    QByteArrayList elements{"<r>"};
    QStringList tokens{QStringLiteral("<r>")};
    for (int i = 0; i < 6000; ++i) {
        // The length of the run goes through 0 to 96 and the number grows, so the two-byte
        // character shifts against any fixed piece size, and sooner or later a boundary is likely
        // to fall inside it.
        const QByteArray value = QByteArray(i % 97, 'x') + "\xC3\xA4" + QByteArray::number(i);
        elements << "<element" + QByteArray::number(i % 7) + " n=\"" + QByteArray::number(i) + "\" v=\"" + value + "\">t" +
                        QByteArray::number(i) + "</element" + QByteArray::number(i % 7) + ">\n";
        // The line end after each element is only blanks and gives no token, so none is listed.
        tokens << QStringLiteral("<element%1 n=%2 v=%3>|text:t%2|</element%1>").arg(i % 7).arg(i).arg(QString::fromUtf8(value));
    }
    const QByteArray text = elements.join() + "</r>";
    // Guards the test itself: if the elements were made shorter, the text might no longer reach
    // over several pieces of 64 KB.
    QVERIFY(text.size() > 4 * 64 * 1024);
    QCOMPARE(tokensOf(text), tokens.join(QLatin1Char('|')) + QStringLiteral("|</r>|end"));
    // A reader left after its first tokens, with expat still ahead of it, goes at once.
    for (int i = 0; i < 20; ++i) {
        // Two elements are read and then the reader is destroyed with most of the text unread. The
        // timing is not measured; a destructor stuck waiting for its threads would show as a hang.
        // Repeating it gives other moments of leaving a chance.
        XmlReader left(text);
        QVERIFY(left.nextChild());
        QVERIFY(left.nextChild());
    }
}

// Texts with a run of 'x' this long where "@" stands; the tokens write it as "x*length".
const int LongRun = 20 * 1024 * 1024;

// The tokens with every run of a thousand or more of one character written as that character,
// "*" and their count.
QString shortened(const QString& read)
{
    QString written;
    for (int at = 0; at < read.size();) {
        // From at, end moves on to the first character that differs, so a run is taken whole or
        // not at all. A run of 999 stays written out and one of 1000 becomes "x*1000". Each round
        // takes at least one character, so the loop ends.
        int end = at + 1;
        while (end < read.size() && read.at(end) == read.at(at))
            ++end;
        written += end - at >= 1000 ? read.at(at) + QStringLiteral("*%1").arg(end - at) : read.mid(at, end - at);
        at = end;
    }
    return written;
}

void TestXmlReader::constructsOfManyMegabytes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("tokens");
    QTest::addColumn<int>("line");
    // A value is given in one piece whatever its length: 20 * 1024 * 1024 = 20971520 characters.
    QTest::newRow("value") << QByteArray("<r>\n<a v=\"@\" w=\"1\"/>\n<b/>\n</r>")
                           << "<r>|<a v=x*20971520 w=1>|</a>|<b>|</b>|</r>|end" << 0;
    // Text is given in pieces of 1048576 characters, so the same run arrives as twenty tokens.
    QTest::newRow("text") << QByteArray("<r>\n<a>@</a>\n<b/>\n</r>")
                          << "<r>|<a>|" + QString(QStringLiteral("text:x*1048576|")).repeated(20) +
                                 "</a>|<b>|</b>|</r>|end"
                          << 0;
    QTest::newRow("comment") << QByteArray("<r>\n<!--@-->\n<b/>\n</r>") << "<r>|<b>|</b>|</r>|end" << 0;
    QTest::newRow("value, then a fault") << QByteArray("<r>\n<a v=\"@\"/>\n</b>\n</r>") << "<r>|<a v=x*20971520>|</a>|invalid"
                                         << 3;
}

void TestXmlReader::constructsOfManyMegabytes()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, tokens);
    QFETCH(int, line);
    // The table holds "@" in place of the run, so the rows stay small and readable; a row must not
    // use "@" for anything else.
    text.replace("@", QByteArray(LongRun, 'x'));
    // Whole, in short parts, and handed over in pieces of 64 KB in short parts: expat reads the
    // long construct across many parts, given to it in slices.
    std::vector<std::unique_ptr<XmlReader>> readers;
    readers.push_back(std::make_unique<XmlReader>(text));
    // XmlLimits{} sets no limit on the length of a tag; with one below 20 MB the value and comment
    // rows would be refused.
    readers.push_back(std::make_unique<XmlReader>(text, XmlLimits{}, 4096));
    readers.push_back(std::make_unique<XmlReader>(
        [text, at = 0]() mutable {
            const QByteArray piece = text.mid(at, 64 * 1024);
            // Moving by the size of the piece keeps the position at the end of the text, so
            // further calls go on giving an empty piece.
            at += piece.size();
            return piece;
        },
        XmlLimits{}, 4096));
    for (const auto& reader : readers) {
        QCOMPARE(shortened(tokensOf(*reader)), tokens);
        QCOMPARE(reader->lineNumber(), line);
    }
}

void TestXmlReader::longTextComesInPieces_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<char>("filling");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("tokens");
    // 5 * 512 * 1024 is two and a half pieces: 1048576 twice, then 524288. The pieces depend on
    // the text alone, not on the size of the parts or how the text was handed over.
    QTest::newRow("text") << QByteArray("<r><a>@</a></r>") << 'x' << 5 * 512 * 1024
                          << "<r>|<a>|text:x*1048576|text:x*1048576|text:x*524288|</a>|</r>|end";
    QTest::newRow("CDATA") << QByteArray("<r><![CDATA[@]]></r>") << 'x' << 5 * 512 * 1024
                           << "<r>|cdata:x*1048576|cdata:x*1048576|cdata:x*524288|</r>|end";
    // Short blanks between elements are dropped, but blanks that fill a piece are given as text,
    // and the rest of the run after them too. Code that walks the tokens has to expect text of
    // blanks only.
    QTest::newRow("blanks between elements") << QByteArray("<r><a/>@<b/></r>") << ' ' << 5 * 512 * 1024
                                             << "<r>|<a>|</a>|text: *1048576|text: *1048576|text: *524288|<b>|</b>|</r>|end";
    // Three pieces and one line break: the run of 3145728 and the "\n" before the end tag are one
    // text, and the last character comes as a token of its own. The single "\n" before a is
    // dropped.
    QTest::newRow("line breaks between elements") << QByteArray("<r>\n<a/>@\n</r>") << '\n' << 3 * 1024 * 1024
                                                  << "<r>|<a>|</a>|text:\n*1048576|text:\n*1048576|text:\n*1048576|text:\n|</r>|end";
    // A text of exactly one piece is not followed by an empty token.
    QTest::newRow("just one piece") << QByteArray("<r>@</r>") << 'x' << 1024 * 1024 << "<r>|text:x*1048576|</r>|end";
    // 1048575 bytes are taken, and the character of two bytes would reach past the piece's
    // 1048576. The piece ends one byte short, and the character goes whole into the next, together
    // with the y.
    QTest::newRow("character of two bytes at a piece's end")
        << QByteArray("<r>@\xC3\xA4y</r>") << 'x' << 1024 * 1024 - 1
        << QString::fromUtf8("<r>|text:x*1048575|text:\xC3\xA4y|</r>|end");
    // The blanks left over from the first piece and the z come as one text: 524288 blanks, then z.
    QTest::newRow("text after long blanks") << QByteArray("<r><a/>@z</r>") << ' ' << 3 * 512 * 1024
                                            << "<r>|<a>|</a>|text: *1048576|text: *524288z|</r>|end";
}

void TestXmlReader::longTextComesInPieces()
{
    QFETCH(QByteArray, text);
    QFETCH(char, filling);
    QFETCH(int, length);
    QFETCH(QString, tokens);
    text.replace("@", QByteArray(length, filling));
    // Whole, in short parts, and handed over in pieces that end anywhere in short parts.
    std::vector<std::unique_ptr<XmlReader>> readers;
    readers.push_back(std::make_unique<XmlReader>(text));
    readers.push_back(std::make_unique<XmlReader>(text, XmlLimits{}, 4096));
    readers.push_back(std::make_unique<XmlReader>(
        [text, at = 0]() mutable {
            // 4096 is no multiple of 1000, so the ends of the pieces wander through the parts.
            const QByteArray piece = text.mid(at, 1000);
            at += piece.size();
            return piece;
        },
        XmlLimits{}, 4096));
    for (const auto& reader : readers)
        QCOMPARE(shortened(tokensOf(*reader)), tokens);
}

void TestXmlReader::limitsRefuseWhereTheyAreExceeded_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<char>("filling");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("tokens");
    QTest::addColumn<int>("line");
    // The limit is a tag of 4096 bytes.
    QTest::newRow("value at the limit") << QByteArray("<r>\n<a v=\"@\"/>\n</r>") << 'x' << 4087
                                        << "<r>|<a v=x*4087>|</a>|</r>|end" << 0;
    // The limit counts the whole tag: 6 bytes for <a v=" and 3 for "/> leave 4087 for the value.
    // The row above is exactly 4096 bytes long and passes; this one has 4097 and is refused.
    QTest::newRow("value beyond") << QByteArray("<r>\n<a v=\"@\"/>\n</r>") << 'x' << 4088 << "<r>|invalid" << 2;
    QTest::newRow("value far beyond") << QByteArray("<r>\n<b/><a v=\"@\"/>\n</r>") << 'x' << 20 * 1024 * 1024
                                      << "<r>|<b>|</b>|invalid" << 2;
    // Blanks count as part of the tag, so a tag without a long name or value can exceed the limit
    // too.
    QTest::newRow("blanks in a start tag") << QByteArray("<r>\n<a@/>\n</r>") << ' ' << 5000 << "<r>|invalid" << 2;
    QTest::newRow("blanks in an end tag") << QByteArray("<r>\n<a>\n</a@></r>") << ' ' << 5000 << "<r>|<a>|invalid" << 3;
    // Comments and instructions fall under the same limit, although they give no token. The line
    // reported is the one where the construct begins.
    QTest::newRow("comment") << QByteArray("<r>\n<!--@-->\n<b/></r>") << 'x' << 5000 << "<r>|invalid" << 2;
    QTest::newRow("instruction") << QByteArray("<r>\n\n<?p @?><b/></r>") << 'x' << 5000 << "<r>|invalid" << 3;
    // Text between tags is not limited by this: 5000 characters pass where a tag of that length
    // would not.
    QTest::newRow("text is no tag") << QByteArray("<r>\n<a>@</a></r>") << 'x' << 5000
                                    << "<r>|<a>|text:x*5000|</a>|</r>|end" << 0;
}

void TestXmlReader::limitsRefuseWhereTheyAreExceeded()
{
    QFETCH(QByteArray, text);
    QFETCH(char, filling);
    QFETCH(int, length);
    QFETCH(QString, tokens);
    QFETCH(int, line);
    text.replace("@", QByteArray(length, filling));
    // No limit on depth, and 4096 bytes for a tag.
    const XmlLimits limits{0, 4096};
    std::vector<std::unique_ptr<XmlReader>> readers;
    readers.push_back(std::make_unique<XmlReader>(text, limits));
    // Parts of 1024 bytes are shorter than the limit, so a tag can exceed it only across several
    // parts, and its length has to be counted over them.
    readers.push_back(std::make_unique<XmlReader>(text, limits, 1024));
    readers.push_back(std::make_unique<XmlReader>(
        [text, at = 0]() mutable {
            const QByteArray piece = text.mid(at, 1000);
            at += piece.size();
            return piece;
        },
        limits, 1024));
    for (const auto& reader : readers) {
        QCOMPARE(shortened(tokensOf(*reader)), tokens);
        QCOMPARE(reader->lineNumber(), line);
        // An exceeded limit is reported as such, not only as an invalid text.
        QCOMPARE(reader->limitExceeded(), line > 0 ? XmlLimit::Tag : XmlLimit::None);
    }
}

void TestXmlReader::endlessTextIsRefusedEarly_data()
{
    // What the text repeats after its beginning, the n-th time with n where "@" stands.
    QTest::addColumn<QByteArray>("beginning");
    QTest::addColumn<QByteArray>("repeated");
    QTest::addColumn<XmlLimit>("limit");
    QTest::newRow("value") << QByteArray("<r><a v=\"") << QByteArray("x") << XmlLimit::Tag;
    QTest::newRow("comment") << QByteArray("<r><!--") << QByteArray("x") << XmlLimit::Tag;
    // The elements are short and sound, but each brings a new name: "<n0/>", "<n1/>" and so on.
    // What grows without end is the set of names.
    QTest::newRow("names") << QByteArray("<r>") << QByteArray("<n@/>") << XmlLimit::Names;
    // All the new names stand in one tag that does not end, so the length of the tag is exceeded.
    // In the next row each name has a short tag of its own, and the limit on names applies.
    QTest::newRow("attribute names") << QByteArray("<r><a") << QByteArray(" n@=\"\"") << XmlLimit::Tag;
    QTest::newRow("attribute names of many elements") << QByteArray("<r>") << QByteArray("<a n@=\"\"/>") << XmlLimit::Names;
}

void TestXmlReader::endlessTextIsRefusedEarly()
{
    QFETCH(QByteArray, beginning);
    QFETCH(QByteArray, repeated);
    QFETCH(XmlLimit, limit);
    // An endless text, given in pieces of 64 KB: it stops only once the reader has gone.
    qint64 given = 0;
    {
        XmlReader reader(
            [&given, &beginning, &repeated, n = 0]() mutable {
                // The beginning goes out once, while nothing was given yet. The counter n lives in
                // the lambda and runs on from piece to piece, so a name made from it does not come
                // twice.
                QByteArray piece = given == 0 ? beginning : QByteArray();
                while (piece.size() < 64 * 1024)
                    piece += QByteArray(repeated).replace("@", QByteArray::number(n++));
                // The source may be called by one of the reader's threads, and given is a plain
                // integer. It is therefore compared only after the block has destroyed the reader.
                given += piece.size();
                return piece;
            },
            XmlLimits{0, 1024 * 1024});
        XmlReader::Token token = XmlReader::Token::StartElement;
        // No token of the text before the refusal is checked; the loop passes over them until the
        // reader gives up.
        while (token != XmlReader::Token::Invalid && token != XmlReader::Token::EndDocument)
            token = reader.readNext();
        QCOMPARE(token, XmlReader::Token::Invalid);
        QCOMPARE(reader.limitExceeded(), limit);
    }
    // Within a few times the limit, whatever the reader reads ahead.
    QVERIFY2(given < 32 * 1024 * 1024, qPrintable(QString::number(given)));
}

void TestXmlReader::attributesOutliveTheReader()
{
    XmlAttributes attributes;
    {
        XmlReader reader("<r><a x=\"1\" y=\"&amp;\"><b/></a><z/></r>");
        QVERIFY(reader.nextChild());
        QVERIFY(reader.nextChild());
        // Kept beyond the element, beyond later reads and beyond the reader. The value of y still
        // holds a reference in the text, so resolving it afterwards must not need the reader
        // either.
        attributes = reader.attributes();
        reader.skip();
        // The reader goes on after the element.
        QVERIFY(reader.nextChild());
        QCOMPARE(reader.name(), QLatin1String("z"));
    }
    QCOMPARE(ElementIn(attributes).text("x"), QStringLiteral("1"));
    QCOMPARE(ElementIn(attributes).text("y"), QStringLiteral("&"));
}

void TestXmlReader::skipAndNextChildWalkTheTree()
{
    XmlReader reader("<r>\n <a x=\"1\"><deep><deeper/></deep>text</a>\n <b/>\n <c y=\"2\">\n  <d/>\n </c>\n</r>");
    QVERIFY(reader.nextChild());
    QCOMPARE(reader.name(), QLatin1String("r"));
    QStringList seen;
    // nextChild enters the next element inside the current one and returns false at the current
    // one's end tag, which it takes with it. So a child that was entered has to be skipped or read
    // to its end before the loop asks for the next.
    while (reader.nextChild()) {
        seen << reader.name();
        if (reader.name() == QLatin1String("c")) {
            QCOMPARE(ElementIn(reader.attributes()).text("y"), QStringLiteral("2"));
            QVERIFY(reader.nextChild());
            QCOMPARE(reader.name(), QLatin1String("d"));
            // c is read by hand: d is skipped, and the nextChild that finds no other child takes
            // the end tag of c. The outer loop is then back at the children of r.
            reader.skip();
            QVERIFY(!reader.nextChild());
        } else {
            reader.skip();
        }
    }
    QCOMPARE(seen, QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    // The nextChild that ended the loop took the end tag of r, so only the end of the document is
    // left.
    QCOMPARE(reader.readNext(), XmlReader::Token::EndDocument);
    QVERIFY(!reader.hasError());
}

void TestXmlReader::textJoinedFromItsPieces()
{
    // A CDATA section of three pieces and a half, then an element.
    const int length = 7 * 512 * 1024;
    // The y is the very last character, so it shows whether the joined text reaches to the end:
    // the x run is length - 1 long in both rounds.
    const QByteArray text = "<r><a><![CDATA[" + QByteArray(length - 1, 'x') + "y]]><b/></a><z/></r>";
    for (const int most : {length, length - 1}) {
        XmlReader reader(text);
        QVERIFY(reader.nextChild());
        QVERIFY(reader.nextChild());
        QCOMPARE(reader.readNext(), XmlReader::Token::CData);
        // Starts as the opposite of what is expected, so joinedText has to set it in both rounds.
        bool cut = !(most < length);
        const QByteArray joined = reader.joinedText(most, &cut);
        // With a bound of length the whole text comes and nothing is cut; with one less, only the
        // y is dropped. The text is read to its end in both rounds, as the checks after it show.
        QCOMPARE(joined.size(), most);
        QCOMPARE(cut, most < length);
        QCOMPARE(joined.endsWith('y'), most == length);
        QCOMPARE(joined.count('x'), length - 1);
        // The element after it is read next, in "a".
        QCOMPARE(reader.depth(), 2);
        QVERIFY(reader.nextChild());
        QCOMPARE(reader.name(), QLatin1String("b"));
        QCOMPARE(reader.depth(), 3);
        // Read again, as if not read.
        reader.unread();
        QCOMPARE(reader.depth(), 2);
        QCOMPARE(reader.readNext(), XmlReader::Token::StartElement);
        QCOMPARE(reader.name(), QLatin1String("b"));
        QCOMPARE(reader.depth(), 3);
        reader.skip();
        // The end tag of a is taken here, which leaves the reader in r at depth 1. Taken back, it
        // puts the reader inside a again, and skip then reads that end tag a second time.
        QVERIFY(!reader.nextChild());
        QCOMPARE(reader.depth(), 1);
        reader.unread();
        QCOMPARE(reader.depth(), 2);
        reader.skip();
        QVERIFY(reader.nextChild());
        QCOMPARE(reader.name(), QLatin1String("z"));
    }
}

void TestXmlReader::attributesFromTheText_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<double>("number");
    QTest::addColumn<uint>("unsignedNumber");
    QTest::addColumn<int>("integer");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("integer") << QByteArray("12") << 12.0 << 12u << 12 << QColor();
    QTest::newRow("17 digits") << QByteArray("0.10000000000000001") << 0.1 << 0u << 0 << QColor();
    QTest::newRow("negative") << QByteArray("-2.5e-3") << -0.0025 << 0u << 0 << QColor();
    // An unsigned read of a negative number gives 0 and does not wrap around.
    QTest::newRow("negative integer") << QByteArray("-3") << -3.0 << 0u << -3 << QColor();
    // One more than the largest int: the signed read gives 0, not the nearest value, while the
    // unsigned one still holds it. Two rows on, 4294967296 is one more than the largest unsigned
    // number and gives 0 there as well.
    QTest::newRow("beyond an int") << QByteArray("2147483648") << 2147483648.0 << 2147483648u << 0 << QColor();
    QTest::newRow("largest unsigned") << QByteArray("4294967295") << 4294967295.0 << 4294967295u << 0 << QColor();
    QTest::newRow("beyond unsigned") << QByteArray("4294967296") << 4294967296.0 << 0u << 0 << QColor();
    QTest::newRow("plus sign") << QByteArray("+3") << 3.0 << 3u << 3 << QColor();
    QTest::newRow("blanks around") << QByteArray(" 4 ") << 4.0 << 4u << 4 << QColor();
    // The reference stands for the digit 1, so the value is 1.5. The whole-number reads give 0 and
    // do not cut it down to 1.
    QTest::newRow("by reference") << QByteArray("&#49;.5") << 1.5 << 0u << 0 << QColor();
    QTest::newRow("beyond a double") << QByteArray("1e999") << 0.0 << 0u << 0 << QColor();
    QTest::newRow("not a number") << QByteArray("nan") << 0.0 << 0u << 0 << QColor();
    QTest::newRow("infinity") << QByteArray("-inf") << 0.0 << 0u << 0 << QColor();
    QTest::newRow("empty") << QByteArray("") << 0.0 << 0u << 0 << QColor();
    QTest::newRow("colour") << QByteArray("#1a2B3c") << 0.0 << 0u << 0 << QColor(0x1a, 0x2b, 0x3c);
    // The reference stands for "#", so a colour has to be read from the resolved value, not from
    // its first byte in the text.
    QTest::newRow("colour by reference") << QByteArray("&#35;ff0000") << 0.0 << 0u << 0 << QColor(Qt::red);
    QTest::newRow("colour by name") << QByteArray("blue") << 0.0 << 0u << 0 << QColor(Qt::blue);
    QTest::newRow("short colour") << QByteArray("#fff") << 0.0 << 0u << 0 << QColor(Qt::white);
    QTest::newRow("no colour") << QByteArray("#12345g") << 0.0 << 0u << 0 << QColor();
    // A number parser might take the plus sign as part of the digits; as a colour the value is
    // invalid.
    QTest::newRow("signed digits") << QByteArray("#+12345") << 0.0 << 0u << 0 << QColor();
}

void TestXmlReader::attributesFromTheText()
{
    QFETCH(QByteArray, value);
    QFETCH(double, number);
    QFETCH(uint, unsignedNumber);
    QFETCH(int, integer);
    QFETCH(QColor, colour);
    // The value is put into the tag as it is, so a row must write markup characters and double
    // quotes as references.
    XmlReader reader("<a v=\"" + value + "\"/>");
    QVERIFY(reader.nextChild());
    const ElementIn in(reader.attributes());
    QCOMPARE(in.number("v"), number);
    QCOMPARE(in.unsignedNumber("v"), unsignedNumber);
    // The fallback 5 is for a missing attribute only: one that is present but unreadable gives 0.
    // The colour in the next line works the same way, with an invalid colour and not the fallback
    // "#000000".
    QCOMPARE(in.integer("v", 5), integer);
    QCOMPARE(in.colour("v", "#000000"), colour);
    // Missing: the fallback, read the same way.
    QCOMPARE(in.number("w", "7.25"), 7.25);
    QCOMPARE(in.unsignedNumber("w"), 0u);
    QCOMPARE(in.integer("w", 5), 5);
    QCOMPARE(in.colour("w", "#00ff00"), QColor(Qt::green));
}

void TestXmlReader::turnsComeWhileTheTextIsBehind()
{
    // The reading thread waits for a part that the threads below it have not cut yet, as on
    // processors that other programs keep busy: its turn of long work (the window's) comes
    // meanwhile. Here the text goes on only after a turn, so a reader that waited without one
    // would wait until the bound below.
    std::atomic<bool> turned{false};
    // The turn is shared beyond this test, so the one set before is kept and put back below.
    const GuiBreath::Turn previous = GuiBreath::setTurn([&turned] { turned = true; });
    XmlReader reader(
        [&turned, piece = 0]() mutable {
            switch (piece++) {
            case 0:
                // Enough for two start tags and an end tag, after which the reader needs text that
                // the source holds back.
                return QByteArray("<a><b x=\"1\"/>");
            case 1: {
                QElapsedTimer waited;
                waited.start();
                // The bound lets the text go on even if no turn comes, so the test then ends with
                // a failure and does not hang.
                while (!turned && waited.elapsed() < 10000 * TestTiming::factor())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return QByteArray("<c/></a>");
            }
            default:
                return QByteArray();
            }
        },
        XmlLimits{}, 1);
    const QString tokens = tokensOf(reader);
    // Put back before the checks, because a failed one leaves the function at once, and the turn
    // set above refers to a local variable.
    GuiBreath::setTurn(previous);
    QVERIFY(turned);
    // The wait in the middle must leave no trace in the tokens: the two pieces read as one text.
    QCOMPARE(tokens, QStringLiteral("<a>|<b x=1>|</b>|<c>|</c>|</a>|end"));
}

TEST_GUILESS_MAIN(TestXmlReader)
#include "tst_XmlReader.moc"
