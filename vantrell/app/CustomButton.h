#pragma once

#include <QEvent>
#include <QPushButton>

// One button of the custom button bar. It runs nothing itself: pressing and releasing it posts a
// key press and a key release with its user button's bar code to the G-code page, where that user
// button takes them like its key (holding a jog button jogs until it is released).
class CustomButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CustomButton(QWidget* parent = nullptr);

    void setKeyCode(int keyCode);
    int keyCode() const { return code; }

public Q_SLOTS:
    void custompressed();
    void customrelease();

private:
    void postKey(QEvent::Type type) const;

    int code = -1;
};
