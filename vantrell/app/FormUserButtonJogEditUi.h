#pragma once

#include "vantrell/app/FormUserButtonEditUi.h"

// One of the eight special user buttons: specials 1 to 6 jog along X+, X-, Y+, Y-, Z+ and Z- while
// their key is held, 7 and 8 step the keyboard jog speed up and down by 0.2 (between 0.01 and 1)
// once per press. All jog rows drive one jog engine, which is never shown, and share its speed.
// Jog rows have no G-code and cannot be deleted.
class FormUserButtonJogEditUi : public FormUserButtonEditUi
{
    Q_OBJECT
public:
    explicit FormUserButtonJogEditUi(QWidget* parent = nullptr);

    bool keyPressed(QKeyEvent* event) override;
    bool keyReleased(QKeyEvent* event) override;

    // Ends every jog of the jog rows.
    static void stopJogging();

private:
    void runSpecial();
};
