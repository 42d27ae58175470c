// The machine selection dialog: silent choice of the only candidate, the dialog for several,
// keeping a valid choice, and choosing afresh after the link invalidated it.
#include "vantrell/app/VantrellSettings.h"
#include "vantrell/grbl/MachineButton.h"
#include "vantrell/grbl/MachineSelector.h"

#include <QCheckBox>
#include <QScrollArea>
#include <QTest>
#include "tests/support/TestMain.h"

namespace {

const QString kBoardLine = QStringLiteral("INFO:root:hostname:mill adress:['10.0.0.5'] port:81 service:board");

// Paths are joined with colons, so "/dev/a" and "/dev/b" become "/dev/a:/dev/b" and a path must
// not contain a colon itself. An empty list leaves no extra ports. invalidatedChoiceRescans()
// changes the variable under a living selector, so it has to be read on each scan and not just
// once.
void setExtraPorts(const QStringList& paths)
{
    qputenv("VANTRELL_EXTRA_PORTS", paths.join(QLatin1Char(':')).toUtf8());
}

// Records every emission of the selector.
struct Choices
{
    // Both lambdas hold this, so the object must stay where it was built, neither copied nor
    // moved, as long as the selector can emit.
    explicit Choices(MachineSelector& selector)
    {
        // The signal passes a reference to a shared pointer. Appending copies the pointer, so the
        // list shares the record with the selector.
        QObject::connect(&selector, &MachineSelector::selectedMachine, &selector,
                         [this](QSharedPointer<GrblMaschine>& m) { selected.append(m); });
        QObject::connect(&selector, &MachineSelector::unchanged, &selector, [this] { ++unchanged; });
    }
    QList<QSharedPointer<GrblMaschine>> selected;
    int unchanged = 0;
};

// Searches all descendants by exact caption and returns null when none fits. Network machines
// carry host and address on two lines, so the name must include the line feed.
MachineButton* buttonNamed(MachineSelector& selector, const QString& name)
{
    const auto buttons = selector.findChildren<MachineButton*>();
    for (MachineButton* button : buttons) {
        if (button->text() == name)
            return button;
    }
    return nullptr;
}

} // namespace

// Discovery is off at the start of each test, so candidates come from the environment variable or
// from lines handed to the selector's own crawler. The number of candidates then decides between a
// silent choice and the dialog.
class TestMachineSelector : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void acceptedPorts_data();
    void acceptedPorts();
    void singlePortIsTakenSilently();
    void singleNetworkMachineIsTakenSilently();
    void portAndNetworkMachineAskTheUser();
    void sameMachineAnnouncedTwiceCountsTwice();
    void validChoiceStaysUnchanged();
    void invalidatedChoiceRescans();
    void ethernetBoxSwitchesDiscovery();
};

// Runs before each test function and each data row. The setting and the environment variable both
// outlive a selector, so one test's candidates would otherwise leak into the next.
void TestMachineSelector::init()
{
    VantrellSettings::setMdnsEnable(false);
    setExtraPorts({});
}

// Without ids the description must match exactly; with ids, the vendor and product numbers decide.
// Rows with hasIds == false carry 0 for both numbers.
void TestMachineSelector::acceptedPorts_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("hasIds");
    QTest::addColumn<int>("vendor");
    QTest::addColumn<int>("product");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("CH340 by description") << "USB-SERIAL CH340" << false << 0 << 0 << true;
    QTest::newRow("German description") << "Serielles USB-Gerät" << false << 0 << 0 << true;
    // The same text as the first row in lower case: the comparison is case-sensitive.
    QTest::newRow("description in other case") << "usb-serial ch340" << false << 0 << 0 << false;
    QTest::newRow("description with more") << "USB Serial Port (COM3)" << false << 0 << 0 << false;
    // This description is not among the accepted ones, so the ids alone must carry the port.
    QTest::newRow("CH340 by id") << "USB2.0-Ser!" << true << 0x1a86 << 0x7523 << true;
    QTest::newRow("FTDI FT232R") << "FT232R USB UART" << true << 0x0403 << 0x6001 << true;
    QTest::newRow("FTDI FT231X") << "" << true << 0x0403 << 0x6015 << true;
    // Shares its vendor with the two FTDI rows above, which shows that for this vendor the product
    // counts too.
    QTest::newRow("other FTDI") << "" << true << 0x0403 << 0x6010 << false;
    QTest::newRow("CP210x") << "CP2102 USB to UART" << true << 0x10c4 << 0xea60 << true;
    QTest::newRow("any Arduino") << "Arduino Mega" << true << 0x2341 << 0x0042 << true;
    // 0x7523 is the product number of the CH340 row. Under another vendor it must not be enough.
    QTest::newRow("other vendor") << "USB Modem" << true << 0x1234 << 0x7523 << false;
    QTest::newRow("built-in port") << "" << false << 0 << 0 << false;
}

void TestMachineSelector::acceptedPorts()
{
    QFETCH(QString, description);
    QFETCH(bool, hasIds);
    QFETCH(int, vendor);
    QFETCH(int, product);
    // The columns are int because the rows stream plain integer literals. Every value fits 16
    // bits, the largest being 0xea60 = 60000, so the casts lose nothing.
    QTEST(MachineSelector::isAcceptedPort(description, hasIds, quint16(vendor), quint16(product)), "accepted");
}

void TestMachineSelector::singlePortIsTakenSilently()
{
    // The test creates no such device; the machine is still expected to be valid after selection.
    setExtraPorts({QStringLiteral("/dev/pts/selector-a")});
    MachineSelector selector;
    Choices choices(selector);

    selector.selectMachine();
    QCOMPARE(choices.selected.size(), 1);
    QCOMPARE(choices.unchanged, 0);
    QVERIFY(!selector.isVisible());
    // Signal and getter must hand out the same record, not two equal ones, since QCOMPARE on the
    // shared pointers compares addresses.
    const auto machine = selector.getMachine();
    QCOMPARE(choices.selected.first(), machine);
    QCOMPARE(machine->getType(), int(GrblMaschine::Serial));
    QCOMPARE(machine->getDevicePath(), QStringLiteral("/dev/pts/selector-a"));
    QVERIFY(machine->isValid());
}

void TestMachineSelector::singleNetworkMachineIsTakenSilently()
{
    MachineSelector selector;
    Choices choices(selector);
    // Stands in for a line printed by the discovery script, so the entry takes the crawler's usual
    // signal path into the selector although discovery is off.
    selector.getCrawler()->parseLine(kBoardLine);

    selector.selectMachine();
    QCOMPARE(choices.selected.size(), 1);
    QVERIFY(!selector.isVisible());
    // Converting the machine back must return the fields of the announced line unchanged.
    const MDNSEntry entry = selector.getMachine()->toMDNSEntry();
    QCOMPARE(selector.getMachine()->getType(), int(GrblMaschine::Network));
    QCOMPARE(selector.getMachine()->getName(), QStringLiteral("mill\n10.0.0.5"));
    QCOMPARE(entry.address, QStringLiteral("10.0.0.5"));
    QCOMPARE(entry.port, 81u);
    QCOMPARE(entry.service, QStringLiteral("board"));
}

void TestMachineSelector::portAndNetworkMachineAskTheUser()
{
    setExtraPorts({QStringLiteral("/dev/pts/selector-b")});
    MachineSelector selector;
    Choices choices(selector);
    selector.getCrawler()->parseLine(kBoardLine);

    selector.selectMachine();
    // Two candidates, so selectMachine() must return with the dialog open and nothing chosen. If
    // it blocked until the dialog closed, the click below would never be reached.
    QVERIFY(choices.selected.isEmpty());
    QVERIFY(selector.isVisible());
    QVERIFY(buttonNamed(selector, QStringLiteral("/dev/pts/selector-b")));
    MachineButton* network = buttonNamed(selector, QStringLiteral("mill\n10.0.0.5"));
    QVERIFY(network);
    QCOMPARE(network->minimumSize(), QSize(100, 100));

    // The click must emit the choice and close the dialog in one go, as both are checked without
    // waiting.
    QTest::mouseClick(network, Qt::LeftButton);
    QCOMPARE(choices.selected.size(), 1);
    QVERIFY(!selector.isVisible());
    QCOMPARE(selector.getMachine()->getType(), int(GrblMaschine::Network));
    QCOMPARE(selector.getMachine()->toMDNSEntry().address, QStringLiteral("10.0.0.5"));
}

// Identical announcements are not merged. Two equal lines make two candidates, which is enough to
// open the dialog.
void TestMachineSelector::sameMachineAnnouncedTwiceCountsTwice()
{
    MachineSelector selector;
    Choices choices(selector);
    selector.getCrawler()->parseLine(kBoardLine);
    selector.getCrawler()->parseLine(kBoardLine);

    selector.selectMachine();
    QVERIFY(choices.selected.isEmpty());
    QVERIFY(selector.isVisible());
    // Each matching caption adds a bool, that is 0 or 1, so the sum is the number of matches.
    int networkButtons = 0;
    for (MachineButton* button : selector.findChildren<MachineButton*>())
        networkButtons += button->text() == QLatin1String("mill\n10.0.0.5");
    QCOMPARE(networkButtons, 2);
}

void TestMachineSelector::validChoiceStaysUnchanged()
{
    setExtraPorts({QStringLiteral("/dev/pts/selector-c")});
    MachineSelector selector;
    Choices choices(selector);
    selector.selectMachine();
    QCOMPARE(choices.selected.size(), 1);

    // A second candidate appears, but the valid choice stands.
    selector.getCrawler()->parseLine(kBoardLine);
    // Each call with a valid choice answers with one unchanged() and no new selection, hence 2
    // after two calls.
    selector.selectMachine();
    selector.selectMachine();
    QCOMPARE(choices.selected.size(), 1);
    QCOMPARE(choices.unchanged, 2);
    QVERIFY(!selector.isVisible());
}

void TestMachineSelector::invalidatedChoiceRescans()
{
    setExtraPorts({QStringLiteral("/dev/pts/selector-d")});
    MachineSelector selector;
    Choices choices(selector);
    selector.selectMachine();
    // Shares the record with the selector, so clearing its valid flag reaches the selector too.
    // Holding it also keeps the address in use, so the comparison with the new machine cannot be
    // misled by reused memory.
    const auto first = selector.getMachine();

    // The transport reports a connection error on the record it holds; the board comes back
    // on another device.
    first->setValid(false);
    setExtraPorts({QStringLiteral("/dev/pts/selector-e")});
    selector.selectMachine();
    QCOMPARE(choices.unchanged, 0);
    QCOMPARE(choices.selected.size(), 2);
    QVERIFY(selector.getMachine() != first);
    QCOMPARE(selector.getMachine()->getDevicePath(), QStringLiteral("/dev/pts/selector-e"));
    QVERIFY(selector.getMachine()->isValid());
}

void TestMachineSelector::ethernetBoxSwitchesDiscovery()
{
    // The widgets are found by object name, so renaming them in the dialog makes these lookups
    // return null.
    auto box = [](MachineSelector& s) { return s.findChild<QCheckBox*>(QStringLiteral("checkBox_ethernet")); };
    auto area = [](MachineSelector& s) { return s.findChild<QScrollArea*>(QStringLiteral("scrollArea")); };
    {
        MachineSelector selector;
        QVERIFY(!box(selector)->isChecked());
        // The dialog is not shown here, so isVisible() would be false in any case. isHidden()
        // tells whether the area itself was hidden.
        QVERIFY(area(selector)->isHidden());
        box(selector)->setChecked(true);
        QVERIFY(VantrellSettings::mdnsEnable());
        QVERIFY(!area(selector)->isHidden());
    }
    // A new selector has to take its state from the setting that the first one stored, not from
    // the first one's widgets.
    MachineSelector selector;
    QVERIFY(box(selector)->isChecked());
    QVERIFY(!area(selector)->isHidden());
    box(selector)->setChecked(false);
    QVERIFY(!VantrellSettings::mdnsEnable());
    QVERIFY(area(selector)->isHidden());
}

TEST_MAIN(TestMachineSelector)
#include "tst_MachineSelector.moc"
