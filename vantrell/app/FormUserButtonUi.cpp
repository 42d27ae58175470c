#include "vantrell/app/FormUserButtonUi.h"

#include "ui_FormUserButtonUi.h"
#include "vantrell/app/AppLog.h"
#include "vantrell/app/FormUserButtonJogEditUi.h"
#include "vantrell/app/Mode_Gcode.h"
#include "vantrell/grbl/Maschine.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextEdit>

namespace {

// The special user buttons, inserted in this order into a new table.
const char* const SpecialButtons[] = {"Jog X+", "Jog X-", "Jog Y+", "Jog Y-",
                                      "Jog Z+", "Jog Z-", "Jog Speed+", "Jog Speed-"};

// No user button fires while the user types.
bool typing()
{
    const QWidget* focus = QApplication::focusWidget();
    return qobject_cast<const QLineEdit*>(focus) || qobject_cast<const QTextEdit*>(focus)
           || qobject_cast<const QPlainTextEdit*>(focus);
}

QWidget* gcodePage()
{
    return Maschine::instance()->getMode_Gcode();
}

bool onPage(const QWidget* page, QWidget* widget)
{
    return widget && (widget == page || page->isAncestorOf(widget));
}

} // namespace

FormUserButtonUi::FormUserButtonUi(QWidget* parent) : QWidget(parent), ui(new Ui::FormUserButtonUi)
{
    ui->setupUi(this);
    qApp->installEventFilter(this);
    if (QWidget* page = gcodePage())
        page->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &FormUserButtonUi::focusChanged);
    Maschine::instance()->setFormUserButtonUi(this);
    loadButtons();
}

FormUserButtonUi::~FormUserButtonUi()
{
    delete ui;
}

void FormUserButtonUi::loadButtons()
{
    QSqlQuery create;
    if (!create.exec(QStringLiteral("create table userbutton(id integer primary key, name varchar DEFAULT '', "
                                    "gcode text DEFAULT '',shortcut integer DEFAULT 0,visible integer DEFAULT 0,"
                                    "special integer DEFAULT 0)")))
        qCDebug(lcApp) << "DB table userbutton already created";

    QSqlQuery specials;
    if (specials.exec(QStringLiteral("SELECT name FROM userbutton WHERE special = 1")) && !specials.next()) {
        int special = 0;
        for (const char* name : SpecialButtons)
            insertSpecialButton(QLatin1String(name), ++special);
    }

    QSqlQuery query;
    query.prepare(QStringLiteral("SELECT * FROM userbutton"));
    query.exec();
    qCDebug(lcApp) << query.lastError().text();
    while (query.next()) {
        const int id = query.value(0).toInt();
        const int special = query.value(5).toInt();
        qCDebug(lcApp) << "Load Button id:" << id;
        FormUserButtonEditUi* row = special != 0 ? new FormUserButtonJogEditUi : new FormUserButtonEditUi;
        addRow(row, special == 0);
        row->loadButton(id);
    }
    qCDebug(lcApp) << query.lastError().text();
}

void FormUserButtonUi::insertSpecialButton(const QString& name, int special)
{
    QSqlQuery insert;
    if (!insert.prepare(QStringLiteral("insert into userbutton(name,special) values(?,?)"))) {
        qCDebug(lcApp) << "FormUserButtonUi::insertSpecialButton" << insert.lastError().text();
        return;
    }
    insert.addBindValue(name);
    insert.addBindValue(special);
    insert.exec();
}

void FormUserButtonUi::addRow(FormUserButtonEditUi* row, bool deletable)
{
    connect(row, &FormUserButtonEditUi::addButton, this, &FormUserButtonUi::addExternalButtonC);
    connect(row, &FormUserButtonEditUi::removeButton, this, &FormUserButtonUi::removeExternalButtonC);
    if (deletable)
        connect(row, &FormUserButtonEditUi::deleteButton, this, &FormUserButtonUi::deleteButton);
    ui->verticalLayout->insertWidget(0, row);
}

QList<FormUserButtonEditUi*> FormUserButtonUi::rows() const
{
    QList<FormUserButtonEditUi*> list;
    for (int i = 0; i < ui->verticalLayout->count(); ++i)
        if (auto* row = qobject_cast<FormUserButtonEditUi*>(ui->verticalLayout->itemAt(i)->widget()))
            list.append(row);
    return list;
}

void FormUserButtonUi::on_pushButton_clicked()
{
    auto* row = new FormUserButtonEditUi;
    addRow(row, true);
    QSqlQuery insert;
    if (!insert.prepare(QStringLiteral("insert into userbutton(name) values(?)")))
        qCDebug(lcApp) << "FormUserButtonUi::on_pushButton_clicked" << insert.lastError().text();
    insert.addBindValue(QString());
    insert.exec();
    row->setId(insert.lastInsertId().toInt());
    update();
}

void FormUserButtonUi::deleteButton(QWidget* widget)
{
    qCDebug(lcApp) << "FormUserButtonUi::deleteButton" << widget;
    ui->verticalLayout->removeWidget(widget);
    widget->setParent(nullptr);
    widget->deleteLater();
    update();
}

void FormUserButtonUi::addExternalButtonC(int shortcut, QString text)
{
    Q_EMIT addExtButton(shortcut, text);
}

void FormUserButtonUi::removeExternalButtonC(int shortcut)
{
    Q_EMIT removeExtButton(shortcut);
}

bool FormUserButtonUi::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->isAutoRepeat())
        return false;
    const QWidget* page = gcodePage();
    const bool forPage = page && watched == page && !typing();
    if (type == QEvent::KeyPress) {
        if (!forPage)
            return false;
        qCDebug(lcApp) << watched;
        return offer(key, &FormUserButtonEditUi::keyPressed);
    }
    // A release ends what its press started, also when it goes elsewhere: the focus may have
    // moved into a text field or another widget while the key was held.
    const bool taken = offer(key, &FormUserButtonEditUi::keyReleased);
    return forPage && taken;
}

bool FormUserButtonUi::offer(QKeyEvent* event, bool (FormUserButtonEditUi::*handler)(QKeyEvent*))
{
    const QList<FormUserButtonEditUi*> list = rows();
    for (FormUserButtonEditUi* row : list)
        if ((row->*handler)(event))
            return true;
    return false;
}

void FormUserButtonUi::focusChanged(QWidget* old, QWidget* now)
{
    const QWidget* page = gcodePage();
    if (page && onPage(page, old) && !onPage(page, now))
        FormUserButtonJogEditUi::stopJogging();
}
