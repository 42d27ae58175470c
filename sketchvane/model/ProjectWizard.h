#pragma once

#include <QDialog>
#include <QPoint>

class QLabel;
class QPushButton;
class QToolButton;

// The frameless start dialog of projects: a white rounded panel with a close button, the heading
// "Project" and the three pills NEW, SAVE and LOAD. The wizard itself only hands each click to a
// virtual slot; the project object, which is this dialog in the program, overrides them with
// its file flows. Closing it only hides it. A left-button drag moves it.
class ProjectWizard : public QDialog
{
    Q_OBJECT
public:
    explicit ProjectWizard(QWidget* parent = nullptr);
    ~ProjectWizard() override;

    QSize sizeHint() const override;

public Q_SLOTS:
    virtual void on_button_exitwizard_clicked();
    virtual void on_project_new_clicked();
    virtual void on_project_save_clicked();
    virtual void on_project_load_clicked();

protected:
    // Nothing: with the translucent background only the panel and its children show.
    void paintEvent(QPaintEvent* event) override;
    // Cuts the dialog to its rounded outline.
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setupForm();
    void retranslate();

    QPoint dragPosition;
    QToolButton* exitButton = nullptr;
    QLabel* heading = nullptr;
    QPushButton* newButton = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* loadButton = nullptr;
};
