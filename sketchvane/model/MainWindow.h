#pragma once

#include <QMainWindow>
#include <memory>

class QLabel;

namespace Ui {
class MainWindow;
}

// Sketchvane's only window, 945 x 686 and shown maximised, filled by the central widget that
// builds everything else. Its title shows the file name of the project last saved or loaded; its
// status bar says when the view has not yet drawn the whole drawing.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Shows the text as the title and keeps it for show().
    void setTitle(const QString& text);
    // Shows the window, then puts the kept title back (empty until a project names it).
    void show();

private:
    std::unique_ptr<Ui::MainWindow> ui;
    QString title;
    // Shown while the view has not yet drawn the whole drawing.
    QLabel* drawingNote = nullptr;
};
