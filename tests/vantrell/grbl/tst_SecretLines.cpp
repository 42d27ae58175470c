// Which lines hide their value in the link's debug lines and alerts, and what is left of them.
#include "vantrell/grbl/GrblMessage.h"
#include "vantrell/grbl/SecretLines.h"

#include <QTest>
#include "tests/support/TestMain.h"

// Checks the masking first on plain text, then through a message's alert name.
class TestSecretLines : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void masked_data();
    void masked();
    void alertHidesSecret();
};

void TestSecretLines::masked_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // A value is hidden when its line starts with "$" and the name before the "=" contains
    // "password" or "psk" in any case. Three stars replace it whatever its length, and the line
    // ending stays.
    QTest::newRow("station password") << "$Sta/Password=abc" << "$Sta/Password=***";
    QTest::newRow("any case, pre-shared key") << "$AP/pSk=x y" << "$AP/pSk=***";
    QTest::newRow("sent, with its line feed") << "$Sta/Password=abc\n" << "$Sta/Password=***\n";
    QTest::newRow("received, with CR LF") << "$Sta/Password=abc\r\n" << "$Sta/Password=***\r\n";
    // The value begins at the first "=", so no part of "a=b" stays visible.
    QTest::newRow("value holding =") << "$Sta/Password=a=b" << "$Sta/Password=***";
    QTest::newRow("empty value") << "$Sta/Password=" << "$Sta/Password=***";
    // Each line is judged by itself, so the ones between the secrets pass unchanged, and the last
    // needs no line ending.
    QTest::newRow("frame of several lines")
        << "ok\r\n$Sta/SSID=net\r\n$Sta/Password=abc\r\n$Sta/IPMode=DHCP\r\n$AP/Psk=x"
        << "ok\r\n$Sta/SSID=net\r\n$Sta/Password=***\r\n$Sta/IPMode=DHCP\r\n$AP/Psk=***";
    QTest::newRow("word only in the value") << "$Hostname=password" << "$Hostname=password";
    QTest::newRow("not a $ line") << "Sta/Password=abc" << "Sta/Password=abc";
    QTest::newRow("query without value") << "$Sta/Password" << "$Sta/Password";
    QTest::newRow("other settings") << "$110=500\n$Sta/SSID=pass" << "$110=500\n$Sta/SSID=pass";
}

void TestSecretLines::masked()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(GRBL::maskSecretValues(text), expected);
}

// The alert of a refused line names it without its secret.
void TestSecretLines::alertHidesSecret()
{
    auto message = GRBL::Message::makeMessage<GRBL::Message::GrblMessage>(GRBL::Message::GrblMessage::Queued);
    message->setData("$Sta/Password=abc");
    QCOMPARE(message->alertName(), QStringLiteral("$Sta/Password=***"));
    // Only the alert name is masked: the message keeps the real value, with the line feed that
    // setData added.
    QCOMPARE(message->getData(), QByteArray("$Sta/Password=abc\n"));
}

TEST_GUILESS_MAIN(TestSecretLines)
#include "tst_SecretLines.moc"
