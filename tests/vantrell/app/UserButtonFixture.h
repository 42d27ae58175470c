#pragma once

// What the user-button tests share: the table "userbutton" filled the way a user would have it,
// and a desk: a window holding the G-code page (with its custom button bar) beside another widget,
// the user-button page, and a simulated controller whose received lines tell what the buttons did.
#include "tests/vantrell/jobs/JobFixture.h"
#include "vantrell/app/CustomButton.h"
#include "vantrell/app/FormCustomButtons.h"
#include "vantrell/app/FormUserButtonEditUi.h"
#include "vantrell/app/FormUserButtonUi.h"
#include "vantrell/app/Mode_Gcode.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>

#include <memory>

namespace UserButtonFixture {

using JobFixture::Timeout;

// A user button written straight into the table; returns its id.
inline int addUserButton(const QString& name, const QString& gcode, int shortcut = 0, bool visible = false)
{
    QSqlQuery insert;
    insert.prepare(QStringLiteral("insert into userbutton(name,gcode,shortcut,visible) values(?,?,?,?)"));
    insert.addBindValue(name);
    insert.addBindValue(gcode);
    insert.addBindValue(shortcut);
    insert.addBindValue(visible ? 1 : 0);
    return insert.exec() ? insert.lastInsertId().toInt() : -1;
}

inline bool setJogShortcut(int special, int shortcut, bool visible = false)
{
    QSqlQuery update;
    update.prepare(QStringLiteral("UPDATE userbutton SET shortcut = ?, visible = ? WHERE special = ?"));
    update.addBindValue(shortcut);
    update.addBindValue(visible ? 1 : 0);
    update.addBindValue(special);
    return update.exec() && update.numRowsAffected() == 1;
}

// The ordinary user buttons go, the jog buttons lose their shortcuts and leave the bar.
inline bool clearUserButtons()
{
    QSqlQuery query;
    return query.exec(QStringLiteral("DELETE FROM userbutton WHERE special = 0"))
           && query.exec(QStringLiteral("UPDATE userbutton SET shortcut = 0, visible = 0"));
}

// The widgets of a layout that are of type T, in layout order.
template<typename T>
QList<T*> widgetsIn(const QLayout* layout)
{
    QList<T*> list;
    for (int i = 0; i < layout->count(); ++i)
        if (auto* widget = qobject_cast<T*>(layout->itemAt(i)->widget()))
            list.append(widget);
    return list;
}

// The rows of the user-button page, top first.
inline QList<FormUserButtonEditUi*> rows(const FormUserButtonUi& page)
{
    return widgetsIn<FormUserButtonEditUi>(page.findChild<QLayout*>(QStringLiteral("verticalLayout")));
}

inline FormUserButtonEditUi* row(const FormUserButtonUi& page, int keyCode)
{
    for (FormUserButtonEditUi* row : rows(page))
        if (row->keyCode() == keyCode)
            return row;
    return nullptr;
}

// The buttons of a custom button bar, leftmost first.
inline QList<CustomButton*> barButtons(const FormCustomButtons& bar)
{
    return widgetsIn<CustomButton>(bar.findChild<QLayout*>(QStringLiteral("horizontalLayout")));
}

// The names on the buttons, without the marks that isolate their direction.
inline QStringList texts(const QList<CustomButton*>& buttons)
{
    QStringList list;
    for (const CustomButton* button : buttons) {
        QString text = button->text();
        list.append(text.remove(QChar(0x2068)).remove(QChar(0x2069)));
    }
    return list;
}

// The jog lines the controller received.
inline QList<QByteArray> jogLines(const GrblSimulator& sim)
{
    QList<QByteArray> list;
    for (const QByteArray& line : sim.receivedLines())
        if (line.startsWith("$J="))
            list.append(line);
    return list;
}

// True when every jog line from the index on moves along +X only.
inline bool allAlongPlusX(const QList<QByteArray>& lines, int from)
{
    static const QRegularExpression plusX(QStringLiteral("^\\$J=G21G91X0\\.\\d{4}Y0\\.0000Z0\\.0000F\\d+$"));
    for (int i = from; i < lines.size(); ++i)
        if (!plusX.match(QString::fromLatin1(lines.at(i))).hasMatch() || lines.at(i).startsWith("$J=G21G91X0.0000"))
            return false;
    return true;
}

// The machine keeps jogging: more jog lines follow.
inline bool keepsJogging(const GrblSimulator& sim)
{
    const int before = jogLines(sim).size();
    return QTest::qWaitFor([&] { return jogLines(sim).size() >= before + 3; }, Timeout);
}

// The machine stops jogging: the jog step ends with a jog cancel (0x85) after its last jog line,
// and the link goes on polling after it with no jog line behind it.
inline bool stopsJogging(const GrblSimulator& sim)
{
    return QTest::qWaitFor(
        [&sim] {
            const QList<QByteArray> events = sim.events();
            int cancel = -1;
            int lastJog = -1;
            for (int i = 0; i < events.size(); ++i) {
                if (events.at(i) == "\x85")
                    cancel = i;
                else if (events.at(i).startsWith("$J="))
                    lastJog = i;
            }
            return cancel > lastJog && events.mid(cancel).count("?") >= 2;
        },
        Timeout);
}

// Room to jog along +X for a while: the machine inside its travel, at machine X -100 (the travel
// ends at 0), moving in real time from now on, so that jog lines are answered at the pace of the
// motion. Clears the records.
inline bool roomToJogPlusX(JobFixture::Link& link)
{
    link.sim.setMotionTimeScale(0);
    GRBL::Message::GrblMessagePtr move = GcodeState::lineMessage(QStringLiteral("G53 G0 X-100 Y-100 Z-5"));
    QSignalSpy moved(move.data(), &GRBL::Message::GrblMessage::msgFinished);
    link.sender.writeMessage(move);
    if (!moved.wait(Timeout))
        return false;
    link.sim.setMotionTimeScale(1);
    link.sim.clearRecords();
    return true;
}

// The line (as it goes out) was received since the records were last cleared.
inline bool received(const GrblSimulator& sim, const QByteArray& line)
{
    return sim.receivedLines().contains(line);
}

// A window with the G-code page and another focusable widget, and the user-button page loaded
// from the table, as the program has them. The G-code page has the keyboard focus.
class Desk
{
public:
    Desk()
    {
        auto* layout = new QHBoxLayout(&window);
        gcodePage = new Mode_Gcode;
        elsewhere = new QPushButton(QStringLiteral("elsewhere"));
        layout->addWidget(gcodePage);
        layout->addWidget(elsewhere);
        window.show();
        QApplication::setActiveWindow(&window);
        buttons = std::make_unique<FormUserButtonUi>();
        bar = gcodePage->findChild<FormCustomButtons*>(QStringLiteral("widget_3"));
    }

    // The window is active, as the window system sees it too, and the G-code page has the
    // keyboard focus.
    bool focusPage()
    {
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(window.windowHandle(), Timeout))
            return false;
        gcodePage->setFocus(Qt::OtherFocusReason);
        return QApplication::focusWidget() == gcodePage;
    }

    bool ready() { return bar && focusPage(); }

    QWidget window;
    Mode_Gcode* gcodePage;
    QPushButton* elsewhere;
    FormCustomButtons* bar;
    std::unique_ptr<FormUserButtonUi> buttons;
};

} // namespace UserButtonFixture
