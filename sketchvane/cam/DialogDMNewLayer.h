#pragma once

#include <QDialog>
#include <memory>

class DMLayerasButton;
class QColorDialog;

namespace Ui {
class DialogDMNewLayer;
}

// The dialog that makes a new layer: its name, start and end height and colour, picked in an
// embedded colour picker that proposes a new random colour every time the dialog is shown.
class DialogDMNewLayer : public QDialog
{
    Q_OBJECT
public:
    explicit DialogDMNewLayer(QWidget* parent = nullptr);
    ~DialogDMNewLayer() override;

    // The embedded colour picker.
    QColorDialog* colorPicker() const { return picker; }

Q_SIGNALS:
    // A new layer tile; the receiver takes ownership.
    void newLayer(DMLayerasButton* layer);

private Q_SLOTS:
    // Makes the tile and closes the dialog when the heights are sound (see heightProblem).
    void on_buttonBox_accepted();
    void on_lineEdit_name_textEdited(const QString& text);

public Q_SLOTS:
    // Closes the dialog only when the heights are sound; otherwise says what is wrong over the
    // dialog and keeps it open with the entries as typed.
    void accept() override;

protected:
    // Every showing, through show, open or exec, proposes a new colour.
    void showEvent(QShowEvent* event) override;

private:
    // Reads both heights; the reason no layer can be made from them, empty when one can: both
    // are numbers and the end height keeps the layers' rule (LayerHeights).
    QString heightProblem(double& start, double& end) const;
    // Gives the colour picker a random opaque colour.
    void proposeColour();

    std::unique_ptr<Ui::DialogDMNewLayer> ui;
    QString name;
    QColorDialog* picker = nullptr;
};
