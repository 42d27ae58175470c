#include "vantrell/app/InfoDialog.h"

#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

namespace {

QLabel* infotext()
{
    return InfoDialog::instance()->findChild<QLabel*>(QStringLiteral("infotext"));
}

void sendMouse(QWidget* target, QEvent::Type type, const QPoint& global, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, target->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

class TestInfoDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void oneInstance();
    void textsAccumulateUntilOk();
    void closingOtherwiseKeepsText();
    void setInfoTextReplaces();
    void drag_data();
    void drag();
    void mainWindowPointer();
};

void TestInfoDialog::init()
{
    InfoDialog::instance()->hide();
    InfoDialog::instance()->setInfoText(QString());
}

void TestInfoDialog::oneInstance()
{
    InfoDialog* dialog = InfoDialog::instance();
    QCOMPARE(InfoDialog::instance(), dialog);
    QVERIFY(!dialog->parent());
    QVERIFY(dialog->isModal());
    QVERIFY(dialog->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(dialog->sizeHint(), QSize(1100, 650));
    QVERIFY(infotext());
    QVERIFY(!dialog->isVisible());
}

void TestInfoDialog::textsAccumulateUntilOk()
{
    InfoDialog* dialog = InfoDialog::instance();
    dialog->showInfo(QStringLiteral("ALARM:1 Hard limit\n"));
    QVERIFY(dialog->isVisible());
    dialog->showInfo(QStringLiteral("error:9"));
    QVERIFY(dialog->isVisible());
    QCOMPARE(infotext()->text(), QStringLiteral("ALARM:1 Hard limit\nerror:9"));

    QPushButton* ok = dialog->findChild<QPushButton*>(QStringLiteral("pushButton"));
    QVERIFY(ok);
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(infotext()->text(), QString());

    dialog->showInfo(QStringLiteral("Door open\n"));
    QVERIFY(dialog->isVisible());
    QCOMPARE(infotext()->text(), QStringLiteral("Door open\n"));
}

void TestInfoDialog::closingOtherwiseKeepsText()
{
    InfoDialog* dialog = InfoDialog::instance();
    dialog->showInfo(QStringLiteral("first "));
    dialog->close();
    QVERIFY(!dialog->isVisible());
    dialog->showInfo(QStringLiteral("second"));
    QCOMPARE(infotext()->text(), QStringLiteral("first second"));
}

void TestInfoDialog::setInfoTextReplaces()
{
    InfoDialog* dialog = InfoDialog::instance();
    dialog->showInfo(QStringLiteral("The door is open"));
    dialog->setInfoText(QString());
    QCOMPARE(infotext()->text(), QString());
    QVERIFY(dialog->isVisible());
}

void TestInfoDialog::drag_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("moves");

    QTest::newRow("left button on the dialog") << "InfoDialog" << int(Qt::LeftButton) << true;
    QTest::newRow("left button on the message") << "infotext" << int(Qt::LeftButton) << true;
    QTest::newRow("right button") << "InfoDialog" << int(Qt::RightButton) << false;
}

void TestInfoDialog::drag()
{
    QFETCH(QString, target);
    QFETCH(int, button);
    QFETCH(bool, moves);
    InfoDialog* dialog = InfoDialog::instance();
    dialog->showInfo(QStringLiteral("drag me"));
    dialog->move(100, 80);
    QTRY_COMPARE(dialog->pos(), QPoint(100, 80));

    QWidget* widget = dialog->objectName() == target ? dialog : dialog->findChild<QWidget*>(target);
    QVERIFY(widget);
    const auto mouseButton = Qt::MouseButton(button);
    const QPoint grab = widget->mapToGlobal(QPoint(20, 15));
    sendMouse(widget, QEvent::MouseButtonPress, grab, mouseButton, mouseButton);
    sendMouse(widget, QEvent::MouseMove, grab + QPoint(40, 25), Qt::NoButton, mouseButton);
    sendMouse(widget, QEvent::MouseMove, grab + QPoint(70, 30), Qt::NoButton, mouseButton);
    sendMouse(widget, QEvent::MouseButtonRelease, grab + QPoint(70, 30), mouseButton, Qt::NoButton);

    if (moves)
        QTRY_COMPARE(dialog->pos(), QPoint(170, 110));
    else
        QCOMPARE(dialog->pos(), QPoint(100, 80));
}

void TestInfoDialog::mainWindowPointer()
{
    QVERIFY(!InfoDialog::mainWindow());
    auto* window = new QMainWindow;
    InfoDialog::setMainWindow(window);
    QCOMPARE(InfoDialog::mainWindow(), window);
    delete window;
    QVERIFY(!InfoDialog::mainWindow());
}

QTEST_MAIN(TestInfoDialog)
#include "tst_InfoDialog.moc"
