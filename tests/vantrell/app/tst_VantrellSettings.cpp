/*
 * Checks the static accessors of VantrellSettings from two sides: the value a call returns and the
 * text that stands in the settings file. A table of cases, one per key, drives two tests, one
 * reading with no file present and one writing a sample and reading it back. The other tests cover
 * what a single key can't show: edits to the file between calls, numbers that don't convert, the
 * tool change defaults, the tool library and the script variables. They all share the one file
 * that VantrellSettings::fileName() names. It is deleted before each run, so each test builds its
 * own contents and relies on no other.
 */
#include "vantrell/app/VantrellSettings.h"

#include <QFile>
#include <QTest>
#include "tests/support/TestMain.h"

#include <functional>

using Axis = VantrellSettings::Axis;

namespace {

// One key of the settings file: what it reads while absent, a value to store, the line that value
// gives in the file, and the accessors under test.
struct KeyCase
{
    // The type counts as well as the value, as the tests compare both. A default of type quint16
    // must be given here as quint16, not as a plain int.
    QVariant absent;
    QVariant sample;
    // The line as the INI format writes it, with line breaks escaped and without the line's own
    // end.
    QByteArray fileLine;
    std::function<QVariant()> read;
    std::function<void(const QVariant&)> write;
};

// Takes std::function rather than plain function pointers, so that axisKey() and toolKey() can
// pass lambdas that fill in the axis or the tool. While absent, such a key reads as an empty text.
KeyCase stringKey(const std::function<QString()>& get, const std::function<void(const QString&)>& set,
                  const QString& sample, const QByteArray& fileLine)
{
    // The lambdas must copy get and set. They end up in a static map and outlive the parameters,
    // which a capture by reference would leave dangling.
    return {QString(), sample, fileLine, [get] { return QVariant(get()); },
            [set](const QVariant& v) { set(v.toString()); }};
}

KeyCase boolKey(bool (*get)(), void (*set)(bool), const QByteArray& key)
{
    // The sample is true because an absent key reads false; a store that did nothing would then
    // show up in the read-back.
    return {false, true, key + "=true", [get] { return QVariant(get()); },
            [set](const QVariant& v) { set(v.toBool()); }};
}

KeyCase intKey(int (*get)(), void (*set)(int), int sample, const QByteArray& key)
{
    // The expected line is put together from the sample, for example area3d_h and 420 give
    // "area3d_h=420". A sample must not be 0, which is also what an absent key reads.
    return {0, sample, key + '=' + QByteArray::number(sample), [get] { return QVariant(get()); },
            [set](const QVariant& v) { set(v.toInt()); }};
}

// Fixes one axis in accessors that serve all three. The value is text, so "-12.5" must come back
// character for character.
KeyCase axisKey(QString (*get)(Axis), void (*set)(Axis, const QString&), Axis axis, const QByteArray& key)
{
    return stringKey([get, axis] { return get(axis); }, [set, axis](const QString& v) { set(axis, v); },
                     QStringLiteral("-12.5"), key + "=-12.5");
}

KeyCase toolKey(QString (*get)(const QString&), void (*set)(const QString&, const QString&),
                const QByteArray& value)
{
    // The keys lie two groups deep. The INI format makes the first group the section [tool] and
    // writes the deeper one into the key with a backslash, so tool/3/notiz stands in the file as
    // 3\notiz. The line break in the sample becomes the two characters \n, which keeps the value
    // on one line.
    return stringKey([get] { return get(QStringLiteral("3")); },
                     [set](const QString& v) { set(QStringLiteral("3"), v); },
                     QStringLiteral("G0 X1\nG0 Y2"), "3\\" + value + "=G0 X1\\nG0 Y2");
}

// The map's keys serve as names of the test rows and for looking a case up again. A new setting is
// covered by both data-driven tests once it has an entry here.
const QMap<QString, KeyCase>& keyCases()
{
    using S = VantrellSettings;
    // Some samples are picked for what could get lost: "07" must keep its zero, and "M5\r\nG0 Z10"
    // needs both control characters escaped. The server entries at the end are written out because
    // the helpers don't fit: the port is a quint16 with a default of 2240, and the certificates
    // default to a resource path instead of an empty text.
    static const QMap<QString, KeyCase> cases = {
        {"opengl_version", stringKey(S::openglVersion, S::setOpenglVersion, "OpenglES", "opengl_version=OpenglES")},
        {"mdns_enable", boolKey(S::mdnsEnable, S::setMdnsEnable, "mdns_enable")},
        {"area3d_h", intKey(S::area3dH, S::setArea3dH, 420, "area3d_h")},
        {"gcodebrowser_h", intKey(S::gcodebrowserH, S::setGcodebrowserH, 233, "gcodebrowser_h")},
        {"version_recognized", stringKey(S::versionRecognized, S::setVersionRecognized, "1.9.3", "version_recognized=1.9.3")},
        {"pre_gcode", stringKey(S::preGcode, S::setPreGcode, "G21\nG90", "pre_gcode=G21\\nG90")},
        {"post_gcode", stringKey(S::postGcode, S::setPostGcode, "M5\r\nG0 Z10", "post_gcode=M5\\r\\nG0 Z10")},
        {"toolchange_init", boolKey(S::toolchangeInit, S::setToolchangeInit, "toolchange_init")},
        {"toolchange_enabled", boolKey(S::toolchangeEnabled, S::setToolchangeEnabled, "toolchange_enabled")},
        {"toolchange_methode", intKey(S::toolchangeMethode, S::setToolchangeMethode, 2, "toolchange_methode")},
        {"toolchange_starttool", stringKey(S::toolchangeStarttool, S::setToolchangeStarttool, "none", "toolchange_starttool=none")},
        {"toolchange_currenttool", stringKey(S::toolchangeCurrenttool, S::setToolchangeCurrenttool, "07", "toolchange_currenttool=07")},
        {"toolchange_state", stringKey(S::toolchangeState, S::setToolchangeState, "unkown", "toolchange_state=unkown")},
        {"toolchange_probe_x", axisKey(S::toolchangeProbe, S::setToolchangeProbe, Axis::X, "toolchange_probe_x")},
        {"toolchange_probe_y", axisKey(S::toolchangeProbe, S::setToolchangeProbe, Axis::Y, "toolchange_probe_y")},
        {"toolchange_probe_z", axisKey(S::toolchangeProbe, S::setToolchangeProbe, Axis::Z, "toolchange_probe_z")},
        {"toolchange_manual_x", axisKey(S::toolchangeManual, S::setToolchangeManual, Axis::X, "toolchange_manual_x")},
        {"toolchange_manual_y", axisKey(S::toolchangeManual, S::setToolchangeManual, Axis::Y, "toolchange_manual_y")},
        {"toolchange_manual_z", axisKey(S::toolchangeManual, S::setToolchangeManual, Axis::Z, "toolchange_manual_z")},
        {"toolchange_auto_heigth_enable", boolKey(S::toolchangeAutoHeigthEnable, S::setToolchangeAutoHeigthEnable, "toolchange_auto_heigth_enable")},
        {"tool/3/notiz", toolKey(S::toolNotiz, S::setToolNotiz, "notiz")},
        {"tool/3/gcode", toolKey(S::toolGcode, S::setToolGcode, "gcode")},
        {"tool/3/gcode_store", toolKey(S::toolGcodeStore, S::setToolGcodeStore, "gcode_store")},
        {"server_host", stringKey(S::serverHost, S::setServerHost, "127.0.0.1", "server_host=127.0.0.1")},
        {"server_port", {QVariant::fromValue<quint16>(2240), QVariant::fromValue<quint16>(4433), "server_port=4433",
                         [] { return QVariant::fromValue(S::serverPort()); },
                         [](const QVariant& v) { S::setServerPort(v.value<quint16>()); }}},
        {"server_ca_certificate", {QStringLiteral(":/Resources/cert/cacert.pem"), QStringLiteral("ca.pem"),
                                   "server_ca_certificate=ca.pem", [] { return QVariant(S::serverCaCertificate()); },
                                   [](const QVariant& v) { S::setServerCaCertificate(v.toString()); }}},
        {"server_certificate", {QStringLiteral(":/Resources/cert/servercert.pem"), QStringLiteral("server.pem"),
                                "server_certificate=server.pem", [] { return QVariant(S::serverCertificate()); },
                                [](const QVariant& v) { S::setServerCertificate(v.toString()); }}},
    };
    return cases;
}

// Opens the file anew on each call, so it shows what is on disk at that moment. A missing file
// gives the same empty result as an empty one; absentKeys() therefore asks for the file's
// existence separately.
QByteArray fileText()
{
    QFile file(VantrellSettings::fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QByteArray& text)
{
    // The destructor closes and flushes the file when the function returns, so the text is on disk
    // before the caller's next accessor runs.
    QFile file(VantrellSettings::fileName());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

QStringList fileLines()
{
    // Skipping empty parts drops the end of the last line and blank lines between sections.
    return QString::fromUtf8(fileText()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class TestVantrellSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void absentKeys_data();
    void absentKeys();
    void writtenValueReachesFileAndNextCall_data();
    void writtenValueReachesFileAndNextCall();
    void fileEditedBetweenCallsIsReadAfresh();
    void unconvertibleNumberReadsZero();
    void toolchangeFirstDefaults();
    void toolLibrary();
    void removingToolRemovesItsValues();
    void scriptVariables();
};

void TestVantrellSettings::init()
{
    // Qt Test calls init() before each data row too, so each key is tested on its own. The result
    // is ignored because at the first call there may be no file to remove.
    QFile::remove(VantrellSettings::fileName());
}

void TestVantrellSettings::absentKeys_data()
{
    QTest::addColumn<QString>("key");
    // Just the key goes into the data table; the test fetches the rest of the case from
    // keyCases(), so the accessors needn't pass through Qt Test's data types.
    for (auto it = keyCases().cbegin(); it != keyCases().cend(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key();
}

void TestVantrellSettings::absentKeys()
{
    QFETCH(QString, key);
    // The map is const, so [] looks the case up without inserting one.
    const KeyCase& c = keyCases()[key];
    const QVariant value = c.read();
    // QVariant can treat numbers of different types as equal, an int 2240 and a quint16 2240 for
    // instance, so the type is compared first.
    QCOMPARE(value.userType(), c.absent.userType());
    QCOMPARE(value, c.absent);
    QVERIFY2(!QFile::exists(VantrellSettings::fileName()), "reading must not create the file");
}

void TestVantrellSettings::writtenValueReachesFileAndNextCall_data()
{
    // The same keys as for reading; each is written into a file that doesn't exist yet.
    absentKeys_data();
}

void TestVantrellSettings::writtenValueReachesFileAndNextCall()
{
    QFETCH(QString, key);
    const KeyCase& c = keyCases()[key];
    // The file is searched for the whole line with a break on either side, so "area3d_h=420" isn't
    // found in "area3d_h=4200". The second condition is for a line at the very start of the file,
    // which has no break before it.
    c.write(c.sample);
    // On disk as soon as the call has returned, in Qt's INI value syntax.
    QVERIFY2(fileText().contains("\n" + c.fileLine + "\n") || fileText().startsWith(c.fileLine),
             fileText().constData());
    const QVariant value = c.read();
    QCOMPARE(value.userType(), c.sample.userType());
    QCOMPARE(value, c.sample);
}

void TestVantrellSettings::fileEditedBetweenCallsIsReadAfresh()
{
    VantrellSettings::setToolchangeState(QStringLiteral("unkown"));
    VantrellSettings::setArea3dH(10);
    // Reads once before the file is changed behind the class's back, so a value kept in memory
    // would show up in the next comparisons.
    QCOMPARE(VantrellSettings::toolchangeState(), QStringLiteral("unkown"));

    // An empty value must replace the stored text just as a new number does.
    writeFile("[General]\ntoolchange_state=\narea3d_h=12345\nmdns_enable=true\n");
    QCOMPARE(VantrellSettings::toolchangeState(), QString());
    QCOMPARE(VantrellSettings::area3dH(), 12345);
    QCOMPARE(VantrellSettings::mdnsEnable(), true);

    // With the file gone the keys have to fall back to what they read while absent, not to the
    // last values seen.
    QVERIFY(QFile::remove(VantrellSettings::fileName()));
    QCOMPARE(VantrellSettings::area3dH(), 0);
    QCOMPARE(VantrellSettings::mdnsEnable(), false);
}

void TestVantrellSettings::unconvertibleNumberReadsZero()
{
    // A word, a number with a unit and an empty value. The second matters most: "12px" has to read
    // 0, not the 12 at its start.
    writeFile("[General]\ntoolchange_methode=zwei\narea3d_h=12px\ngcodebrowser_h=\n");
    QCOMPARE(VantrellSettings::toolchangeMethode(), 0);
    QCOMPARE(VantrellSettings::area3dH(), 0);
    QCOMPARE(VantrellSettings::gcodebrowserH(), 0);
}

void TestVantrellSettings::toolchangeFirstDefaults()
{
    // A value from earlier use, to show that writing the defaults overwrites it and doesn't just
    // fill in absent keys.
    VantrellSettings::setToolchangeCurrenttool(QStringLiteral("4"));
    VantrellSettings::writeToolchangeFirstDefaults();

    QCOMPARE(VantrellSettings::toolchangeInit(), true);
    QCOMPARE(VantrellSettings::toolchangeEnabled(), false);
    // This 1, like the "0" of the axes below, differs from what an absent key reads (0 and an
    // empty text), so it proves that the default was really written.
    QCOMPARE(VantrellSettings::toolchangeMethode(), 1);
    QCOMPARE(VantrellSettings::toolchangeStarttool(), QStringLiteral("none"));
    QCOMPARE(VantrellSettings::toolchangeCurrenttool(), QString());
    QCOMPARE(VantrellSettings::toolchangeState(), QString());
    QCOMPARE(VantrellSettings::toolchangeAutoHeigthEnable(), false);
    for (const Axis axis : {Axis::X, Axis::Y, Axis::Z}) {
        QCOMPARE(VantrellSettings::toolchangeProbe(axis), QStringLiteral("0"));
        QCOMPARE(VantrellSettings::toolchangeManual(axis), QStringLiteral("0"));
    }
    // All thirteen keys are in the file, the empty texts included.
    const QStringList expected = {
        "[General]",
        "toolchange_auto_heigth_enable=false",
        "toolchange_currenttool=",
        "toolchange_enabled=false",
        "toolchange_init=true",
        "toolchange_manual_x=0",
        "toolchange_manual_y=0",
        "toolchange_manual_z=0",
        "toolchange_methode=1",
        "toolchange_probe_x=0",
        "toolchange_probe_y=0",
        "toolchange_probe_z=0",
        "toolchange_starttool=none",
        "toolchange_state=",
    };
    // Comparing the whole file also catches a key too many and the "4" from above. The keys stand
    // in alphabetical order, as they do in the file, so a new default has to be added at its
    // sorted place.
    QCOMPARE(fileLines(), expected);
}

void TestVantrellSettings::toolLibrary()
{
    QVERIFY(VantrellSettings::toolNumbers().isEmpty());
    QVERIFY(!VantrellSettings::toolExists(QStringLiteral("new")));

    // A tool's number is any text; "new" is as good as "7".
    VantrellSettings::writeTool(QStringLiteral("new"), QStringLiteral("____New Tool____"), QString(), QString());
    VantrellSettings::writeTool(QStringLiteral("7"), QStringLiteral("Fräser 3 mm"), QStringLiteral("M0\nG0 Z5"),
                                QStringLiteral("G0 X0"));
    // "07" and "7" must stay two tools, so numbers are not converted. With all its values empty
    // this one still has to count as a tool.
    VantrellSettings::writeTool(QStringLiteral("07"), QString(), QString(), QString());

    QStringList numbers = VantrellSettings::toolNumbers();
    // Sorted so that the test doesn't depend on the order of the list. As text, "07" comes before
    // "7" and "7" before "new".
    numbers.sort();
    QCOMPARE(numbers, QStringList({"07", "7", "new"}));
    QVERIFY(VantrellSettings::toolExists(QStringLiteral("7")));
    QVERIFY(VantrellSettings::toolExists(QStringLiteral("07")));
    // Matches must be of the full number: neither "7" nor "07" makes "70" a tool.
    QVERIFY(!VantrellSettings::toolExists(QStringLiteral("70")));
    QCOMPARE(VantrellSettings::toolNotiz(QStringLiteral("new")), QStringLiteral("____New Tool____"));
    QCOMPARE(VantrellSettings::toolNotiz(QStringLiteral("7")), QStringLiteral("Fräser 3 mm"));
    QCOMPARE(VantrellSettings::toolGcode(QStringLiteral("7")), QStringLiteral("M0\nG0 Z5"));
    QCOMPARE(VantrellSettings::toolGcodeStore(QStringLiteral("7")), QStringLiteral("G0 X0"));
    QVERIFY(fileText().contains("[tool]\n"));
    // A tool exists through a marker key of its own, here 7=0, beside its values such as 7\notiz.
    // The break in front keeps 07=0 from passing for it.
    QVERIFY(fileText().contains("\n7=0\n"));
    QVERIFY(fileText().contains("\nnew=0\n"));

    // A group with keys below it but no marker is not a tool, yet is not empty either.
    VantrellSettings::setToolNotiz(QStringLiteral("9"), QStringLiteral("stray"));
    QVERIFY(!VantrellSettings::toolExists(QStringLiteral("9")));
    QVERIFY(VantrellSettings::toolHasKeys(QStringLiteral("9")));
    QVERIFY(!VantrellSettings::toolHasKeys(QStringLiteral("8")));
    QVERIFY(!VantrellSettings::toolNumbers().contains(QStringLiteral("9")));
}

void TestVantrellSettings::removingToolRemovesItsValues()
{
    VantrellSettings::writeTool(QStringLiteral("3"), QStringLiteral("drei"), QStringLiteral("G1"), QStringLiteral("G2"));
    // Tool 31 begins with the same digit, so removing everything whose key merely starts with "3"
    // would take it along.
    VantrellSettings::writeTool(QStringLiteral("31"), QStringLiteral("einunddreissig"), QStringLiteral("G3"),
                                QStringLiteral("G4"));

    VantrellSettings::removeTool(QStringLiteral("3"));

    QCOMPARE(VantrellSettings::toolNumbers(), QStringList({"31"}));
    QVERIFY(!VantrellSettings::toolExists(QStringLiteral("3")));
    QVERIFY(!VantrellSettings::toolHasKeys(QStringLiteral("3")));
    QCOMPARE(VantrellSettings::toolNotiz(QStringLiteral("3")), QString());
    // Finds leftovers such as 3\gcode=G1, but not 31\gcode=G3, where the backslash follows the 1.
    QVERIFY(!fileText().contains("3\\"));
    QCOMPARE(VantrellSettings::toolNotiz(QStringLiteral("31")), QStringLiteral("einunddreissig"));
    QCOMPARE(VantrellSettings::toolGcodeStore(QStringLiteral("31")), QStringLiteral("G4"));
}

void TestVantrellSettings::scriptVariables()
{
    QVERIFY(VantrellSettings::scriptVariables().isEmpty());
    VantrellSettings::saveScriptVariable(QStringLiteral("depth"), QStringLiteral("1.5"));
    VantrellSettings::saveScriptVariable(QStringLiteral("label"), QStringLiteral("'Platte A'"));
    // Saving a name again must replace its value, so depth is listed once, with 2 and not 1.5.
    VantrellSettings::saveScriptVariable(QStringLiteral("depth"), QStringLiteral("2"));
    // An ordinary setting in the same file, which must not turn up among the script variables.
    VantrellSettings::setPreGcode(QStringLiteral("G21"));

    using Variable = QPair<QString, QString>;
    const QList<Variable> expected = {{"depth", "2"}, {"label", "'Platte A'"}};
    QCOMPARE(VantrellSettings::scriptVariables(), expected);
    // The variables have a section of their own. The single quotes are part of the value and are
    // written and read back unchanged.
    QVERIFY(fileText().contains("[script]\ndepth=2\nlabel='Platte A'\n"));
}

TEST_GUILESS_MAIN(TestVantrellSettings)
#include "tst_VantrellSettings.moc"
