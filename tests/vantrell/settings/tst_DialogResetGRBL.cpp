// The firmware reset dialog with real files in "Daten/Reset" of the working directory, streaming
// to the simulated kit board over the real link: what it lists, that it sends one line per
// answer and then "$$", and that a refused line ends the stream there, named in the dialog, with the
// settings read again after the reset.
#include "tests/support/TestMain.h"
#include "BoardFixture.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/settings/DialogResetGRBL.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

using namespace BoardFixture;

namespace {

// Makes "Daten/Reset" hold exactly the entries: names ending in "/" are folders, the others files
// with the given contents. Without entries and with `folder` false there is no folder at all.
bool prepareFolder(const QMap<QString, QByteArray>& entries, bool folder = true)
{
    QDir(QStringLiteral("Daten")).removeRecursively();
    if (!folder)
        return true;
    QDir dir;
    if (!dir.mkpath(QStringLiteral("Daten/Reset")))
        return false;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        const QString path = QStringLiteral("Daten/Reset/") + it.key();
        if (path.endsWith(QLatin1Char('/'))) {
            if (!dir.mkpath(path))
                return false;
            continue;
        }
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size())
            return false;
    }
    return true;
}

QStringList entries(DialogResetGRBL& dialog)
{
    auto* box = dialog.findChild<QComboBox*>(QStringLiteral("comboBox"));
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

int longestLine(const QList<QByteArray>& lines)
{
    int longest = 0;
    for (const QByteArray& line : lines)
        longest = qMax(longest, int(line.size()) + 1);
    return longest;
}

} // namespace

class TestDialogResetGRBL : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase();
    void listing_data();
    void listing();
    void streaming_data();
    void streaming();
    void refusedLineEndsTheStream();
};

void TestDialogResetGRBL::cleanupTestCase()
{
    Maschine::shutdown();
}

void TestDialogResetGRBL::listing_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("files by name, any case") << QStringList{"b.nc", "A.txt", "sub/", ".hidden"} << true
                                             << QStringList{"A", "b"};
    QTest::newRow("one base name twice") << QStringList{"kit.v2.txt", "kit.v1.txt"} << true << QStringList{"kit", "kit"};
    QTest::newRow("empty folder") << QStringList{"sub/"} << true << QStringList{};
    QTest::newRow("no folder") << QStringList{} << false << QStringList{};
}

// The files of the folder by base name; folders and hidden files are no choice. Without a file,
// Reset is inactive and sends nothing.
void TestDialogResetGRBL::listing()
{
    QFETCH(QStringList, names);
    QFETCH(bool, folder);
    QFETCH(QStringList, expected);
    QMap<QString, QByteArray> files;
    for (const QString& name : names)
        files.insert(name, "$100=80\n");
    QVERIFY(prepareFolder(files, folder));
    Board board(Kind::KitBoard);
    QVERIFY(board.open());
    DialogResetGRBL dialog;
    QCOMPARE(entries(dialog), expected);
    auto* reset = dialog.findChild<QPushButton*>(QStringLiteral("pushButton_reset"));
    QCOMPARE(reset->isEnabled(), !expected.isEmpty());
    if (expected.isEmpty()) {
        dialog.on_pushButton_reset_clicked();
        QCOMPARE(board.received(), QList<QByteArray>{});
    }
}

void TestDialogResetGRBL::streaming_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<QByteArray>>("expected");
    QTest::newRow("lines and an empty one") << QByteArray("$100=80\n\n$101=80\n")
                                            << QList<QByteArray>{"$100=80", "", "$101=80", "$$"};
    QTest::newRow("blanks") << QByteArray("  $110=500   \n$111=   600") << QList<QByteArray>{"$110=500", "$111= 600", "$$"};
    QTest::newRow("CR LF") << QByteArray("$100=90\r\n$101=90\r\n") << QList<QByteArray>{"$100=90", "$101=90", "$$"};
    QTest::newRow("empty file") << QByteArray() << QList<QByteArray>{"$$"};
}

// Reset closes the dialog and streams the chosen file: each line only after the answer to the one
// before, then "$$".
void TestDialogResetGRBL::streaming()
{
    QFETCH(QByteArray, content);
    QFETCH(QList<QByteArray>, expected);
    QVERIFY(prepareFolder({{QStringLiteral("A.txt"), "$100=1\n"}, {QStringLiteral("kit.txt"), content}}));
    Board board(Kind::KitBoard);
    // Slow answers: lines sent before the answer to the one before would pile up in the buffer.
    board.sim.setReplyLatency(30);
    QVERIFY(board.open());
    DialogResetGRBL dialog;
    dialog.show();
    dialog.findChild<QComboBox*>(QStringLiteral("comboBox"))->setCurrentIndex(1);
    board.sim.clearRecords();

    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pushButton_reset")), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(board.sim.receivedLines().contains("$$"), Timeout);
    QCOMPARE(board.sim.peakOutstanding(), longestLine(expected));
    QCOMPARE(board.sim.receivedLines(), expected);
}

// The controller refuses the second line: nothing behind it goes out (the link halts and resets the
// machine), the dialog comes back and names the line, and the unlock after the reset reads the
// settings again, with the value the first line wrote.
void TestDialogResetGRBL::refusedLineEndsTheStream()
{
    QVERIFY(prepareFolder({{QStringLiteral("kit.txt"), "$100=80\n$999=1\n$101=90\n"}}));
    Board board(Kind::KitBoard);
    QVERIFY(board.open());
    DialogResetGRBL dialog;
    dialog.show();
    board.sim.clearRecords();
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pushButton_reset")), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());

    QTRY_VERIFY_WITH_TIMEOUT(board.sim.receivedRealtime().contains('\x18'), Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isVisible(), Timeout);
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("label_refused"))->text(),
             QStringLiteral("The controller refused line 2 of the file, \"$999=1\": Grbl '$' system command was not "
                            "recognized or supported.\nThe lines after it were not sent, and the machine was reset. "
                            "Its settings are read again when you unlock it."));
    QCOMPARE(board.sim.receivedLines(), (QList<QByteArray>{"$100=80", "$999=1"}));

    QSignalSpy settings(board.sender.getStatus(), &GRBL::Status::emitSetting);
    QVERIFY(board.unlock());
    QCOMPARE(board.sim.receivedLines().mid(0, 2), (QList<QByteArray>{"$100=80", "$999=1"}));
    QVERIFY(board.sim.receivedLines().contains("$$"));
    QVERIFY(!board.sim.receivedLines().contains("$101=90"));
    QVERIFY(settings.contains(QVariantList{100, 80.0}));

    // The next reset starts afresh: the refusal is gone.
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pushButton_reset")), Qt::LeftButton);
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("label_refused"))->text(), QString());
}

TEST_MAIN(TestDialogResetGRBL)
#include "tst_DialogResetGRBL.moc"
