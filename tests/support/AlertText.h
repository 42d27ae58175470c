#pragma once

// The text the program's alert dialog shows: every alert since it was last emptied, the later
// ones below the earlier.
#include "vantrell/app/InfoDialog.h"

#include <QLabel>
#include <QString>

inline QString alertText()
{
    const QLabel* text = InfoDialog::instance()->findChild<QLabel*>(QStringLiteral("infotext"));
    // A dialog without its text label shows nothing: a text no test expects, never a crash.
    return text ? text->text() : QStringLiteral("(the alert dialog has no \"infotext\" label)");
}
