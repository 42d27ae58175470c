#pragma once

#include <QWidget>

#include <memory>

class BasicGcode;
class FormDeleteGcode;

namespace Ui {
class FormDeleteLayerGcode;
}

// The operations of one layer in the delete dialog: the layer's name above a row per operation.
class FormDeleteLayerGcode : public QWidget
{
    Q_OBJECT
public:
    explicit FormDeleteLayerGcode(QWidget* parent = nullptr);
    ~FormDeleteLayerGcode() override;

    // Appends a row for the operation.
    void addGcode(BasicGcode* gcode);
    void setName(const QString& name);
    // The rows still shown, top to bottom.
    QList<FormDeleteGcode*> rows() const;

Q_SIGNALS:
    void deleteGcode(BasicGcode* gcode);

public Q_SLOTS:
    // Takes the row out, reports its operation for deletion and destroys the row once its own
    // click has returned.
    void deleteLayerGcode(FormDeleteGcode* row);

private:
    std::unique_ptr<Ui::FormDeleteLayerGcode> ui;
};
