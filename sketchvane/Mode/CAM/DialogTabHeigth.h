#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class DialogTabHeigth;
}

// The small dialog of the holding-tab tool, shown without being modal beside the drawing: the
// height of the tabs to insert, in millimetres. It starts at 2 mm; a typed text is read with ","
// or "." as the decimal point, a text that is no finite number gives 0, a negative height its
// amount. Each change and Ok show the height in the info line.
class DialogTabHeigth : public QDialog
{
    Q_OBJECT
public:
    explicit DialogTabHeigth(QWidget* parent = nullptr);
    ~DialogTabHeigth() override;

    double getTabHeight() const { return tabHeight; }

private Q_SLOTS:
    void on_pushButton_clicked();
    void on_lineEdit_textEdited(const QString& text);

private:
    void showHeight();

    double tabHeight;
    std::unique_ptr<Ui::DialogTabHeigth> ui;
};
