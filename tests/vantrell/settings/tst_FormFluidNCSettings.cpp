// The FluidNC page against the simulated board over the real link: the queries after a FluidNC
// banner, the configuration tree from "$CD", row writes and their answers, saving, the Wi-Fi tree,
// and what controller or user text can and cannot do (run as script, reach the log, go out as
// real-time commands).
#include "tests/support/TestMain.h"
#include "BoardFixture.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/settings/FormFluidNCSettingRow.h"
#include "vantrell/settings/FormFluidNCSettings.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace BoardFixture;

namespace {

const QList<QByteArray> sevenLineDump{"board: B1", "axes:", "  x:", "    max_travel_mm: 300.000", "    step_pin: p12", "  y:"};

QTreeWidget* tree(FormFluidNCSettings* page, const char* name)
{
    return page->findChild<QTreeWidget*>(QLatin1String(name));
}

FormFluidNCSettingRow* rowOf(QTreeWidget* tree, QTreeWidgetItem* item)
{
    return qobject_cast<FormFluidNCSettingRow*>(tree->itemWidget(item, 0));
}

QLineEdit* editOf(FormFluidNCSettingRow* row)
{
    return row->findChild<QLineEdit*>(QStringLiteral("lineEdit"));
}

// Opens every item, so that every item has its widget.
void expandAll(QTreeWidget* tree)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        (*it)->setExpanded(true);
}

// The tree as text, one item a line, indented by two blanks per level: a heading by its label, a
// row as "label 'value' @path", with "(fixed)" when it cannot be edited.
void outline(QTreeWidget* tree, QTreeWidgetItem* item, int depth, QStringList& lines)
{
    QString text(2 * depth, QLatin1Char(' '));
    QWidget* widget = tree->itemWidget(item, 0);
    if (auto* row = qobject_cast<FormFluidNCSettingRow*>(widget)) {
        text += row->findChild<QLabel*>(QStringLiteral("label"))->text() + QStringLiteral(" '") + row->getValue()
                + QStringLiteral("' @") + row->getPath();
        if (!editOf(row)->isEnabled())
            text += QStringLiteral(" (fixed)");
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        text += label->text();
    } else if (auto* box = qobject_cast<QComboBox*>(widget)) {
        QStringList entries;
        for (int i = 0; i < box->count(); ++i)
            entries << box->itemText(i) + QLatin1Char('=') + box->itemData(i).toString();
        text += QStringLiteral("[") + entries.join(QLatin1Char('|')) + QStringLiteral("]");
    }
    lines << text;
    for (int i = 0; i < item->childCount(); ++i)
        outline(tree, item->child(i), depth + 1, lines);
}

QStringList outline(QTreeWidget* tree)
{
    expandAll(tree);
    QStringList lines;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        outline(tree, tree->topLevelItem(i), 0, lines);
    return lines;
}

// The row with the path, depth first; null when there is none.
FormFluidNCSettingRow* findRow(QTreeWidget* tree, const QString& path)
{
    expandAll(tree);
    QTreeWidgetItemIterator it(tree);
    for (; *it; ++it)
        if (FormFluidNCSettingRow* row = rowOf(tree, *it))
            if (row->getPath() == path)
                return row;
    return nullptr;
}

// Types the text into the row's edit, replacing what it held, and finishes with Return.
void edit(FormFluidNCSettingRow* row, const QString& text)
{
    QLineEdit* line = editOf(row);
    line->selectAll();
    QTest::keyClicks(line, text);
    QTest::keyClick(line, Qt::Key_Return);
}

// What a script sees as `name`, as the G-code expressions would print it.
QString scriptValue(const QString& expression)
{
    return Maschine::instance()->interpreter.evaluateExpression(QLatin1Char('[') + expression + QLatin1Char(']'));
}

bool hasTree(FormFluidNCSettings& page)
{
    return QTest::qWaitFor([&] { return tree(&page, "treeWidget_Settings")->topLevelItemCount() > 0; }, Timeout);
}

} // namespace

class TestFormFluidNCSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase();
    void queriesAfterBanner_data();
    void queriesAfterBanner();
    void sevenLineDump();
    void dumpLayout();
    void rowWrite_data();
    void rowWrite();
    void save_data();
    void save();
    void wifiStation();
    void unsendableNetworkRefusedWithReason_data();
    void unsendableNetworkRefusedWithReason();
    void accessPointList_data();
    void accessPointList();
    void controllerTextRunsNoScript_data();
    void controllerTextRunsNoScript();
    void passwordNeverShownOrLogged_data();
    void passwordNeverShownOrLogged();
    void realTimeCharactersNotSent_data();
    void realTimeCharactersNotSent();
};

void TestFormFluidNCSettings::cleanupTestCase()
{
    Maschine::shutdown();
}

void TestFormFluidNCSettings::queriesAfterBanner_data()
{
    QTest::addColumn<Endpoint>("endpoint");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QList<QByteArray>>("expected");
    const QList<QByteArray> config{"$CD", "$Config/Filename"};
    const QList<QByteArray> wifi{"$Wifi/ListAPs", "$STA", "$WiFi/Mode", "$Hostname"};
    QTest::newRow("FluidNC, pty") << Endpoint::Pty << Kind::FluidNC << config;
    QTest::newRow("FluidNC, websocket") << Endpoint::WebSocket << Kind::FluidNC << config;
    QTest::newRow("FluidNC (wifi), pty") << Endpoint::Pty << Kind::FluidNCWifi << config + wifi;
    QTest::newRow("FluidNC (wifi), websocket") << Endpoint::WebSocket << Kind::FluidNCWifi << config + wifi;
    QTest::newRow("kit board") << Endpoint::Pty << Kind::KitBoard << QList<QByteArray>{};
}

// The queries go out once, when the link is ready after a banner naming FluidNC; a ready-to-send
// without a new banner sends nothing, keeps the configuration and hides the Wi-Fi tree.
void TestFormFluidNCSettings::queriesAfterBanner()
{
    QFETCH(Endpoint, endpoint);
    QFETCH(Kind, kind);
    QFETCH(QList<QByteArray>, expected);
    Board board(kind);
    FormFluidNCSettings page;
    QCOMPARE(page.getValueForSetting(QStringLiteral("axes/z/max_travel_mm")), QString());
    QVERIFY(board.open(endpoint));

    QCOMPARE(board.received(), expected);
    const bool wifi = kind == Kind::FluidNCWifi;
    QCOMPARE(tree(&page, "treeWidget_Connection")->isVisibleTo(&page), wifi);
    if (kind != Kind::KitBoard) {
        QTRY_COMPARE_WITH_TIMEOUT(page.getValueForSetting(QStringLiteral("axes/z/max_travel_mm")),
                                  QStringLiteral(" 80.000"), Timeout);
    }
    const int topLevel = tree(&page, "treeWidget_Settings")->topLevelItemCount();

    board.sender.getStatus()->setReadyToSend(true);
    QCOMPARE(board.received(), QList<QByteArray>{});
    QVERIFY(!tree(&page, "treeWidget_Connection")->isVisibleTo(&page));
    QCOMPARE(tree(&page, "treeWidget_Settings")->topLevelItemCount(), topLevel);
}

// The dump of the seven lines: its exact tree, paths, values with their leading blank, which rows
// can be edited, and one run of the x max-travel script.
void TestFormFluidNCSettings::sevenLineDump()
{
    Board board(Kind::FluidNC);
    board.sim.fluidNCBoard().setConfiguration(::sevenLineDump);
    FormFluidNCSettings page;
    LogRecorder log;
    QVERIFY(board.open());
    QVERIFY(hasTree(page));

    QCOMPARE(outline(tree(&page, "treeWidget_Settings")),
             (QStringList{"board : ' B1' @board (fixed)", "axes", "  x",
                          "    max_travel_mm : ' 300.000' @axes/x/max_travel_mm",
                          "    step_pin : ' p12' @axes/x/step_pin (fixed)", "  y", "ok"}));
    QCOMPARE(page.getValueForSetting(QStringLiteral("axes/x/max_travel_mm")), QStringLiteral(" 300.000"));
    QCOMPARE(page.getValueForSetting(QStringLiteral("axes/x")), QString());
    QCOMPARE(page.getValueForSetting(QStringLiteral("AXES/X/MAX_TRAVEL_MM")), QString());
    QCOMPARE(log.containing(QStringLiteral("maschine[\\\"x\\\"] = 300;")).size(), 1);
    QCOMPARE(log.containing(QStringLiteral("maschine[")).size(), 1);
    QCOMPARE(scriptValue(QStringLiteral("maschine.x")), QStringLiteral("300"));
    QCOMPARE(scriptValue(QStringLiteral("maschine.z")), QStringLiteral("0"));
}

// Indentation counts blanks only; a value keeps every colon after the first; lines of one
// indentation are siblings; a line opening with a colon is dropped.
void TestFormFluidNCSettings::dumpLayout()
{
    Board board(Kind::FluidNC);
    board.sim.fluidNCBoard().setConfiguration(
        {"a:", "  key: a:b:c", "  b: 1", "  c: 2", "  d:", "\ttabbed: 3"});
    FormFluidNCSettings page;
    QVERIFY(board.open());
    QVERIFY(hasTree(page));

    QCOMPARE(outline(tree(&page, "treeWidget_Settings")),
             (QStringList{"a", "  key : ' a:b:c' @a/key", "  b : ' 1' @a/b", "  c : ' 2' @a/c", "  d",
                          "tabbed : ' 3' @tabbed", "ok"}));
    // Fed directly: a line opening with a colon has no key.
    page.buildSettingsTree({QStringLiteral(": lost"), QStringLiteral("kept: 1")});
    QCOMPARE(outline(tree(&page, "treeWidget_Settings")).mid(7), (QStringList{"kept : ' 1' @kept"}));
}

void TestFormFluidNCSettings::rowWrite_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("border");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<int>("scriptRuns"); // of maschine["x"] = 250;
    QTest::newRow("accepted") << 0 << "border: 2px solid green" << "" << 1;
    QTest::newRow("refused") << 7 << "border: 2px solid red" << "Error:7" << 0;
}

// An edit goes out trimmed as "$<path>=<value>"; the border is grey until the answer, then green
// or red with the error number. Only an accepted max travel reaches the script variable.
void TestFormFluidNCSettings::rowWrite()
{
    QFETCH(int, error);
    QFETCH(QString, border);
    QFETCH(QString, toolTip);
    QFETCH(int, scriptRuns);
    Board board(Kind::FluidNC);
    LogRecorder log;
    if (error != 0)
        board.sim.setErrorOnCommand("$axes/x/max_travel_mm=250", error);
    FormFluidNCSettings page;
    QVERIFY(board.open(Endpoint::WebSocket));
    QVERIFY(hasTree(page));
    QCOMPARE(board.received(), (QList<QByteArray>{"$CD", "$Config/Filename"}));

    FormFluidNCSettingRow* row = findRow(tree(&page, "treeWidget_Settings"), QStringLiteral("axes/x/max_travel_mm"));
    QVERIFY(row);
    edit(row, QStringLiteral("  250  "));
    QCOMPARE(editOf(row)->styleSheet(), QStringLiteral("border: 2px solid grey"));
    QTRY_COMPARE_WITH_TIMEOUT(editOf(row)->styleSheet(), border, Timeout);
    QCOMPARE(editOf(row)->toolTip(), toolTip);
    QCOMPARE(board.sim.receivedLines().last(), QByteArray("$axes/x/max_travel_mm=250"));
    QCOMPARE(board.sim.fluidNCBoard().value("axes/x/max_travel_mm"), error == 0 ? QByteArray("250.000") : QByteArray("300.000"));
    QCOMPARE(log.containing(QStringLiteral("maschine[\\\"x\\\"] = 250;")).size(), scriptRuns);
    if (error == 0)
        QCOMPARE(scriptValue(QStringLiteral("maschine.x")), QStringLiteral("250"));
    // The page answers with what the row shows.
    QCOMPARE(page.getValueForSetting(QStringLiteral("axes/x/max_travel_mm")), QStringLiteral("  250  "));
}

void TestFormFluidNCSettings::save_data()
{
    QTest::addColumn<QByteArray>("fileName");
    QTest::addColumn<bool>("saves");
    QTest::newRow("plain") << QByteArray("config.yaml") << true;
    QTest::newRow("folder") << QByteArray("machines/kit-3.yaml") << true;
    QTest::newRow("further equals sign") << QByteArray("a=b.yaml") << false;
    QTest::newRow("blank") << QByteArray("my config.yaml") << false;
    QTest::newRow("semicolon") << QByteArray("x;y.yaml") << false;
    QTest::newRow("too long") << QByteArray(65, 'c') << false;
}

// Save writes the running configuration into the board's file, then reads the configuration
// again; a file name that is no plain name leaves Save inactive.
void TestFormFluidNCSettings::save()
{
    QFETCH(QByteArray, fileName);
    QFETCH(bool, saves);
    Board board(Kind::FluidNC);
    board.sim.fluidNCBoard().setConfigFileName(fileName);
    FormFluidNCSettings page;
    auto* button = page.findChild<QPushButton*>(QStringLiteral("pushButton_save"));
    QVERIFY(!button->isEnabled());
    QVERIFY(board.open());
    QVERIFY(hasTree(page));
    QCOMPARE(board.received(), (QList<QByteArray>{"$CD", "$Config/Filename"}));
    QCOMPARE(button->isEnabled(), saves);

    // Changed behind the page's back, so that the new dump shows.
    board.sim.fluidNCBoard().setConfiguration(::sevenLineDump);
    QTest::mouseClick(button, Qt::LeftButton);
    if (!saves) {
        // Not even when asked directly.
        page.on_pushButton_save_clicked();
        QCOMPARE(board.received(), QList<QByteArray>{});
        QVERIFY(board.sim.fluidNCBoard().savedFiles().isEmpty());
        return;
    }
    QCOMPARE(board.received(), (QList<QByteArray>{"$CD=" + fileName, "$CD"}));
    QCOMPARE(board.sim.fluidNCBoard().savedFiles().keys(), QList<QByteArray>{fileName});
    QTRY_COMPARE_WITH_TIMEOUT(outline(tree(&page, "treeWidget_Settings")).size(), 7, Timeout);
    QCOMPARE(page.getValueForSetting(QStringLiteral("axes/x/max_travel_mm")), QStringLiteral(" 300.000"));
}

// The Wi-Fi tree: the access points to choose from, the station's network selected without a
// word to the board, the other station settings as rows; choosing sends the SSID.
void TestFormFluidNCSettings::wifiStation()
{
    Board board(Kind::FluidNCWifi);
    FormFluidNCSettings page;
    QVERIFY(board.open());
    QTreeWidget* wifi = tree(&page, "treeWidget_Connection");
    QTRY_COMPARE_WITH_TIMEOUT(wifi->topLevelItemCount(), 9, Timeout);
    QCOMPARE(outline(wifi),
             (QStringList{"Router SSID:", "[=|SSID:net Signal:70 Protected:1=net|SSID:net2 Signal:45 Protected:0=net2]",
                          "Sta/Password : '' @Sta/Password", "Sta/IPMode : 'DHCP' @Sta/IPMode",
                          "Sta/IP : '192.168.4.20' @Sta/IP", "Sta/Gateway : '192.168.4.1' @Sta/Gateway",
                          "Sta/Netmask : '255.255.255.0' @Sta/Netmask", "WiFi/Mode : 'STA' @WiFi/Mode",
                          "Hostname : 'vantrell-sim' @Hostname"}));
    auto* box = qobject_cast<QComboBox*>(wifi->itemWidget(wifi->topLevelItem(1), 0));
    QCOMPARE(box->currentData().toString(), QStringLiteral("net"));
    QCOMPARE(board.received(), (QList<QByteArray>{"$CD", "$Config/Filename", "$Wifi/ListAPs", "$STA", "$WiFi/Mode", "$Hostname"}));

    box->setCurrentIndex(2);
    box->setCurrentIndex(0);
    QCOMPARE(board.received(), (QList<QByteArray>{"$Sta/SSID=net2", "$Sta/SSID="}));
    QCOMPARE(board.sim.fluidNCBoard().wifiSetting("Sta/SSID"), QByteArray());

    // A Wi-Fi row writes its key like any row.
    edit(findRow(wifi, QStringLiteral("Hostname")), QStringLiteral("shop-mill"));
    QCOMPARE(board.received(), (QList<QByteArray>{"$Hostname=shop-mill"}));
    QCOMPARE(board.sim.fluidNCBoard().wifiSetting("Hostname"), QByteArray("shop-mill"));
}

void TestFormFluidNCSettings::unsendableNetworkRefusedWithReason_data()
{
    QTest::addColumn<QString>("ssid");
    // Each holds a byte that the controller takes as a real-time command.
    QTest::newRow("letter beyond ASCII") << QStringLiteral("Caf\u00e9");
    QTest::newRow("status query") << QStringLiteral("net?");
    QTest::newRow("cycle start") << QStringLiteral("go~");
    QTest::newRow("feed hold") << QStringLiteral("hi!");
}

// A network whose name cannot go out as plain text is not sent: the page says why and the box
// shows the network that is really set.
void TestFormFluidNCSettings::unsendableNetworkRefusedWithReason()
{
    QFETCH(QString, ssid);
    Board board(Kind::FluidNCWifi);
    board.sim.fluidNCBoard().setAccessPointLine(
        QByteArray(R"({"AP_LIST":[{"SSID":"net","SIGNAL":"70","IS_PROTECTED":"1"},{"SSID":")") + ssid.toUtf8()
        + R"(","SIGNAL":"45","IS_PROTECTED":"0"}]})");
    FormFluidNCSettings page;
    QVERIFY(board.open());
    QTreeWidget* wifi = tree(&page, "treeWidget_Connection");
    QTRY_VERIFY_WITH_TIMEOUT(outline(wifi).filter(QStringLiteral("@Hostname")).size() == 1, Timeout);
    auto* box = qobject_cast<QComboBox*>(wifi->itemWidget(wifi->topLevelItem(1), 0));
    auto* label = qobject_cast<QLabel*>(wifi->itemWidget(wifi->topLevelItem(0), 0));
    QVERIFY(box && label);
    QCOMPARE(box->itemData(2).toString(), ssid);
    board.received();

    box->setCurrentIndex(2);
    QCOMPARE(box->currentData().toString(), QStringLiteral("net"));
    QVERIFY2(label->text().contains(QLatin1Char('"') + ssid + QStringLiteral("\" was not sent")), qPrintable(label->text()));
    QVERIFY(label->text().contains(QLatin1String("real-time commands")));
    // Another network goes out as before, and the reason is gone.
    box->setCurrentIndex(0);
    QCOMPARE(board.received(), (QList<QByteArray>{"$Sta/SSID="}));
    QCOMPARE(label->text(), QStringLiteral("Router SSID:"));
}

void TestFormFluidNCSettings::accessPointList_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QStringList>("entries"); // of the Wi-Fi tree before the station rows
    QTest::newRow("element without SIGNAL")
        << QByteArray(R"({"AP_LIST":[{"SSID":"a","IS_PROTECTED":"0"},{"SSID":"b","SIGNAL":"5","IS_PROTECTED":"0"}]})")
        << QStringList{"Router SSID:", "[=|SSID:b Signal:5 Protected:0=b]"};
    QTest::newRow("empty list") << QByteArray(R"({"AP_LIST":[]})") << QStringList{"Router SSID:", "[=]"};
    QTest::newRow("null list") << QByteArray(R"({"AP_LIST":null})") << QStringList{"Router SSID:", "[=]"};
    QTest::newRow("number member")
        << QByteArray(R"({"AP_LIST":[{"SSID":"c","SIGNAL":70,"IS_PROTECTED":true}]})")
        << QStringList{"Router SSID:", "[=|SSID:c Signal: Protected:=c]"};
    QTest::newRow("not JSON") << QByteArray(R"({"AP_LIST":[{"SSID":"d")") << QStringList{};
    QTest::newRow("no AP_LIST") << QByteArray(R"({"AP":[], "note":"AP_LIST"})") << QStringList{};
}

// Access-point lists as the board may print them: only complete entries, an empty choice first.
void TestFormFluidNCSettings::accessPointList()
{
    QFETCH(QByteArray, line);
    QFETCH(QStringList, entries);
    Board board(Kind::FluidNCWifi);
    board.sim.fluidNCBoard().setAccessPointLine(line);
    FormFluidNCSettings page;
    QVERIFY(board.open());
    QTreeWidget* wifi = tree(&page, "treeWidget_Connection");
    // The station rows come after the list: once the host name is there, the list was read.
    QTRY_VERIFY_WITH_TIMEOUT(outline(wifi).filter(QStringLiteral("@Hostname")).size() == 1, Timeout);
    QCOMPARE(outline(wifi).mid(0, entries.size()), entries);
    QCOMPARE(outline(wifi).size(), entries.size() + 7);
}

void TestFormFluidNCSettings::controllerTextRunsNoScript_data()
{
    QTest::addColumn<QByteArray>("dumped");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("travel");
    QTest::newRow("from the dump") << QByteArray("1;evil()") << QString() << "0";
    QTest::newRow("typed") << QByteArray("abc") << QStringLiteral("1;evil()") << "0";
    QTest::newRow("number typed") << QByteArray("abc") << QStringLiteral(" 2.5e2 ") << "250";
    QTest::newRow("infinite") << QByteArray("inf") << QStringLiteral("nan") << "0";
}

// Max-travel values run the script only as numbers: controller text and user text never run as
// code.
void TestFormFluidNCSettings::controllerTextRunsNoScript()
{
    QFETCH(QByteArray, dumped);
    QFETCH(QString, typed);
    QFETCH(QString, travel);
    Maschine::instance()->interpreter.runScript(
        QStringLiteral("var evilRan = 0; function evil() { evilRan = 1; }"));
    Board board(Kind::FluidNC);
    // A text value: the board takes whatever is typed.
    board.sim.fluidNCBoard().setConfiguration({"axes:", "  x:", "    max_travel_mm: " + dumped});
    FormFluidNCSettings page;
    QVERIFY(board.open());
    QVERIFY(hasTree(page));
    if (!typed.isEmpty()) {
        FormFluidNCSettingRow* row = findRow(tree(&page, "treeWidget_Settings"), QStringLiteral("axes/x/max_travel_mm"));
        edit(row, typed);
        QTRY_COMPARE_WITH_TIMEOUT(editOf(row)->styleSheet(), QStringLiteral("border: 2px solid green"), Timeout);
    }
    QCOMPARE(scriptValue(QStringLiteral("evilRan")), QStringLiteral("0"));
    QCOMPARE(scriptValue(QStringLiteral("maschine.x")), travel);
}

void TestFormFluidNCSettings::passwordNeverShownOrLogged_data()
{
    QTest::addColumn<Endpoint>("endpoint");
    QTest::newRow("pty") << Endpoint::Pty;
    QTest::newRow("websocket") << Endpoint::WebSocket;
}

// A password row is typed blind and starts empty; the new password reaches the board, but no
// debug line of the page or the link shows the old or the new one.
void TestFormFluidNCSettings::passwordNeverShownOrLogged()
{
    QFETCH(Endpoint, endpoint);
    Board board(Kind::FluidNCWifi);
    // Frames that cut lines apart, the secret ones too.
    board.sim.setFrameSplit(7);
    FormFluidNCSettings page;
    LogRecorder log;
    QVERIFY(board.open(endpoint));
    QTreeWidget* wifi = tree(&page, "treeWidget_Connection");
    QTRY_VERIFY_WITH_TIMEOUT(findRow(wifi, QStringLiteral("Sta/Password")), Timeout);
    FormFluidNCSettingRow* row = findRow(wifi, QStringLiteral("Sta/Password"));
    QCOMPARE(editOf(row)->echoMode(), QLineEdit::Password);
    QCOMPARE(row->getValue(), QString());
    QCOMPARE(board.received().size(), 6); // the queries

    edit(row, QStringLiteral("new-secret-7"));
    QTRY_COMPARE_WITH_TIMEOUT(board.sim.fluidNCBoard().wifiSetting("Sta/Password"), QByteArray("new-secret-7"), Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(editOf(row)->styleSheet(), QStringLiteral("border: 2px solid green"), Timeout);
    QCOMPARE(row->getValue(), QString());
    // Leaving the empty field sends no empty password.
    QTest::keyClick(editOf(row), Qt::Key_Return);
    QCOMPARE(board.received(), (QList<QByteArray>{"$Sta/Password=new-secret-7"}));

    QVERIFY(!log.containing(QStringLiteral("Sta/Password=***")).isEmpty());
    for (const QString& secret : {QStringLiteral("sim-secret-42"), QStringLiteral("new-secret-7")})
        QVERIFY2(log.containing(secret).isEmpty(), qPrintable(log.containing(secret).join(QLatin1Char('\n'))));
}

void TestFormFluidNCSettings::realTimeCharactersNotSent_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("tab inside") << QStringLiteral("a\tb");
    QTest::newRow("soft reset") << QStringLiteral("a\x18");
    QTest::newRow("delete") << QStringLiteral("a\x7f");
    QTest::newRow("status query") << QStringLiteral("5?");
    QTest::newRow("feed hold") << QStringLiteral("!5");
    QTest::newRow("cycle start") << QStringLiteral("~");
    QTest::newRow("beyond ASCII") << QStringLiteral("caf\u00e9");
    QTest::newRow("override byte") << QString(QChar(0x91));
}

// A value the firmware would partly take as real-time commands is not sent: the row turns red.
void TestFormFluidNCSettings::realTimeCharactersNotSent()
{
    QFETCH(QString, value);
    Board board(Kind::FluidNC);
    board.sim.fluidNCBoard().setConfiguration({"PWM:", "  speed_map: 0=0% 1000=100%"});
    FormFluidNCSettings page;
    QVERIFY(board.open());
    QVERIFY(hasTree(page));
    QCOMPARE(board.received(), (QList<QByteArray>{"$CD", "$Config/Filename"}));
    FormFluidNCSettingRow* row = findRow(tree(&page, "treeWidget_Settings"), QStringLiteral("PWM/speed_map"));
    editOf(row)->setText(value);
    QTest::keyClick(editOf(row), Qt::Key_Return);

    QCOMPARE(editOf(row)->styleSheet(), QStringLiteral("border: 2px solid red"));
    QCOMPARE(editOf(row)->toolTip(), QStringLiteral("invalid value"));
    QCOMPARE(board.received(), QList<QByteArray>{});
    QCOMPARE(board.sim.receivedRealtime().count(char(0x18)), 0);
}

TEST_MAIN(TestFormFluidNCSettings)
#include "tst_FormFluidNCSettings.moc"
