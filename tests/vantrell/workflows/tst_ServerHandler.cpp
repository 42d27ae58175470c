// The remote service client against a loopback TLS server that plays the service: the login with
// the stored identity (under a temporary HOME with its own machine id), the G-code replies and
// their signals, the status box, and what reaches the log.
#include "tests/support/ServiceServer.h"
#include "tests/support/TestCertificates.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TimeFactor.h"
#include "vantrell/app/PromptSeam.h"
#include "vantrell/app/VantrellSettings.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/platform/DataProtection.h"
#include "vantrell/workflows/Login.h"
#include "vantrell/workflows/ServerHandler.h"

#include <QApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include "tests/support/TestMain.h"
#include <QTimer>
#include <cstdio>
#include <unistd.h>

using TestTiming::Timeout;

namespace {

// The five values differ from one another and are long enough not to turn up by chance, because
// the cases search the stored files and the captured log for them byte by byte.
const QByteArray Uuid1 = "uuid1-5b2e7c91";
const QByteArray Uuid2 = "uuid2-0d44a8f3";
const QByteArray Pass = "pass-93c1e07a";
const QByteArray PassNew = "pass-new-6a0f52d8";
const QByteArray Uuid2New = "uuid2-new-c7e19b40";

// Each mutable_ call creates its nested message and marks it as present, so taking the pointer
// already selects the first login as the kind of reply.
ServerMessage firstLoginReply(const QByteArray& pass, const QByteArray& uuid1, const QByteArray& uuid2)
{
    ServerMessage message;
    auto* reply = message.mutable_msg_login()->mutable_msg_first_login();
    reply->set_pass(pass.toStdString());
    reply->set_uuid1(uuid1.toStdString());
    reply->set_uuid2(uuid2.toStdString());
    return message;
}

ServerMessage loginReply(const QByteArray& passOld, const QByteArray& passNew, const QByteArray& uuid2)
{
    ServerMessage message;
    auto* reply = message.mutable_msg_login()->mutable_msg_login_response();
    reply->set_pass_old(passOld.toStdString());
    reply->set_pass_new(passNew.toStdString());
    reply->set_uuid2(uuid2.toStdString());
    return message;
}

// The type comes in as an int so that a row can also send a number outside the named types, such
// as 9. The data goes in with its length because compressed programs start with a size field that
// may hold zero bytes.
ServerMessage gcodeReply(int type, Compression compression, const QByteArray& data)
{
    ServerMessage message;
    GCode* gcode = message.mutable_msg_gcode();
    gcode->set_type(static_cast<GCode_Type>(type));
    gcode->set_compressed(compression);
    gcode->set_data(data.constData(), data.size());
    gcode->set_message_id(12);
    return message;
}

ServerMessage statusReply(const QString& text)
{
    ServerMessage message;
    message.mutable_msg_status()->set_msg_status(text.toStdString());
    return message;
}

// The login request of a message; an empty text when it is no login.
QString loginKind(const ClientMessage& message)
{
    // The default message that nextRequest() returns after a timeout also ends here, so a missing
    // request fails the caller's comparison with an empty text.
    if (!message.has_msg_login())
        return QString();
    switch (message.msg_login().message__case()) {
    case Client_Login::kMsgLoginFirstTime:
        // The flag is part of the result: a first-time request with the flag unset must not
        // compare equal to "first_time".
        return message.msg_login().msg_login_first_time().first_time() ? QStringLiteral("first_time")
                                                                        : QStringLiteral("first_time=false");
    case Client_Login::kMsgLoginFirstStage:
        return QStringLiteral("first_stage:") + QString::fromStdString(message.msg_login().msg_login_first_stage().uuid());
    case Client_Login::kMsgLoginSecondStage:
        return QStringLiteral("second_stage:")
               + QString::fromStdString(message.msg_login().msg_login_second_stage().uuid2());
    // Listed instead of a default label, so that compilers which check switches over enums can
    // report a login kind added later.
    case Client_Login::MESSAGE__NOT_SET:
        break;
    }
    return QStringLiteral("empty login");
}

// Boxes are found among the application's top-level widgets, which include hidden ones. The
// visibility test keeps out a box that has been closed but not yet deleted.
QList<QMessageBox*> openBoxes()
{
    QList<QMessageBox*> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            boxes << box;
    return boxes;
}

// Every line of the Qt log and of standard output while it lives.
class OutputCapture
{
public:
    OutputCapture() : file(QDir::currentPath() + QStringLiteral("/stdout.txt"))
    {
        // Turns on debug output of all categories, since a secret in a debug line must be noticed
        // as well.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        // The list is static and outlives each capture, so it still holds the previous capture's
        // lines until it is cleared here.
        lines().clear();
        // Qt takes a plain function pointer here, so the lambda cannot capture the object and
        // reaches the list through the static lines(). Two captures alive at once would therefore
        // share one list.
        previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            lines() << text;
        });
        // Text still buffered from before the capture has to go to the real output first,
        // otherwise it would be flushed into the file later.
        std::fflush(stdout);
        savedStdout = dup(STDOUT_FILENO);
        std::FILE* target = std::fopen(file.toLocal8Bit().constData(), "w");
        // Redirects the descriptor itself, so that both buffered stdio and direct writes to
        // standard output land in the file. Closing the stream afterwards only drops the extra
        // descriptor; the duplicate keeps the file open.
        dup2(fileno(target), STDOUT_FILENO);
        std::fclose(target);
    }
    // A failing QCOMPARE or QVERIFY returns from the test function at once; the destructor then
    // gives back the output and the message handler.
    ~OutputCapture() { finish(); }

    // Stops capturing; the log's lines and standard output's text.
    QString finish()
    {
        // savedStdout is -1 once the output is restored, so the destructor after an explicit
        // finish() restores nothing a second time.
        if (savedStdout >= 0) {
            // Flushed while the descriptor still points to the file; after the dup2 the buffered
            // rest would go to the real output and be absent from the result.
            std::fflush(stdout);
            dup2(savedStdout, STDOUT_FILENO);
            close(savedStdout);
            savedStdout = -1;
            qInstallMessageHandler(previous);
            QLoggingCategory::setFilterRules(QString());
        }
        return lines().join(QLatin1Char('\n')) + QLatin1Char('\n') + QString::fromUtf8(TestFiles::read(file));
    }

private:
    static QStringList& lines()
    {
        static QStringList captured;
        return captured;
    }

    QString file;
    int savedStdout = -1;
    QtMessageHandler previous = nullptr;
};

} // namespace

// Fixture for all cases. Qt Test calls init() before and cleanup() after each case, and once per
// row for those with a _data slot, so server, handler and HOME are new every time, while the
// certificates from initTestCase() are shared.
class TestServerHandler : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void firstStartAsksFirstTime();
    void firstLoginReplyStoresIdentity();
    void loginReplyReplacesUuid2_data();
    void loginReplyReplacesUuid2();
    void valuesAndEntropiesEndAtTheirFirstZeroByte();
    void identityOfAnotherInstallationStartsAfresh_data();
    void identityOfAnotherInstallationStartsAfresh();
    void gcodeReachesItsSignal_data();
    void gcodeReachesItsSignal();
    void unusableProgramIsNotEmitted_data();
    void unusableProgramIsNotEmitted();
    void statusShowsAsPlainText();
    void secondStatusOpensOverFirst();
    void logHoldsNoSecret();
    void withoutHostNothingIsOpenedOrRead();
    // Qt Test runs the slots in the order of their declaration, so this case, which shuts the hub
    // down at its end, comes after all others.
    void hubLogsInAtStart();

private:
    // A program start: a new handler, and the login request it sent on its new link.
    ClientMessage start();
    // A start that stores the identity of a first login.
    void firstLogin();
    // Waits for the next request of the present link.
    ClientMessage nextRequest();

    TestIdentity authority;
    TestIdentity serverIdentity;
    QScopedPointer<ServiceServer> service;
    QScopedPointer<ServerHandler> handler;
    int received = 0; // requests seen so far on all links
    // Counts up through the whole run and is not reset in init(), so no two cases, rows or moved
    // installations share a home folder.
    int homes = 0;
    QString machineId;
};

void TestServerHandler::initTestCase()
{
    QVERIFY(QSslSocket::supportsSsl());
    authority = TestCertificates::selfSigned(QStringLiteral("authority"));
    serverIdentity = TestCertificates::issued(QStringLiteral("server"), authority, QStringLiteral("IP:127.0.0.1"));
    QVERIFY(!authority.isNull() && !serverIdentity.isNull());
    machineId = QDir::currentPath() + QStringLiteral("/machine-id");
    // The machine id is read from a file of the test, so a case can turn the computer into another
    // one by rewriting it.
    DataProtection::setMachineIdPath(machineId);
    // Where these variables are set, QStandardPaths prefers them to HOME, and paths built from it
    // would lead out of the temporary home.
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
}

void TestServerHandler::init()
{
    // Every case starts as a fresh installation.
    const QString home = QDir::currentPath() + QStringLiteral("/home%1").arg(++homes);
    QVERIFY(QDir().mkpath(home));
    qputenv("HOME", home.toUtf8());
    // Stops the case before it can read or overwrite the identity of the user who runs the tests,
    // should the folder not follow HOME.
    QVERIFY(Login::identityFolder().startsWith(home + QLatin1Char('/')));
    // Written anew for each case because one row of identityOfAnotherInstallationStartsAfresh()
    // replaces it.
    QVERIFY(TestFiles::write(machineId, "5f1c0e0a9d2b4f6a8c3e7b1d2a4c6e80\n"));
    service.reset(new ServiceServer(serverIdentity));
    QVERIFY(service->start());
    // Counts into the message list of the service, which is a new one now, so it has to start at 0
    // together with it.
    received = 0;
    // The settings have to be in place before a ServerHandler is built, since it connects without
    // any further call. The port is known only after service->start().
    VantrellSettings::setServerHost(QStringLiteral("127.0.0.1"));
    VantrellSettings::setServerPort(service->serverPort());
    VantrellSettings::setServerCaCertificate(authority.certificateFile);
    VantrellSettings::setServerCertificate(serverIdentity.certificateFile);
}

void TestServerHandler::cleanup()
{
    // The client goes before its server, so that no handler is left to see its link break.
    handler.reset();
    service.reset();
    // The answerer of gcodeReachesItsSignal() refers to local variables of that function. It is
    // removed here so that it goes even when a failed check left the function early.
    PromptSeam::setAnswerer(nullptr);
}

ClientMessage TestServerHandler::start()
{
    // The new handler is built before reset() deletes the old one, so on a restart both exist for
    // a moment.
    handler.reset(new ServerHandler);
    const int links = service->connections();
    // QTRY_COMPARE leaves its function with a plain return, which does not compile in one that
    // returns a ClientMessage; the lambda gives it a void function. After a failure only the
    // lambda ends, and nextRequest() is still called.
    [&] { QTRY_COMPARE_WITH_TIMEOUT(service->connections(), links + 1, Timeout); }();
    return nextRequest();
}

ClientMessage TestServerHandler::nextRequest()
{
    // Messages are numbered over all links of the case. After one start received is 1, so a second
    // start waits until the list holds 2 messages and then takes the one at index 1.
    const auto arrived = [this] { return service->allMessages().size() > received; };
    if (!QTest::qWaitFor(arrived, Timeout))
        return ClientMessage();
    return service->allMessages().at(received++);
}

// The checks in here return only from this helper, so a caller goes on after a failure. The wait
// ends when UUID2 exists; callers read UUID1 right afterwards and so rely on it having been
// written by then.
void TestServerHandler::firstLogin()
{
    QCOMPARE(loginKind(start()), QStringLiteral("first_time"));
    service->send(firstLoginReply(Pass, Uuid1, Uuid2));
    const QString folder = Login::identityFolder();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder + QStringLiteral("/UUID2")), Timeout);
}

void TestServerHandler::firstStartAsksFirstTime()
{
    QVERIFY(!QFileInfo::exists(Login::identityFolder()));
    QCOMPARE(loginKind(start()), QStringLiteral("first_time"));
    // Asking for a first login must leave nothing on disk; the folder may appear only with the
    // reply.
    QVERIFY(!QFileInfo::exists(Login::identityFolder()));
}

void TestServerHandler::firstLoginReplyStoresIdentity()
{
    firstLogin();
    const QString folder = Login::identityFolder();
    const QByteArray uuid1File = TestFiles::read(folder + QStringLiteral("/UUID1"));
    const QByteArray uuid2File = TestFiles::read(folder + QStringLiteral("/UUID2"));
    // Checked first, because an empty file would pass the search for secrets below without proving
    // anything.
    QVERIFY(!uuid1File.isEmpty() && !uuid2File.isEmpty());
    // Protected: neither identifier nor password stands in the files.
    for (const QByteArray& secret : {Uuid1, Uuid2, Pass}) {
        QVERIFY(!uuid1File.contains(secret));
        QVERIFY(!uuid2File.contains(secret));
    }
    // Qt reports the owner's rights twice, as Owner bits (0x7000) and as User bits (0x0700). The
    // mask drops the former and keeps user, group and others, so the folder must give exactly
    // 0x0700 and each file 0x0600, with nothing for group and others.
    QCOMPARE(QFileInfo(folder).permissions() & 0x0777, QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    for (const QString& name : {QStringLiteral("UUID1"), QStringLiteral("UUID2")})
        QCOMPARE(QFileInfo(folder + QLatin1Char('/') + name).permissions() & 0x0777, QFile::ReadUser | QFile::WriteUser);
    // The installation secret lies elsewhere.
    QVERIFY(!DataProtection::secretPath().startsWith(folder + QLatin1Char('/')));
    QVERIFY(QFileInfo::exists(DataProtection::secretPath()));

    // UUID2 opens with the password that came with it, and only so.
    Login login;
    QByteArray value;
    QVERIFY(login.readIdentity(Login::Uuid2, &value, Pass));
    QCOMPARE(value, Uuid2);
    // The value still holds Uuid2 from the successful read, so finding it empty afterwards shows
    // that a failed read clears it.
    QVERIFY(!login.readIdentity(Login::Uuid2, &value, QByteArray()));
    QVERIFY(value.isEmpty());

    // The next start logs in with the stored installation identifier; nothing else is sent.
    QCOMPARE(loginKind(start()), QStringLiteral("first_stage:") + QString::fromLatin1(Uuid1));
    // Two messages in all: the first_time of the first start and the first_stage of this one.
    QCOMPARE(service->allMessages().size(), 2);
}

void TestServerHandler::loginReplyReplacesUuid2_data()
{
    QTest::addColumn<QByteArray>("passOld");
    QTest::addColumn<QString>("sent"); // the second-stage request

    QTest::newRow("pass_old opens UUID2") << Pass << QStringLiteral("second_stage:") + QString::fromLatin1(Uuid2);
    // With a password that does not open UUID2 the second stage is still sent, but with an empty
    // identifier.
    QTest::newRow("wrong pass_old") << QByteArray("pass-wrong") << QStringLiteral("second_stage:");
}

void TestServerHandler::loginReplyReplacesUuid2()
{
    QFETCH(QByteArray, passOld);
    QFETCH(QString, sent);
    firstLogin();
    QCOMPARE(loginKind(start()), QStringLiteral("first_stage:") + QString::fromLatin1(Uuid1));
    service->send(loginReply(passOld, PassNew, Uuid2New));
    QCOMPARE(loginKind(nextRequest()), sent);

    // The reply's uuid2 is stored under pass_new all the same.
    Login login;
    QByteArray value;
    // Read repeatedly, since the request reaching the server says nothing about whether the new
    // UUID2 has been written yet.
    QTRY_VERIFY_WITH_TIMEOUT(login.readIdentity(Login::Uuid2, &value, PassNew), Timeout);
    QCOMPARE(value, Uuid2New);
    QVERIFY(!login.readIdentity(Login::Uuid2, &value, Pass));
    // UUID1 stays.
    QVERIFY(login.readIdentity(Login::Uuid1, &value, QByteArray()));
    QCOMPARE(value, Uuid1);
}

void TestServerHandler::valuesAndEntropiesEndAtTheirFirstZeroByte()
{
    Login login;
    // The explicit lengths carry the zero bytes into the arrays. What is kept is "abc" under the
    // password "pw".
    QVERIFY(login.storeIdentity(Login::Uuid2, QByteArray("abc\0def", 7), QByteArray("pw\0x", 4)));
    QByteArray value;
    // Differs from the stored password only behind the zero byte, so it opens the value just as
    // "pw" does; "pwx" has no zero byte and must fail.
    QVERIFY(login.readIdentity(Login::Uuid2, &value, QByteArray("pw\0y", 4)));
    QCOMPARE(value, QByteArray("abc"));
    QVERIFY(login.readIdentity(Login::Uuid2, &value, QByteArray("pw")));
    QVERIFY(!login.readIdentity(Login::Uuid2, &value, QByteArray("pwx")));
    // Index 0 and 1 only.
    QVERIFY(!login.storeIdentity(2, "x", QByteArray()));
    QVERIFY(!login.readIdentity(2, &value, QByteArray()));
}

void TestServerHandler::identityOfAnotherInstallationStartsAfresh_data()
{
    QTest::addColumn<QString>("move");

    // The first row changes HOME and keeps the machine id, the second keeps HOME and changes the
    // machine id. Either change alone must make the stored identity unreadable.
    QTest::newRow("folder copied to another installation") << "installation";
    QTest::newRow("same files on another computer") << "computer";
}

void TestServerHandler::identityOfAnotherInstallationStartsAfresh()
{
    QFETCH(QString, move);
    firstLogin();
    // The old handler has to be gone before the environment changes under it.
    handler.reset();
    if (move == QLatin1String("installation")) {
        const QString from = Login::identityFolder();
        const QString home = QDir::currentPath() + QStringLiteral("/home%1").arg(++homes);
        // From here on identityFolder() gives the new home's folder, which is why the old one was
        // fetched before. Only the two identity files are copied; the installation secret stays
        // behind in the old home.
        qputenv("HOME", home.toUtf8());
        QVERIFY(QDir().mkpath(Login::identityFolder()));
        for (const QString& name : {QStringLiteral("UUID1"), QStringLiteral("UUID2")})
            QVERIFY(QFile::copy(from + QLatin1Char('/') + name, Login::identityFolder() + QLatin1Char('/') + name));
    } else {
        QVERIFY(TestFiles::write(machineId, "0123456789abcdef0123456789abcdef\n"));
    }
    // The files are there but cannot be opened, and the client then asks as if it had never logged
    // in.
    QCOMPARE(loginKind(start()), QStringLiteral("first_time"));
}

void TestServerHandler::gcodeReachesItsSignal_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("compression");
    QTest::addColumn<QString>("signal"); // the one that fires, or empty
    QTest::addColumn<QString>("debugLine");

    QTest::newRow("STL, uncompressed") << int(GCode_Type_STL) << int(UNCOMPRESSED) << "stlGcode" << "GCode_Type_STL";
    QTest::newRow("DXF, Qt's zlib") << int(GCode_Type_DXF) << int(QTZLIB) << "dxfGcode" << "GCode_Type_DXF";
    QTest::newRow("PCB top, zlib") << int(GCode_Type_PCB_TOP) << int(ZLIB) << "pcbTopGcode" << "GCode_Type_PCB_TOP";
    QTest::newRow("PCB bottom, zlib") << int(GCode_Type_PCB_BOT) << int(ZLIB) << "pcbBotGcode" << "";
    QTest::newRow("PCB drill") << int(GCode_Type_PCB_DRILL) << int(QTZLIB) << "pcbDrillGcode" << "";
    QTest::newRow("PCB outline") << int(GCode_Type_PCB_OUTLINE) << int(UNCOMPRESSED) << "pcbOutlineGcode" << "";
    // No signal is named, so all six spies must stay at 0.
    QTest::newRow("unknown type") << 9 << int(UNCOMPRESSED) << "" << "";
}

void TestServerHandler::gcodeReachesItsSignal()
{
    QFETCH(int, type);
    QFETCH(int, compression);
    QFETCH(QString, signal);
    QFETCH(QString, debugLine);
    QCOMPARE(loginKind(start()), QStringLiteral("first_time"));
    // The umlaut takes two bytes in UTF-8, so the text only comes back unchanged if the program is
    // decoded as UTF-8.
    const QString program = QStringLiteral("G21\nG0 X1.5 Y-2 ; Bohrung für M3\nM5\n");
    const QByteArray utf8 = program.toUtf8();
    // Both compressed kinds are sent in qCompress() form: a size field of four bytes, most
    // significant first, followed by the zlib stream.
    const QByteArray data = compression == UNCOMPRESSED ? utf8 : qCompress(utf8);

    const QStringList names = {QStringLiteral("dxfGcode"),    QStringLiteral("stlGcode"),
                               QStringLiteral("pcbTopGcode"), QStringLiteral("pcbBotGcode"),
                               QStringLiteral("pcbDrillGcode"), QStringLiteral("pcbOutlineGcode")};
    QList<QSharedPointer<QSignalSpy>> spies;
    for (const QString& name : names) {
        // The SIGNAL() macro puts the same "2" in front of a signature; adding it by hand lets the
        // spy take a name known only at run time.
        const QByteArray signature = "2" + name.toLatin1() + "(QString)";
        spies << QSharedPointer<QSignalSpy>::create(handler.data(), signature.constData());
    }
    // Begins after the login, so the log checks below see only what the two replies cause.
    OutputCapture capture;
    service->send(gcodeReply(type, static_cast<Compression>(compression), data));
    // A status behind it marks the end of what was sent.
    bool statusShown = false;
    // The assignment also yields the return value, so the flag is set and true returned in one
    // step.
    PromptSeam::setAnswerer([&](const PromptSeam::Request&, QString*) { return statusShown = true; });
    // Messages on one link arrive in order, so once the status has come the program has been
    // handled. Without it a count of 0 could just mean that nothing has arrived yet.
    service->send(statusReply(QStringLiteral("done")));
    QTRY_VERIFY_WITH_TIMEOUT(statusShown, Timeout);
    // Ended before the comparisons, so that their failure messages reach the real output.
    const QString log = capture.finish();

    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(spies.at(i)->count(), names.at(i) == signal ? 1 : 0);
        if (names.at(i) == signal)
            QCOMPARE(spies.at(i)->first().first().toString(), program);
    }
    QCOMPARE(log.contains(QLatin1String("uncompress gcode")), compression != UNCOMPRESSED);
    if (debugLine.isEmpty())
        QVERIFY(!log.contains(QLatin1String("GCode_Type")));
    else
        QVERIFY(log.contains(debugLine));
}

void TestServerHandler::unusableProgramIsNotEmitted_data()
{
    QTest::addColumn<QByteArray>("data");

    // The size field says 32, but what follows is no zlib stream. The length of 28 is needed
    // because the literal begins with zero bytes.
    QTest::newRow("not zlib") << QByteArray("\x00\x00\x00\x20not a zlib stream at all", 28);
    // For empty input qCompress() returns just the size field with four zero bytes and no stream.
    QTest::newRow("uncompresses to nothing") << qCompress(QByteArray());
    // 0x10000001 is 268435457, one byte more than 256 MiB. The stream behind it is a good one of 5
    // bytes, so only the declared size can be the reason to refuse it.
    QTest::newRow("declares more than 256 MiB") << QByteArray("\x10\x00\x00\x01", 4) + qCompress("G0 X1").mid(4);
    QTest::newRow("shorter than its size field") << QByteArray("\x00\x01", 2);
    // The size field is the sender's word only: what counts is what the stream inflates to.
    QTest::newRow("declares 16 bytes, inflates past 256 MiB")
        << QByteArray("\x00\x00\x00\x10", 4) + qCompress(QByteArray(ServerHandler::MaxProgramSize + 1, 'G'), 9).mid(4);
    // mid(4, 20) leaves out the true size and takes at most 20 bytes of the stream.
    QTest::newRow("declares 16 bytes, cut short") << QByteArray("\x00\x00\x00\x10", 4) + qCompress(QByteArray(5000, 'G')).mid(4, 20);
}

void TestServerHandler::unusableProgramIsNotEmitted()
{
    QFETCH(QByteArray, data);
    QCOMPARE(loginKind(start()), QStringLiteral("first_time"));
    QSignalSpy pcbTop(handler.data(), &ServerHandler::pcbTopGcode);
    service->send(gcodeReply(GCode_Type_PCB_TOP, QTZLIB, data));
    // A good program follows on the same link. Had the first one been emitted, it would be the
    // spy's first entry and the text comparison would fail; a link dropped over the bad data would
    // end in a timeout.
    service->send(gcodeReply(GCode_Type_PCB_TOP, QTZLIB, qCompress("G0 X2")));
    // The program behind it still arrives, alone.
    QTRY_COMPARE_WITH_TIMEOUT(pcbTop.count(), 1, Timeout);
    QCOMPARE(pcbTop.first().first().toString(), QStringLiteral("G0 X2"));
}

void TestServerHandler::statusShowsAsPlainText()
{
    QCOMPARE(loginKind(start()), QStringLiteral("first_time"));
    const QString text = QStringLiteral("<b>Gerber files received</b> & <a href=\"x\">queued</a>");
    service->send(statusReply(text));
    QString seen;
    // The box runs an event loop of its own, so it has to be examined and closed from a timer that
    // keeps firing inside that loop.
    QTimer inspector;
    connect(&inspector, &QTimer::timeout, this, [&] {
        const QList<QMessageBox*> boxes = openBoxes();
        if (boxes.size() != 1)
            return;
        QMessageBox* box = boxes.first();
        // Also the sign for the wait below that the box was seen; the title in front keeps it from
        // being empty.
        seen = box->windowTitle() + QLatin1Char('|') + box->text();
        // A failed check returns only from the lambda, before the click, so the box then stays
        // open.
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->standardButtons(), QMessageBox::Ok);
        QCOMPARE(box->icon(), QMessageBox::Information);
        QVERIFY(box->isModal());
        QVERIFY(!box->parentWidget());
        box->button(QMessageBox::Ok)->click();
    });
    inspector.start(20);
    QTRY_VERIFY_WITH_TIMEOUT(!seen.isEmpty(), Timeout);
    QCOMPARE(seen, QStringLiteral("PCB|") + text);
    QTRY_VERIFY_WITH_TIMEOUT(openBoxes().isEmpty(), Timeout);
}

void TestServerHandler::secondStatusOpensOverFirst()
{
    QCOMPARE(loginKind(start()), QStringLiteral("first_time"));
    service->send(statusReply(QStringLiteral("one")));
    // Driven from inside the boxes' own event loops.
    QStringList closed;
    // Steps: 0 waits for the first box and sends the second status, 1 waits for both boxes and
    // closes the upper one, 2 closes the remaining one, 3 is the end. The box counts keep a tick
    // that comes too early from doing anything.
    int stage = 0;
    QTimer driver;
    connect(&driver, &QTimer::timeout, this, [&] {
        const QList<QMessageBox*> boxes = openBoxes();
        if (stage == 0 && boxes.size() == 1) {
            service->send(statusReply(QStringLiteral("two")));
            stage = 1;
        } else if (stage == 1 && boxes.size() == 2) {
            // The active modal widget is the box opened last, whatever order openBoxes() lists
            // them in.
            auto* top = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(top);
            closed << top->text();
            top->button(QMessageBox::Ok)->click();
            stage = 2;
        } else if (stage == 2 && boxes.size() == 1) {
            closed << boxes.first()->text();
            boxes.first()->button(QMessageBox::Ok)->click();
            stage = 3;
        }
    });
    driver.start(20);
    QTRY_COMPARE_WITH_TIMEOUT(stage, 3, Timeout);
    // The newer box is closed first, and the older one is still open and usable after it.
    QCOMPARE(closed, (QStringList{QStringLiteral("two"), QStringLiteral("one")}));
    QTRY_VERIFY_WITH_TIMEOUT(openBoxes().isEmpty(), Timeout);
}

void TestServerHandler::logHoldsNoSecret()
{
    // Begins before the first login, so the whole exchange with all five secrets falls into the
    // capture.
    OutputCapture capture;
    firstLogin();
    QCOMPARE(loginKind(start()), QStringLiteral("first_stage:") + QString::fromLatin1(Uuid1));
    service->send(loginReply(Pass, PassNew, Uuid2New));
    QCOMPARE(loginKind(nextRequest()), QStringLiteral("second_stage:") + QString::fromLatin1(Uuid2));
    Login login;
    QByteArray value;
    // The capture may end only after the new UUID2 has been stored, or the lines of that step
    // could be absent from the output.
    QTRY_VERIFY_WITH_TIMEOUT(login.readIdentity(Login::Uuid2, &value, PassNew), Timeout);
    const QString output = capture.finish();

    // The log tells the steps and the protection results with their lengths …
    for (const char* line : {"First Login", "Login Response", "The encryption phase worked. ", "Encryptdata length: "})
        QVERIFY2(output.contains(QLatin1String(line)), line);
    // … and none of the secrets.
    for (const QByteArray& secret : {Uuid1, Uuid2, Pass, PassNew, Uuid2New})
        QVERIFY2(!output.contains(QString::fromLatin1(secret)), secret.constData());
}

void TestServerHandler::withoutHostNothingIsOpenedOrRead()
{
    // Replaces the host set in init(), before the handler is built.
    VantrellSettings::setServerHost(QString());
    // Built directly and not through start(), which would wait for a link that is not meant to
    // come.
    handler.reset(new ServerHandler);
    QVERIFY(handler->findChildren<QAbstractSocket*>().isEmpty());
    auto* request = new ClientMessage;
    request->mutable_msg_stl_file()->set_message_id(3);
    // Sending must not open the link belatedly either; the socket check is repeated for that.
    handler->sendClientMsgToServer(request);
    QVERIFY(handler->findChildren<QAbstractSocket*>().isEmpty());
    // No login: neither the identity folder nor the installation secret was touched.
    QVERIFY(!QFileInfo::exists(Login::identityFolder()));
    QVERIFY(!QFileInfo::exists(DataProtection::secretPath()));
    QCOMPARE(service->connections(), 0);
}

void TestServerHandler::hubLogsInAtStart()
{
    // The hub brings its own ServerHandler, so the fixture's handler stays empty here and the
    // messages are read from the service directly, without nextRequest().
    ServerHandler* hubHandler = Maschine::instance()->serverHandler;
    const auto arrived = [this] { return service->allMessages().size() == 1; };
    QVERIFY(QTest::qWaitFor(arrived, Timeout));
    QCOMPARE(loginKind(service->allMessages().first()), QStringLiteral("first_time"));
    QSignalSpy pcbTop(hubHandler, &ServerHandler::pcbTopGcode);
    QSignalSpy stl(hubHandler, &ServerHandler::stlGcode);
    service->send(gcodeReply(GCode_Type_PCB_TOP, QTZLIB, qCompress("G0 X3")));
    // Sent last and awaited first: when the STL program has arrived, the PCB one before it on the
    // same link has been handled, so its count can be compared without waiting.
    service->send(gcodeReply(GCode_Type_STL, UNCOMPRESSED, "G0 Y4"));
    QTRY_COMPARE_WITH_TIMEOUT(stl.count(), 1, Timeout);
    QCOMPARE(pcbTop.count(), 1);
    QCOMPARE(pcbTop.first().first().toString(), QStringLiteral("G0 X3"));
    QCOMPARE(stl.first().first().toString(), QStringLiteral("G0 Y4"));

    // The mode pages' requests go out on the same link.
    auto* request = new ClientMessage;
    request->mutable_msg_dxf_file()->set_message_id(41);
    hubHandler->sendClientMsgToServer(request);
    QTRY_COMPARE_WITH_TIMEOUT(service->allMessages().size(), 2, Timeout);
    QCOMPARE(service->allMessages().last().msg_dxf_file().message_id(), 41);
    // Still the one link from the login; the request has not opened a second.
    QCOMPARE(service->connections(), 1);
    // Ends the hub's handler while the service is still there, since cleanup() knows only the
    // fixture's own handler.
    Maschine::shutdown();
}

TEST_MAIN(TestServerHandler)
#include "tst_ServerHandler.moc"
