/*
 * Runs a DXF conversion from file choice to finished import. Choosing a file clears the preview
 * and starts the converter, whose signals end in converted or conversionFailed; only converted
 * loads the preview and enables the import button. The number fields write straight into the
 * preview's transforms, and importing reads the result file again and hands those transforms to
 * the graph builder. Importing, cancelling and destruction all take the preview out of the scene.
 */
#include "sketchvane/model/DialogDXF.h"

#include "sketchvane/model/GraphBuilder.h"
#include "sketchvane/model/LineImporter.h"
#include "sketchvane/model/ModelLog.h"
#include "sketchvane/model/SketchvanePrompt.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QLabel* dxfLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QLineEdit* dxfField(QWidget* parent, const char* name, const QString& text)
{
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(QLatin1String(name));
    return field;
}

QPushButton* dxfButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // Return is the dialog's, never the button's that has the focus (see pushButton_import).
    button->setAutoDefault(false);
    return button;
}

// One row of the form: the widgets, then a spacer.
void dxfRow(QVBoxLayout* rows, std::initializer_list<QWidget*> widgets, bool leadingSpacer = false)
{
    auto* row = new QHBoxLayout;
    if (leadingSpacer)
        row->addStretch();
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    row->addStretch();
    rows->addLayout(row);
}

// Seconds for the user, to a tenth: 3.2.
QString tenths(qint64 milliseconds)
{
    return QString::number(milliseconds / 1000.0, 'f', 1);
}

} // namespace

DialogDXF::DialogDXF(QWidget* parent) : QDialog(parent)
{
    setupForm();
    setWindowTitle(tr("DXF import"));
    connect(&converter, &DxfConverter::converted, this, &DialogDXF::converted);
    connect(&converter, &DxfConverter::failed, this, &DialogDXF::conversionFailed);
    connect(&converter, &DxfConverter::progressed, this, &DialogDXF::showProgress);
}

DialogDXF::~DialogDXF()
{
    // The scene was given a pointer to the preview member, so it must be taken out before the
    // member dies.
    preview.reset();
}

void DialogDXF::setupForm()
{
    setObjectName(QStringLiteral("DialogDXF"));
    resize(659, 164);
    auto* rows = new QVBoxLayout(this);
    label = dxfLabel(this, "label", QStringLiteral("TextLabel"));
    dxfRow(rows, {dxfButton(this, "pushButton_datei", tr("Datei")), label});
    lineEdit_rotation = dxfField(this, "lineEdit_rotation", QStringLiteral("0"));
    dxfRow(rows, {dxfLabel(this, "label_2", tr("Rotation")), lineEdit_rotation, dxfLabel(this, "label_11", QStringLiteral("°"))});
    lineEdit_x_verschiebung = dxfField(this, "lineEdit_x_verschiebung", QStringLiteral("0"));
    lineEdit_y_verschiebung = dxfField(this, "lineEdit_y_verschiebung", QStringLiteral("0"));
    dxfRow(rows, {dxfLabel(this, "label_3", tr("Verschiebung")), dxfLabel(this, "label_7", QStringLiteral("X")),
                  lineEdit_x_verschiebung, dxfLabel(this, "label_13", QStringLiteral("mm")),
                  dxfLabel(this, "label_8", QStringLiteral("Y")), lineEdit_y_verschiebung,
                  dxfLabel(this, "label_9", QStringLiteral("mm"))});
    lineEdit_x_skalierung = dxfField(this, "lineEdit_x_skalierung", QStringLiteral("1"));
    lineEdit_y_skalierung = dxfField(this, "lineEdit_y_skalierung", QStringLiteral("1"));
    dxfRow(rows, {dxfLabel(this, "label_4", tr("Skalierung")), dxfLabel(this, "label_5", QStringLiteral("X")),
                  lineEdit_x_skalierung, dxfLabel(this, "label_12", QString()), dxfLabel(this, "label_6", QStringLiteral("Y")),
                  lineEdit_y_skalierung, dxfLabel(this, "label_10", QString())});
    // While the converter runs: its step and processor time; the row keeps its place when hidden.
    progressBar = new QProgressBar(this);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    label_schritt = dxfLabel(this, "label_schritt", QString());
    // Room for the longest step, so that the processor time beside it keeps its place.
    label_schritt->setMinimumWidth(label_schritt->fontMetrics().horizontalAdvance(
        tr("Wandelt Element %L1 von %L2 um …").arg(888888).arg(888888)));
    label_prozessorzeit = dxfLabel(this, "label_prozessorzeit", QString());
    dxfRow(rows, {progressBar, label_schritt, label_prozessorzeit});
    for (QWidget* widget : {static_cast<QWidget*>(progressBar), static_cast<QWidget*>(label_schritt),
                            static_cast<QWidget*>(label_prozessorzeit)}) {
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
    }
    hideProgress();
    pushButton_import = dxfButton(this, "pushButton_import", tr("Importieren"));
    pushButton_import->setEnabled(false);
    // Return imports, once there is something to import.
    pushButton_import->setDefault(true);
    dxfRow(rows, {pushButton_import, dxfButton(this, "pushButton_cancel", tr("Abbrechen"))}, true);
    // Matches the object names given above against the on_name_signal slots, so it has to run
    // after the widgets exist; a renamed widget would lose its slot without a build error.
    QMetaObject::connectSlotsByName(this);
}

void DialogDXF::on_pushButton_datei_clicked()
{
    const QString chosen = SketchvanePrompt::getOpenFileName(this, tr("Open Image"), QString(), QString());
    qCDebug(lcSketchvaneModel) << "DialogDXF::on_pushButton_datei_clicked" << chosen;
    // A dismissed file choice leaves the current preview, run and import button as they are.
    if (chosen.isEmpty())
        return;
    // The old preview goes and import is switched off before the new run starts, because load
    // appends to the polylines it finds and the old result must not be imported under the new
    // name.
    preview.reset();
    fileName = chosen;
    label->setText(QFileInfo(fileName).fileName());
    pushButton_import->setEnabled(false);
    converter.start(fileName);
}

void DialogDXF::showProgress()
{
    const DxfConverter::Progress progress = converter.progress();
    // The bar in thousandths: a drawing's bytes may pass an int.
    const auto share = [&progress] { return int(progress.done * 1000 / std::max<qint64>(1, progress.total)); };
    QString step;
    int range = 0;
    // Starting and Loading have no count and leave the range at 0; Reading and Converting do the
    // same while their total is not above 0.
    switch (progress.step) {
    case DxfConverter::Step::Starting:
        step = tr("Der Umwandler startet …");
        break;
    case DxfConverter::Step::Reading:
        step = tr("Liest die Zeichnung …");
        range = progress.total > 0 ? 1000 : 0;
        break;
    case DxfConverter::Step::Loading:
        step = tr("Baut die Elemente der Zeichnung auf …");
        break;
    case DxfConverter::Step::Converting:
        step = tr("Wandelt Element %L1 von %L2 um …").arg(progress.done).arg(progress.total);
        range = progress.total > 0 ? 1000 : 0;
        break;
    }
    // A range of 0 shows the bar as busy, for a step without a count.
    progressBar->setRange(0, range);
    progressBar->setValue(range ? share() : 0);
    label_schritt->setText(step);
    label_prozessorzeit->setText(tr("Prozessorzeit: %1 s von höchstens %2 s")
                                     .arg(tenths(progress.processorMs), tenths(converter.timeLimit())));
    progressBar->show();
    label_schritt->show();
    label_prozessorzeit->show();
}

void DialogDXF::hideProgress()
{
    progressBar->hide();
    label_schritt->hide();
    label_prozessorzeit->hide();
}

void DialogDXF::converted(const QString& resultFile)
{
    hideProgress();
    // A result that cannot be read counts as a failed run: conversionFailed sends
    // conversionDone(false), and the return keeps true from following it.
    if (!preview.load(resultFile)) {
        conversionFailed(tr("Das Ergebnis der Umwandlung ist nicht lesbar."));
        return;
    }
    pushButton_import->setEnabled(true);
    Q_EMIT conversionDone(true);
}

void DialogDXF::conversionFailed(const QString& message)
{
    // The preview and the import button are put back before the message, so nothing stale shows
    // while the user reads it; conversionDone follows once the prompt returns.
    hideProgress();
    preview.reset();
    pushButton_import->setEnabled(false);
    SketchvanePrompt::information(this, tr("DXF import"),
                                  tr("%1 kann nicht importiert werden.\n%2").arg(QFileInfo(fileName).fileName(), message));
    Q_EMIT conversionDone(false);
}

void DialogDXF::on_lineEdit_rotation_textEdited(const QString& text)
{
    // Text that is no number, such as an empty field or a lone minus sign, reads as 0 and turns
    // the preview back. The decimal sign is a point whatever the locale.
    preview.rotate(text.toDouble());
}

void DialogDXF::on_lineEdit_x_verschiebung_textEdited(const QString& text)
{
    // The shift is replaced as a whole, so the other axis is read from its field. Y is negated
    // because the preview's y points down: X 5 and Y 10 shift by (5, -10).
    preview.translate(text.toDouble(), -lineEdit_y_verschiebung->text().toDouble());
}

void DialogDXF::on_lineEdit_y_verschiebung_textEdited(const QString& text)
{
    preview.translate(lineEdit_x_verschiebung->text().toDouble(), -text.toDouble());
}

void DialogDXF::on_lineEdit_x_skalierung_textEdited(const QString& text)
{
    preview.scale(text.toDouble(), lineEdit_y_skalierung->text().toDouble());
}

void DialogDXF::on_lineEdit_y_skalierung_textEdited(const QString& text)
{
    preview.scale(lineEdit_x_skalierung->text().toDouble(), text.toDouble());
}

void DialogDXF::on_pushButton_import_clicked()
{
    const QString resultFile = converter.resultFile();
    if (resultFile.isEmpty())
        return;
    LineImporter importer;
    // Read from the file again rather than taken from the preview, whose points have y negated. On
    // failure the dialog stays open with import switched off.
    if (!importer.load(resultFile)) {
        conversionFailed(tr("Das Ergebnis der Umwandlung ist nicht mehr lesbar."));
        return;
    }
    GraphBuilder builder;
    // The matrices are taken before the reset, which turns them all to identity and would lose the
    // rotation, scale and shift the user set.
    builder.setMatrices(preview.getMatrices());
    preview.reset();
    builder.build(importer.getLines());
    pushButton_import->setEnabled(false);
    // accept does not pass through reject, so the preview had to be cleared above.
    accept();
}

void DialogDXF::on_pushButton_cancel_clicked()
{
    reject();
}

void DialogDXF::reject()
{
    converter.cancel();
    hideProgress();
    preview.reset();
    pushButton_import->setEnabled(false);
    // The base call comes last: it hides the dialog and sends rejected and finished, whose
    // receivers then find the run cancelled and the preview gone.
    QDialog::reject();
}
