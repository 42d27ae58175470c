#pragma once

#include <QKeySequence>

// What one input action does with a key: the action sent on the press and the one sent on the
// release (0: nothing), and the key sequence it was bound with (empty in every default binding).
struct KeyBinding
{
    int pressAction = 0;
    int releaseAction = 0;
    QKeySequence key;
};
