#pragma once

// The text the program's alert dialog shows: every alert since it was last emptied, the later
// ones below the earlier.
#include "vantrell/app/InfoDialog.h"

#include <QLabel>
#include <QString>

inline QString alertText()
{
    return InfoDialog::instance()->findChild<QLabel*>(QStringLiteral("infotext"))->text();
}
