#pragma once

#include "sketchvane/model/DXFPreview.h"
#include "sketchvane/model/DxfConverter.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// Brings a DXF drawing into the drawing: the chosen file is flattened into polylines by the
// converter script (in the background, its step and processor time shown in a row above the
// buttons; "Abbrechen" ends it), shown at once as a preview that
// the six fields rotate, shift and scale, and turned into drawing graphs by "Importieren". Only
// the result of the current, successful run can be imported; a failed run says why and leaves
// no preview, and nothing already drawn changes.
class DialogDXF : public QDialog
{
    Q_OBJECT
public:
    explicit DialogDXF(QWidget* parent = nullptr);
    ~DialogDXF() override;

    DXFPreview* getPreview() { return &preview; }
    DxfConverter* getConverter() { return &converter; }
    QString getFileName() const { return fileName; }

public Q_SLOTS:
    // Abbrechen, Escape and the title bar's close: the run stops and its preview leaves the
    // drawing.
    void reject() override;

Q_SIGNALS:
    // A run ended: with a preview, or with the message shown.
    void conversionDone(bool ok);

private Q_SLOTS:
    void on_pushButton_datei_clicked();
    void on_lineEdit_rotation_textEdited(const QString& text);
    void on_lineEdit_x_verschiebung_textEdited(const QString& text);
    void on_lineEdit_y_verschiebung_textEdited(const QString& text);
    void on_lineEdit_x_skalierung_textEdited(const QString& text);
    void on_lineEdit_y_skalierung_textEdited(const QString& text);
    void on_pushButton_import_clicked();
    void on_pushButton_cancel_clicked();

private:
    void setupForm();
    // The converter's step and processor time, in the row above the buttons.
    void showProgress();
    void hideProgress();
    void converted(const QString& resultFile);
    void conversionFailed(const QString& message);

    QLabel* label = nullptr;
    QLineEdit* lineEdit_rotation = nullptr;
    QLineEdit* lineEdit_x_verschiebung = nullptr;
    QLineEdit* lineEdit_y_verschiebung = nullptr;
    QLineEdit* lineEdit_x_skalierung = nullptr;
    QLineEdit* lineEdit_y_skalierung = nullptr;
    QPushButton* pushButton_import = nullptr;
    QProgressBar* progressBar = nullptr;
    QLabel* label_schritt = nullptr;
    QLabel* label_prozessorzeit = nullptr;
    DXFPreview preview;
    QString fileName;
    DxfConverter converter;
};
