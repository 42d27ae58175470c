// The hub: registration in either order wires each pair exactly once, getters follow the life of
// the registered objects, and the hub can be shut down and created again.
#include "vantrell/grbl/GrblSender.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/jobs/GcodeBrowser.h"
#include "vantrell/jobs/GcodeProject.h"
#include "vantrell/jobs/SettingsToolChange.h"
#include "vantrell/settings/Machine_Settings.h"
#include "vantrell/settings/Settings.h"
#include "vantrell/view3d/GcodeRender.h"
#include "vantrell/workflows/Mode_PCB.h"
#include "vantrell/workflows/Mode_STL.h"
#include "vantrell/workflows/Pcb_Settings.h"
#include "vantrell/workflows/ServerHandler.h"

#include <QGuiApplication>
#include <QTest>
#include "tests/support/TestMain.h"

#include <memory>

namespace {

// Reads QObject::receivers, which is protected, through a member pointer named by a subclass.
struct SignalPeek : QObject
{
    // The member pointer has the type int (QObject::*)(const char*) const because receivers()
    // belongs to QObject, so it works on any QObject without a cast. The result counts every
    // connection to the signal, whoever receives it.
    static int receiverCount(const QObject* object, const char* signal)
    {
        int (QObject::*count)(const char*) const = &SignalPeek::receivers;
        return (object->*count)(signal);
    }
};

// The number of connections that remove() takes away from the signal.
template<typename Remove>
int countRemoved(const QObject* from, const char* signal, Remove remove)
{
    // Taking the difference leaves out connections to other receivers, so the result covers just
    // what remove() cut.
    const int before = SignalPeek::receiverCount(from, signal);
    remove();
    return before - SignalPeek::receiverCount(from, signal);
}

// The number of connections from signal to slot. Removes them: call it once per pair, last.
int takeConnections(const QObject* from, const char* signal, const QObject* to, const char* slot)
{
    // disconnect() drops all connections of the pair at once: wired twice gives 2, not wired gives
    // 0. A second call for the same pair would find nothing and return 0.
    return countRemoved(from, signal, [&] { QObject::disconnect(from, signal, to, slot); });
}

// The same for connections made with member function pointers.
template<typename Sender, typename Signal, typename Receiver, typename Slot>
int takeConnections(const Sender* from, const char* signal, Signal memberSignal, const Receiver* to, Slot memberSlot)
{
    // The signal is passed twice, as a string for counting and as a member pointer for
    // disconnecting, because a disconnect by SLOT string does not match connections made with
    // member pointers.
    return countRemoved(from, signal, [&] { QObject::disconnect(from, memberSignal, to, memberSlot); });
}

// Signatures must match the declared parameter types. An unknown signal counts 0 receivers, which
// would look like missing wiring.
const char* const tableChanged = SIGNAL(tableChanged(float,float,float,float));
const char* const pcbSizeChanged = SIGNAL(pcbSizeChanged(float,float,float));
const char* const pcbPositionChanged = SIGNAL(pcbPositionChanged(float,float,float));
const char* const pcbProbePositionChanged = SIGNAL(pcbProbePositionChanged(float,float,float));
const char* const applicationStateChanged = SIGNAL(applicationStateChanged(Qt::ApplicationState));

// Builds an object on its first letter in the order and registers the same object again on each
// later one, so that an order string describes a whole registration history.
template<typename T>
void step(std::unique_ptr<T>& object, void (Maschine::*setter)(T*))
{
    // "RMM", for example, builds the view, builds the page and then registers the page again. The
    // first letter calls no setter, so this only suits types that register themselves with the hub
    // in their constructor.
    if (object)
        (Maschine::instance()->*setter)(object.get());
    else
        object = std::make_unique<T>();
}

} // namespace

// The hub is one shared instance, so each test ends with its shutdown and the next call to
// instance() starts from an empty one. Most checks count connections instead of watching effects,
// because a doubled connection often shows no difference in the result.
class TestMaschine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void cleanupTestCase();

    void gettersNullBeforeRegistration();
    void gettersFollowRegisteredObjects();
    void tableWiredOnce_data();
    void tableWiredOnce();
    void pcbWiredOnce_data();
    void pcbWiredOnce();
    void remoteServiceWiredOnce();
    void senderWiredOnce_data();
    void senderWiredOnce();
    void applicationStateRedrawsOnce();
    void destroyedObjectsAreNotWired();
    void shutdownDestroysOwnedObjects();
};

// Runs after each test function and data row, when the objects local to that test are already
// destroyed.
void TestMaschine::cleanup()
{
    Maschine::shutdown();
}

// cleanup() has run just before, so shutdown() must also cope with a hub that is already gone.
void TestMaschine::cleanupTestCase()
{
    Maschine::shutdown();
}

void TestMaschine::gettersNullBeforeRegistration()
{
    Maschine* hub = Maschine::instance();
    QCOMPARE(Maschine::instance(), hub);
    QVERIFY(!hub->getSender());
    QVERIFY(!hub->getMachine_settings());
    QVERIFY(!hub->getGcodeBrowser());
    QVERIFY(!hub->getGcodeProject());
    QVERIFY(!hub->getSettingsToolChange());
    QVERIFY(!hub->getSettings());
    // The remote service belongs to the hub itself and is there from the start, unlike the
    // registered objects above.
    QVERIFY(hub->serverHandler);
}

void TestMaschine::gettersFollowRegisteredObjects()
{
    Maschine* hub = Maschine::instance();
    auto sender = std::make_unique<GRBL::GrblSender>();
    // The sender and the project are handed over explicitly; the page, the browser, the tool
    // change settings and the settings windows are expected to register on construction.
    hub->setSender(sender.get());
    auto page = std::make_unique<Machine_Settings>();
    auto browser = std::make_unique<GcodeBrowser>();
    auto project = std::make_unique<GcodeProject>();
    hub->setGcodeProject(project.get());
    auto toolChange = std::make_unique<SettingsToolChange>();
    auto first = std::make_unique<Settings>();
    QCOMPARE(hub->getSettings(), first.get());
    // The newest window replaces the first, although the first is still alive.
    auto second = std::make_unique<Settings>();

    // Compared only after everything is registered, so a later registration that disturbs an
    // earlier one shows up as well.
    QCOMPARE(hub->getSender(), sender.get());
    QCOMPARE(hub->getMachine_settings(), page.get());
    QCOMPARE(hub->getGcodeBrowser(), browser.get());
    QCOMPARE(hub->getGcodeProject(), project.get());
    QCOMPARE(hub->getSettingsToolChange(), toolChange.get());
    QCOMPARE(hub->getSettings(), second.get());

    second.reset();
    QVERIFY(!hub->getSettings()); // the replaced window does not come back
    // No object is unregistered by hand. Destroying it must be enough to turn its getter to null.
    sender.reset();
    page.reset();
    browser.reset();
    project.reset();
    toolChange.reset();
    QVERIFY(!hub->getSender());
    QVERIFY(!hub->getMachine_settings());
    QVERIFY(!hub->getGcodeBrowser());
    QVERIFY(!hub->getGcodeProject());
    QVERIFY(!hub->getSettingsToolChange());
}

void TestMaschine::tableWiredOnce_data()
{
    // R: the 3D view, M: the machine settings page.
    QTest::addColumn<QString>("order");
    QTest::newRow("view first") << "RM";
    QTest::newRow("page first") << "MR";
    // The repeated letter passes the same object to its setter once more, which must not add a
    // second set of connections.
    QTest::newRow("page registered again") << "RMM";
    QTest::newRow("view registered again") << "MRR";
    QTest::newRow("both again") << "RMRM";
}

void TestMaschine::tableWiredOnce()
{
    QFETCH(QString, order);
    std::unique_ptr<GcodeRender> render;
    std::unique_ptr<Machine_Settings> page;
    for (const QChar c : order) {
        if (c == QLatin1Char('R'))
            step(render, &Maschine::setGcodeRender);
        else
            step(page, &Maschine::setMachine_settings);
    }

    // The total has to be read first, since takeConnections() removes what it counts. Three is the
    // sum of the three pairs below, so any further receiver would be noticed.
    QCOMPARE(SignalPeek::receiverCount(page.get(), tableChanged), 3);
    QCOMPARE(takeConnections(page.get(), tableChanged, render->getMillingTable(),
                             SLOT(changeTable(float,float,float,float))),
             1);
    QCOMPARE(takeConnections(page.get(), tableChanged, render.get(), SLOT(setCameraSettings(float,float,float,float))),
             1);
    QCOMPARE(takeConnections(page.get(), tableChanged, &render->stlPreview,
                             SLOT(changeTable(float,float,float,float))),
             1);
}

void TestMaschine::pcbWiredOnce_data()
{
    // R: the 3D view, S: the PCB settings page, P: the PCB mode page.
    QTest::addColumn<QString>("order");
    // All six orders of the three objects, then one with everything registered twice, then two
    // without a view. In "RSPRSP" the first three letters build and the last three register again.
    for (const char* order : {"RSP", "RPS", "SRP", "SPR", "PRS", "PSR", "RSPRSP", "SPSP", "PS"})
        QTest::newRow(order) << QString::fromLatin1(order);
}

void TestMaschine::pcbWiredOnce()
{
    QFETCH(QString, order);
    std::unique_ptr<GcodeRender> render;
    std::unique_ptr<Pcb_Settings> settings;
    std::unique_ptr<Mode_PCB> mode;
    for (const QChar c : order) {
        if (c == QLatin1Char('R'))
            step(render, &Maschine::setGcodeRender);
        else if (c == QLatin1Char('S'))
            step(settings, &Maschine::setPcb_Settings);
        else
            step(mode, &Maschine::setMode_PCB);
    }

    // The mode page must find its settings page in every order, with or without a view.
    QCOMPARE(mode->getPcbSettings(), settings.get());
    // All these signals end in the view's table or preview, so without a view no receiver is
    // expected. With one, size and position each go to both table and preview, giving 2, while the
    // probe position goes to the table alone.
    const int expected = render ? 1 : 0;
    QCOMPARE(SignalPeek::receiverCount(settings.get(), pcbSizeChanged), 2 * expected);
    QCOMPARE(SignalPeek::receiverCount(settings.get(), pcbPositionChanged), 2 * expected);
    QCOMPARE(SignalPeek::receiverCount(settings.get(), pcbProbePositionChanged), expected);
    // The orders without R leave render null, so there is no table or preview to look up.
    if (!render)
        return;
    MillingTable* table = render->getMillingTable();
    PcbRenderHelper* preview = &render->pcbPreview;
    QCOMPARE(takeConnections(settings.get(), pcbSizeChanged, table, SLOT(changePCBSize(float,float,float))), 1);
    QCOMPARE(takeConnections(settings.get(), pcbProbePositionChanged, table,
                             SLOT(changeProbePosition(float,float,float))),
             1);
    QCOMPARE(takeConnections(settings.get(), pcbPositionChanged, table, SLOT(changePCBPosition(float,float,float))),
             1);
    QCOMPARE(takeConnections(settings.get(), pcbPositionChanged, preview, SLOT(pcbPositionChanged(float,float,float))),
             1);
    QCOMPARE(takeConnections(settings.get(), pcbSizeChanged, preview, SLOT(pcbSizeChanged(float,float,float))), 1);
}

void TestMaschine::remoteServiceWiredOnce()
{
    Maschine* hub = Maschine::instance();
    Mode_PCB pcb;
    Mode_STL stl;
    // Mode_PCB has already registered itself on construction, so this is a repeated registration
    // and each count below must still be 1.
    hub->setMode_PCB(&pcb);
    hub->setMode_STL(&stl);

    const ServerHandler* service = hub->serverHandler;
    QCOMPARE(takeConnections(service, SIGNAL(pcbTopGcode(QString)), &pcb, SLOT(tcpLayout(QString))), 1);
    QCOMPARE(takeConnections(service, SIGNAL(pcbBotGcode(QString)), &pcb, SLOT(tcpBotLayout(QString))), 1);
    QCOMPARE(takeConnections(service, SIGNAL(pcbDrillGcode(QString)), &pcb, SLOT(tcpDrill(QString))), 1);
    QCOMPARE(takeConnections(service, SIGNAL(pcbOutlineGcode(QString)), &pcb, SLOT(tcpOutline(QString))), 1);
    QCOMPARE(takeConnections(service, SIGNAL(stlGcode(QString)), &stl, SLOT(tcpSTL(QString))), 1);
    // DXF code goes to the same page as STL code, only to another slot.
    QCOMPARE(takeConnections(service, SIGNAL(dxfGcode(QString)), &stl, SLOT(tcpDXF(QString))), 1);
}

void TestMaschine::senderWiredOnce_data()
{
    // S: the link facade, M: the machine settings page.
    QTest::addColumn<QString>("order");
    QTest::newRow("sender first") << "SM";
    QTest::newRow("page first") << "MS";
    QTest::newRow("both again") << "SMSM";
}

void TestMaschine::senderWiredOnce()
{
    QFETCH(QString, order);
    std::unique_ptr<GRBL::GrblSender> sender;
    std::unique_ptr<Machine_Settings> page;
    for (const QChar c : order) {
        if (c == QLatin1Char('S')) {
            // GrblSender does not register itself, so step() does not fit: the setter has to be
            // called on the first letter as well.
            if (!sender)
                sender = std::make_unique<GRBL::GrblSender>();
            Maschine::instance()->setSender(sender.get()); // the main window registers its facade
        } else {
            step(page, &Maschine::setMachine_settings);
        }
    }

    // A probe reply reaches the interpreter's last probe.
    AdvancedGcodeInterpreter& interpreter = Maschine::instance()->interpreter;
    // The reply is emitted by hand, and the interpreter is asked right afterwards, so the position
    // has to arrive without an event loop.
    Q_EMIT sender->getStatus()->emitProbePos(QVector4D(1.5f, -2.0f, 3.25f, 1.0f));
    // Each bracket is replaced by its value with nothing in between: 1.5, -2 and 3.25 join to
    // "1.5-23.25".
    QCOMPARE(interpreter.evaluateExpression(QStringLiteral("[last_probe_.x][last_probe_.y][last_probe_.z]")),
             QStringLiteral("1.5-23.25"));

    GRBL::Status* status = sender->getStatus();
    // Has to follow the emission above, because counting cuts the connection. The count is needed
    // too: a doubled connection would just store the same position twice and pass the first check.
    QCOMPARE(takeConnections(status, SIGNAL(emitProbePos(QVector4D)), &interpreter, SLOT(setLastProbePos(QVector4D))),
             1);
    // The page's own connections to the status.
    QCOMPARE(takeConnections(status, SIGNAL(emitSetting(int,double)), &GRBL::Status::emitSetting, page.get(),
                             &Machine_Settings::getGRBLSetting),
             1);
    QCOMPARE(takeConnections(status, SIGNAL(emitVantrell(QString)), &GRBL::Status::emitVantrell, page.get(),
                             &Machine_Settings::getUsbVantrellMessage),
             1);
}

void TestMaschine::applicationStateRedrawsOnce()
{
    // Other objects may already listen to the application, so only the increase is checked.
    const int before = SignalPeek::receiverCount(qGuiApp, applicationStateChanged);
    GcodeRender render;
    // The view has registered itself on construction. Registering it again must still leave a
    // single new connection.
    Maschine::instance()->setGcodeRender(&render);
    QCOMPARE(SignalPeek::receiverCount(qGuiApp, applicationStateChanged), before + 1);

    // One state change flips the redraw marker once (the first flip leaves it shown and returns
    // false): flipping it by hand then hides it and returns true.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    // Successive flips return false, true, false. After one flip by the signal this one is the
    // second and returns true; had the signal arrived twice, it would be the third and return
    // false.
    QCOMPARE(render.getMillingTable()->toggleRedrawMarker(), true);
}

// The view and the sender are gone before the pages are built, so registering the pages must not
// wire them to dead objects.
void TestMaschine::destroyedObjectsAreNotWired()
{
    Maschine* hub = Maschine::instance();
    auto render = std::make_unique<GcodeRender>();
    auto sender = std::make_unique<GRBL::GrblSender>();
    hub->setSender(sender.get());
    render.reset();
    sender.reset();

    Machine_Settings page;
    Pcb_Settings pcb;
    Mode_PCB mode;
    QCOMPARE(SignalPeek::receiverCount(&page, tableChanged), 0);
    QCOMPARE(SignalPeek::receiverCount(&pcb, pcbSizeChanged), 0);
    // The two PCB pages still find each other, as their link does not depend on the view.
    QCOMPARE(mode.getPcbSettings(), &pcb);
    QVERIFY(!hub->getSender());
    // Nothing left to redraw: the hub must not reach the destroyed view.
    hub->renderRefresh(Qt::ApplicationActive);
}

void TestMaschine::shutdownDestroysOwnedObjects()
{
    // QPointer turns null when its object is deleted, so it shows whether the service went away
    // with the hub.
    QPointer<ServerHandler> service = Maschine::instance()->serverHandler;
    // Registers with the first hub but lives on the stack, so the shutdown must leave it alone. It
    // is destroyed while the second hub exists, which does not know it.
    Settings window;
    Maschine::shutdown();
    // Checked straight after the shutdown, so the service must be deleted at once and not left to
    // the event loop.
    QVERIFY(!service);

    Maschine* fresh = Maschine::instance();
    QVERIFY(fresh->serverHandler);
    QVERIFY(!fresh->getSettings());
    // The interpreter is part of the hub, so the new hub must bring a working one: the bracket is
    // evaluated and replaced by 3.
    QCOMPARE(fresh->interpreter.evaluateExpression(QStringLiteral("[1+2]")), QStringLiteral("3"));
}

TEST_MAIN(TestMaschine)
#include "tst_Maschine.moc"
