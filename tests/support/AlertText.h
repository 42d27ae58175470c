#pragma once

// The text the program's alert dialog shows: every alert since it was last emptied, the later
// ones below the earlier.
#include "vantrell/app/InfoDialog.h"

#include <QLabel>
#include <QString>

inline QString alertText()
{
    const QLabel* text = InfoDialog::instance()->findChild<QLabel*>(QStringLiteral("infotext"));
    // A dialog without its text label shows nothing: a text no test expects, never a crash. A word
    // too wide for the dialog holds zero-width spaces, where it may break: the reader sees none.
    return text ? text->text().remove(QChar(0x200B)) : QStringLiteral("(the alert dialog has no \"infotext\" label)");
}
