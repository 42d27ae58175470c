#pragma once

#include <QWidget>

class QPushButton;

namespace Ui {
class GPManualToolChange;
}

// The prompt that info and manual tool-change steps hand to the job runner: a title, a text and
// a button whose clicked() signal lets the job go on. The steps set all three texts before the
// prompt is shown.
class GPManualToolChange : public QWidget
{
    Q_OBJECT
public:
    explicit GPManualToolChange(QWidget* parent = nullptr);
    ~GPManualToolChange() override;

    void setTitle(const QString& title);
    // Plain or rich text, as the text browser detects it.
    void setText(const QString& text);
    void setButtonText(const QString& text);
    QPushButton* getButton() const;

private:
    Ui::GPManualToolChange* ui;
};
