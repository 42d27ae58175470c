#include "vantrell/app/DialogSetShortcut.h"

#include "ui_DialogSetShortcut.h"
#include "vantrell/app/AppLog.h"

#include <QKeyEvent>
#include <QKeySequence>

DialogSetShortcut::DialogSetShortcut(QWidget* parent) : QDialog(parent), ui(new Ui::DialogSetShortcut)
{
    ui->setupUi(this);
}

DialogSetShortcut::~DialogSetShortcut()
{
    delete ui;
}

// A key press is taken before the dialog's own key handling, so Escape and Enter become shortcuts
// too instead of closing the dialog.
bool DialogSetShortcut::event(QEvent* e)
{
    qCDebug(lcApp) << "DialogSetShortcut::event";
    if (e->type() != QEvent::KeyPress)
        return QDialog::event(e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    Q_EMIT setKey(key, keyText(key));
    close();
    return true;
}

QString DialogSetShortcut::keyText(int key)
{
    switch (key) {
    case Qt::Key_Shift:
        return QStringLiteral("Shift");
    case Qt::Key_Control:
        return QStringLiteral("Ctrl");
    case Qt::Key_Meta:
        return QStringLiteral("Meta");
    case Qt::Key_Alt:
        return QStringLiteral("Alt");
    case Qt::Key_AltGr:
        return QStringLiteral("AltGr");
    default:
        return QKeySequence(key).toString(QKeySequence::PortableText);
    }
}
