#pragma once

#include <QLoggingCategory>

// Debug output of the converters; off unless enabled with QT_LOGGING_RULES="vantrell.xtogcode.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcXToGcode)
