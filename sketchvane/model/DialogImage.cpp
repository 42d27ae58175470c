/*
 * Runs one picture row of the import list: its fields and sliders, the drawable in the scene and
 * the picture's file data. A picture arrives either from a chosen file, decoded by a background
 * job and taken over by takeChoice, or from project XML through loadFromXML and load. The row
 * keeps the original data as Base64 next to the picture as shown, so saving writes that data and a
 * moved transparency slider decodes from it again. The row holds one job at a time, and the
 * drawable stays in the scene until detach.
 */
#include "sketchvane/model/DialogImage.h"

#include "sketchvane/base/ElementIn.h"
#include "sketchvane/base/ElementOut.h"
#include "sketchvane/editor/RenderScene.h"
#include "sketchvane/model/ModelLog.h"
#include "sketchvane/model/DialogImport.h"
#include "sketchvane/model/ModuleRegistry.h"
#include "sketchvane/model/PictureDecoder.h"
#include "sketchvane/model/PictureJob.h"
#include "sketchvane/model/PictureTransparency.h"
#include "sketchvane/model/ProjectProgress.h"
#include "sketchvane/model/SketchvanePrompt.h"

#include <QCheckBox>
#include <QDomCDATASection>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace {

// The object name is what connectSlotsByName matches with the on_ slots; a name that differs
// leaves its widget without a slot.
template<typename W>
W* imageWidget(QWidget* parent, const char* name)
{
    auto* widget = new W(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel* imageLabel(QWidget* parent, const char* name, const QString& text)
{
    QLabel* label = imageWidget<QLabel>(parent, name);
    label->setText(text);
    return label;
}

// The row's buttons answer clicks only: a row sits inside the import dialog, which has no default
// answer, so Return in a field enters that field and clicks no button the user pressed before.
QPushButton* imageButton(QWidget* parent, const char* name, const QString& text)
{
    QPushButton* button = imageWidget<QPushButton>(parent, name);
    button->setText(text);
    button->setAutoDefault(false);
    return button;
}

QLineEdit* imageField(QWidget* parent, const char* name, const QString& text)
{
    QLineEdit* field = imageWidget<QLineEdit>(parent, name);
    field->setText(text);
    return field;
}

QSlider* imageSlider(QWidget* parent, const char* name, int minimum, int maximum, int value)
{
    QSlider* slider = imageWidget<QSlider>(parent, name);
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(minimum, maximum);
    slider->setValue(value);
    return slider;
}

} // namespace

DialogImage::DialogImage(RenderScene* scene, QWidget* parent) : QDialog(parent), scene(scene)
{
    // A row inside the list, not a window of its own.
    setWindowFlags(Qt::Widget);
    // The form comes first: hiding the panel and setting the validators both need its widgets. The
    // edit panel starts folded.
    setupForm();
    widget->hide();
    if (scene)
        scene->addObject(&picture);
    setValidators();
}

DialogImage::~DialogImage()
{
    detach();
}

void DialogImage::detach()
{
    // A second call does nothing, so the row may be detached early and the destructor can still
    // run this.
    if (!scene)
        return;
    // The scene was given a pointer to the picture member, which dies with the row, so it has to
    // leave first.
    scene->removeObject(&picture);
    scene = nullptr;
    ModuleRegistry::instance()->updateView();
}

void DialogImage::setupForm()
{
    setObjectName(QStringLiteral("DialogImage"));
    resize(486, 366);
    auto* rows = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    header->addWidget(imageLabel(this, "label_10", tr("Bild:")));
    label_image_file = imageLabel(this, "label_image_file", QStringLiteral("TextLabel"));
    header->addWidget(label_image_file);
    header->addStretch();
    header->addWidget(imageButton(this, "pushButton_3", tr("bearbeiten")));
    checkBox_show_image = imageWidget<QCheckBox>(this, "checkBox_show_image");
    checkBox_show_image->setText(tr("anzeigen"));
    checkBox_show_image->setChecked(true);
    header->addWidget(checkBox_show_image);
    header->addWidget(imageButton(this, "pushButton_delete", tr("löshchen")));
    rows->addLayout(header);

    widget = imageWidget<QWidget>(this, "widget");
    auto* panel = new QVBoxLayout(widget);
    auto* file = new QHBoxLayout;
    label_8 = imageLabel(widget, "label_8", tr("Datei:"));
    file->addWidget(label_8);
    file->addWidget(imageButton(widget, "pushButton", tr("auswählen")));
    panel->addLayout(file);
    radioButton_keep_aspect_ratio = imageWidget<QRadioButton>(widget, "radioButton_keep_aspect_ratio");
    radioButton_keep_aspect_ratio->setText(tr("Seitenverhältnis beibehalten"));
    radioButton_keep_aspect_ratio->setChecked(true);
    panel->addWidget(radioButton_keep_aspect_ratio);
    auto* size = new QGridLayout;
    lineEdit_image_width = imageField(widget, "lineEdit_image_width", QString());
    lineEdit_image_heigth = imageField(widget, "lineEdit_image_heigth", QString());
    size->addWidget(imageLabel(widget, "label", tr("Breite:")), 0, 0);
    size->addWidget(lineEdit_image_width, 0, 1);
    size->addWidget(imageLabel(widget, "label_2", tr("Höhe:")), 1, 0);
    size->addWidget(lineEdit_image_heigth, 1, 1);
    panel->addLayout(size);
    panel->addWidget(imageLabel(widget, "label_5", tr("Verschiebung")));
    auto* position = new QGridLayout;
    lineEdit_transform_x = imageField(widget, "lineEdit_transform_x", QStringLiteral("0"));
    lineEdit_transform_y = imageField(widget, "lineEdit_transform_y", QStringLiteral("0"));
    position->addWidget(imageLabel(widget, "label_3", QStringLiteral("X")), 0, 0);
    position->addWidget(lineEdit_transform_x, 0, 1);
    position->addWidget(imageLabel(widget, "label_4", QStringLiteral("Y")), 1, 0);
    position->addWidget(lineEdit_transform_y, 1, 1);
    panel->addLayout(position);
    auto* rotation = new QHBoxLayout;
    QLabel* rotationLabel = imageLabel(widget, "label_11", tr("rotation"));
    QLineEdit* rotationField = imageField(widget, "lineEdit_2", QStringLiteral("0"));
    QSlider* rotationSlider = imageSlider(widget, "horizontalSlider", -360, 360, 0);
    for (QWidget* unused : {static_cast<QWidget*>(rotationLabel), static_cast<QWidget*>(rotationField),
                            static_cast<QWidget*>(rotationSlider)}) {
        unused->setEnabled(false);
        rotation->addWidget(unused);
    }
    panel->addLayout(rotation);
    auto* z = new QHBoxLayout;
    lineEdit_z_value = imageField(widget, "lineEdit_z_value", QStringLiteral("2"));
    z->addWidget(imageLabel(widget, "label_6", tr("Z Wert")));
    z->addWidget(lineEdit_z_value);
    panel->addLayout(z);
    auto* background = new QHBoxLayout;
    horizontalSlider_background = imageSlider(widget, "horizontalSlider_background", 0, 255, 255);
    background->addWidget(imageLabel(widget, "label_7", tr("Hintergrund")));
    background->addWidget(horizontalSlider_background);
    panel->addLayout(background);
    auto* visibility = new QHBoxLayout;
    horizontalSlider_2 = imageSlider(widget, "horizontalSlider_2", 0, 255, 255);
    visibility->addWidget(imageLabel(widget, "label_9", tr("Sichtbarkeit")));
    visibility->addWidget(horizontalSlider_2);
    panel->addLayout(visibility);
    rows->addWidget(widget);
    // Last, so that the initial slider values above reach no slot; the transparency slots would
    // otherwise run during setup.
    QMetaObject::connectSlotsByName(this);
}

void DialogImage::setValidators()
{
    // An empty field is no complete integer, so editingFinished is held back and the level stays.
    lineEdit_z_value->setValidator(new QIntValidator(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), this));
    // Up to 11 digits, an optional point and up to 4 decimals: 12.5 passes, 12.12345 and -3 do
    // not. Empty text passes too and reads as 0.
    const QRegularExpression size(QStringLiteral("\\d{0,11}[\\.]?\\d{0,4}"));
    const QRegularExpression shift(QStringLiteral("[+-]?\\d{0,11}[\\.]?\\d{0,4}"));
    lineEdit_image_width->setValidator(new QRegularExpressionValidator(size, this));
    lineEdit_image_heigth->setValidator(new QRegularExpressionValidator(size, this));
    lineEdit_transform_x->setValidator(new QRegularExpressionValidator(shift, this));
    lineEdit_transform_y->setValidator(new QRegularExpressionValidator(shift, this));
}

void DialogImage::showFileName(const QString& name)
{
    fileName = name;
    label_image_file->setText(name);
    label_8->setText(tr("Datei: ") + name);
}

void DialogImage::on_pushButton_clicked()
{
    qCDebug(lcSketchvaneModel) << "DialogImage::on_pushButton_clicked" << "open image file";
    const QString chosen = SketchvanePrompt::getOpenFileName(this, tr("Open Image"), QStringLiteral("/home"),
                                                             tr("Image Files (*.png *.jpg *.bmp)"));
    if (chosen.isEmpty())
        return;
    QFile file(chosen);
    if (!file.open(QIODevice::ReadOnly)) {
        SketchvanePrompt::information(this, tr("Bild import"),
                                      tr("%1 kann nicht geöffnet werden: %2").arg(chosen, file.errorString()));
        return;
    }
    const QString name = QFileInfo(chosen).fileName();
    // Asked of the open file before anything is read, so an oversized file starts no job.
    if (file.size() > PictureDecoder::MaxFileBytes) {
        refuseChoice(name, tr("Die Datei ist größer als %1 MB.").arg(PictureDecoder::MaxFileBytes / (1024 * 1024)));
        return;
    }
    // Closed here because the worker opens the file itself; a QFile is not shared between threads.
    file.close();
    // Read and decoded on a worker thread, while a box shows the share read, with Cancel.
    auto read = std::make_shared<ChosenPicture>();
    choosing = std::make_unique<ProjectProgress>(tr("Bild import"), tr("Das Bild %1 wird gelesen…").arg(name), true);
    // The worker works on its copy of the path and on the shared result, not on the row's members.
    // The finished handler holds the same result and reads it once the worker is done.
    job = std::make_unique<PictureJob>([chosen, read](const std::atomic<bool>& stop, std::atomic<int>& done) {
        QFile file(chosen);
        if (!file.open(QIODevice::ReadOnly)) {
            read->decoded.error = file.errorString();
            return;
        }
        // One byte beyond the limit is asked for: a file that grew since the check above then
        // comes back too long, stays undecoded and is refused by the same size test in takeChoice.
        read->bytes = file.read(PictureDecoder::MaxFileBytes + 1);
        if (read->bytes.size() > PictureDecoder::MaxFileBytes)
            return;
        read->decoded = PictureDecoder::decode(read->bytes, PictureDecoder::decodeLimitMs(), &stop, &done);
        // As it is shown: drawn as it is until a slider moves.
        read->decoded.picture.convertTo(QImage::Format_ARGB32_Premultiplied);
    });
    PictureJob* started = job.get();
    connect(choosing.get(), &ProjectProgress::cancelRequested, started, &PictureJob::stop);
    choosing->setShare([started] { return started->share(); });
    connect(started, &PictureJob::finished, this, [this, name, read] {
        // Asked before the reset destroys the job. A cancelled read ends without a message and the
        // row keeps its picture.
        const bool cancelled = job->stopRequested();
        job.reset();
        choosing.reset();
        if (!cancelled)
            takeChoice(name, *read);
    });
}

void DialogImage::refuseChoice(const QString& name, const QString& error)
{
    SketchvanePrompt::information(this, tr("Bild import"), tr("%1 kann nicht geladen werden.\n%2").arg(name, error));
}

void DialogImage::takeChoice(const QString& name, ChosenPicture& chosen)
{
    // The row keeps its picture when the file is refused: a file that is no picture would be
    // lost data on saving, and one the project could not hold would make it a file that does not
    // open again.
    if (chosen.bytes.size() > PictureDecoder::MaxFileBytes) {
        refuseChoice(name, tr("Die Datei ist größer als %1 MB.").arg(PictureDecoder::MaxFileBytes / (1024 * 1024)));
        return;
    }
    PictureDecoder::Result& decoded = chosen.decoded;
    // The refusals return before any member of the row has changed.
    switch (decoded.outcome) {
    case PictureDecoder::Outcome::Decoded:
        break;
    case PictureDecoder::Outcome::TooManyPixels:
        refuseChoice(name, tr("Das Bild hat %1 × %2 Pixel; mehr als %3 Millionen Pixel werden nicht geladen.")
                               .arg(decoded.size.width())
                               .arg(decoded.size.height())
                               .arg(PictureDecoder::MaxPixels / 1000000));
        return;
    case PictureDecoder::Outcome::TooManyElements:
        refuseChoice(name, tr("Die Zeichnung hat mehr als %1 Elemente.").arg(PictureDecoder::MaxDrawingElements));
        return;
    case PictureDecoder::Outcome::TooLong:
    // A read the user cancelled does not get here, since the finished handler drops it, so both
    // cases are reported as a matter of time.
    case PictureDecoder::Outcome::Stopped:
        refuseChoice(name, tr("Das Bild braucht mehr als %1 s Rechenzeit zum Lesen.")
                               .arg(QString::number(double(PictureDecoder::decodeLimitMs()) / 1000.0)));
        return;
    case PictureDecoder::Outcome::Unreadable:
        refuseChoice(name, tr("Die Datei ist kein lesbares Bild (%1).").arg(decoded.error));
        return;
    }
    QImage& image = decoded.picture;
    if (const DialogImport* list = importDialog()) {
        // Base64 makes 4 characters of every 3 bytes begun: 10 bytes give (10 + 2) / 3 = 4 groups,
        // so 16.
        const qint64 encodedBytes = (chosen.bytes.size() + 2) / 3 * 4;
        // This row is left out of the sum because the new picture replaces its old one. An empty
        // answer means that the limits hold.
        if (!list->budgetBesides(this).exceeded(encodedBytes, qint64(image.width()) * image.height(), name).isEmpty()) {
            refuseChoice(name, tr("Mit diesem Bild hätten die Bilder des Projekts zusammen mehr als %1 MB Daten oder %2 Millionen Pixel.")
                                   .arg(PictureDecoder::Budget::MaxProjectEncodedBytes / (1024 * 1024))
                                   .arg(PictureDecoder::MaxPixels / 1000000));
            return;
        }
    }
    showFileName(name);
    qCDebug(lcSketchvaneModel) << "DialogImage::on_pushButton_clicked" << "open image file " << fileName;
    // The file's own bytes are kept, not the decoded picture, so saving and each new slider
    // mapping start from the original.
    encoded = chosen.bytes.toBase64();
    // Let go once encoded, so the file is not held twice.
    chosen.bytes = QByteArray();
    // The size is taken while image still holds the picture; the move into the drawable below
    // gives it away.
    pixelSize = image.size();
    // Filling the fields from code sends no editingFinished, so the rectangle is set by hand
    // below, one unit to a pixel.
    lineEdit_image_width->setText(QString::number(pixelSize.width()));
    lineEdit_image_heigth->setText(QString::number(pixelSize.height()));
    picture.setImage(std::move(image));
    picture.setRect(QRectF(0, 0, pixelSize.width(), pixelSize.height()));
    ModuleRegistry::instance()->updateView();
}

void DialogImage::keyPressEvent(QKeyEvent* event)
{
    // For an embedded row the dialog's key handling is passed over: QDialog would take Escape as
    // reject and hide the row, whereas QWidget leaves the key unhandled for the parent.
    if (isWindow())
        QDialog::keyPressEvent(event);
    else
        QWidget::keyPressEvent(event);
}

void DialogImage::on_pushButton_3_clicked()
{
    // isHidden tells whether the panel itself was hidden; isVisible would also be false while a
    // parent is not shown.
    widget->setVisible(widget->isHidden());
}

void DialogImage::on_lineEdit_image_width_editingFinished()
{
    const float width = lineEdit_image_width->text().toFloat();
    float height = lineEdit_image_heigth->text().toFloat();
    // Without a decoded picture the ratio is unknown: the other field stays as it is.
    if (radioButton_keep_aspect_ratio->isChecked() && !pixelSize.isEmpty()) {
        // With a picture of 800 × 600, a width of 400 gives 400 × 0.75 = 300. The ratio is that of
        // the decoded picture, not of the earlier fields, so rounding does not add up over edits.
        height = width * (float(pixelSize.height()) / float(pixelSize.width()));
        lineEdit_image_heigth->setText(QString::number(height, 'g', 6));
    }
    picture.setRect(QRectF(0, 0, width, height));
    ModuleRegistry::instance()->updateView();
}

void DialogImage::on_lineEdit_image_heigth_editingFinished()
{
    float width = lineEdit_image_width->text().toFloat();
    const float height = lineEdit_image_heigth->text().toFloat();
    // The mirror case: a height of 300 gives 300 × (800 / 600) = 400. An empty pixelSize would
    // mean dividing by a height of zero.
    if (radioButton_keep_aspect_ratio->isChecked() && !pixelSize.isEmpty()) {
        width = height * (float(pixelSize.width()) / float(pixelSize.height()));
        lineEdit_image_width->setText(QString::number(width, 'g', 6));
    }
    picture.setRect(QRectF(0, 0, width, height));
    ModuleRegistry::instance()->updateView();
}

void DialogImage::applyPosition()
{
    // The field's y points up and the scene's down, so a Y of 20 places the picture at -20.
    picture.setPosition(QPointF(lineEdit_transform_x->text().toFloat(), -lineEdit_transform_y->text().toFloat()));
    ModuleRegistry::instance()->updateView();
}

void DialogImage::on_lineEdit_transform_x_editingFinished()
{
    applyPosition();
}

void DialogImage::on_lineEdit_transform_y_editingFinished()
{
    applyPosition();
}

void DialogImage::applyZLevel(int level)
{
    // The scene files a drawable under its level when it is added.
    if (scene)
        scene->removeObject(&picture);
    // Set between removal and adding, so that the scene files the picture under the new level;
    // after detach just the level changes.
    picture.zLevel = level;
    if (scene)
        scene->addObject(&picture);
}

void DialogImage::on_lineEdit_z_value_editingFinished()
{
    applyZLevel(lineEdit_z_value->text().toInt());
    ModuleRegistry::instance()->updateView();
}

void DialogImage::applyTransparency(int background, int visibility)
{
    // No picture was decoded, so there is nothing to map, and the data kept for saving stays as it
    // is.
    if (pixelSize.isEmpty())
        return;
    // The mapping starts from the picture as decoded, which the one shown no longer is: decoded
    // again from the data on a worker thread. The one shown goes first, so that the picture is
    // held once; a mapping under way gives way to this one.
    job.reset();
    picture.setImage(QImage());
    auto mapped = std::make_shared<PictureDecoder::Result>();
    // The data is captured by value, so the worker keeps its own hold on it should the row take
    // another picture meanwhile.
    job = std::make_unique<PictureJob>(
        [data = encoded, mapped, background, visibility](const std::atomic<bool>& stop, std::atomic<int>& done) {
            *mapped = PictureDecoder::decode(QByteArray::fromBase64(data), PictureDecoder::decodeLimitMs(), &stop, &done);
            if (mapped->outcome == PictureDecoder::Outcome::Decoded)
                showTransparency(mapped->picture, background, visibility);
        });
    connect(job.get(), &PictureJob::finished, this, [this, mapped] {
        job.reset();
        // On a failure the picture stays blank, as it was emptied above, but the encoded data is
        // untouched and still gets saved.
        if (mapped->outcome != PictureDecoder::Outcome::Decoded)
            qCDebug(lcSketchvaneModel) << "DialogImage::applyTransparency" << "error load from data" << mapped->error;
        else
            picture.setImage(std::move(mapped->picture));
        ModuleRegistry::instance()->updateView();
    });
    ModuleRegistry::instance()->updateView();
}

void DialogImage::on_horizontalSlider_background_valueChanged(int value)
{
    // Both values are passed each time, because the mapping starts from the decoded picture and
    // not from the one shown.
    applyTransparency(value, horizontalSlider_2->value());
}

void DialogImage::on_checkBox_show_image_clicked(bool checked)
{
    // Only drawing is switched; the picture, its data and a mapping under way stay.
    picture.visible = checked;
    ModuleRegistry::instance()->updateView();
}

void DialogImage::on_horizontalSlider_2_valueChanged(int value)
{
    applyTransparency(horizontalSlider_background->value(), value);
}

void DialogImage::on_pushButton_delete_clicked()
{
    Q_EMIT deleteImage(this);
}

void DialogImage::writeElement(ElementOut& parent)
{
    // The attributes in this order, so that the same row gives the same text in every run.
    ElementOut image(parent, "Image");
    // The keys must stay as they are spelled, heigth and visebility included, because loading asks
    // for the same spellings and would otherwise fall back to its defaults.
    image.attribute("name", fileName);
    image.attribute("aspect", radioButton_keep_aspect_ratio->isChecked() ? 1 : 0);
    image.attribute("width", lineEdit_image_width->text());
    image.attribute("heigth", lineEdit_image_heigth->text());
    image.attribute("pos_x", lineEdit_transform_x->text());
    image.attribute("pos_y", lineEdit_transform_y->text());
    image.attribute("z_lvl", lineEdit_z_value->text());
    image.attribute("background", horizontalSlider_background->value());
    image.attribute("visebility", horizontalSlider_2->value());
    image.attribute("rotation", 0);
    image.attribute("visible", checkBox_show_image->isChecked() ? 1 : 0);
    // Base64 is plain ASCII, so Latin-1 carries it over unchanged and it cannot hold the end mark
    // of a CDATA section.
    image.cdata(QString::fromLatin1(encoded));
}

bool DialogImage::loadFromXML(QDomNode& node)
{
    // Only a null node fails. A picture that cannot be decoded still returns true, so the row
    // appears with its fields and keeps the data for the next save.
    if (node.isNull())
        return false;
    const ElementIn element(node.toElement());
    // A first child that is no CDATA section gives empty data.
    const QByteArray data = node.firstChild().toCDATASection().data().toLatin1();
    PictureDecoder decoder(element.text("name", QStringLiteral("unknown")));
    decoder.add(data.constData(), size_t(data.size()));
    if (!decoder.finish())
        qCDebug(lcSketchvaneModel) << "DialogImage::loadFromXML" << "error load from data" << decoder.reason();
    QImage shown = decoder.takePicture();
    // Values outside 0 to 255 are clamped, 300 to 255; a missing attribute counts as 255, where
    // the sliders start.
    if (!shown.isNull())
        showTransparency(shown, std::clamp(element.text("background", QStringLiteral("255")).toInt(), 0, 255),
                         std::clamp(element.text("visebility", QStringLiteral("255")).toInt(), 0, 255));
    load(element, data, std::move(shown));
    return true;
}

DialogImport* DialogImage::importDialog() const
{
    for (QObject* above = parent(); above; above = above->parent())
        if (auto* list = qobject_cast<DialogImport*>(above))
            return list;
    return nullptr;
}

void DialogImage::load(const ElementIn& element, const QByteArray& data, QImage shown)
{
    qCDebug(lcSketchvaneModel) << "DialogImage::loadFromXML" << "load Image from xml";
    auto attribute = [&element](const char* name, const char* missing) {
        return element.text(name, QLatin1String(missing));
    };
    if (attribute("aspect", "0").toInt() != 0)
        radioButton_keep_aspect_ratio->setChecked(true);
    // Setting text from code runs no slot, so rectangle, position, level and visibility are passed
    // to the drawable by hand below.
    lineEdit_image_width->setText(attribute("width", "0"));
    lineEdit_image_heigth->setText(attribute("heigth", "0"));
    lineEdit_transform_x->setText(attribute("pos_x", "0"));
    lineEdit_transform_y->setText(attribute("pos_y", "0"));
    lineEdit_z_value->setText(attribute("z_lvl", "0"));
    showFileName(attribute("name", "unknown"));
    checkBox_show_image->setChecked(attribute("visible", "0").toInt() != 0);

    qCDebug(lcSketchvaneModel) << "DialogImage::loadFromXML" << "Base64 length" << data.size();
    encoded = data;
    // A null picture has an empty size, which switches off the ratio and the transparency mapping.
    // The size is read before shown is moved away at the end.
    pixelSize = shown.size();
    picture.setRect(QRectF(0, 0, lineEdit_image_width->text().toFloat(), lineEdit_image_heigth->text().toFloat()));
    picture.setPosition(QPointF(lineEdit_transform_x->text().toFloat(), -lineEdit_transform_y->text().toFloat()));
    applyZLevel(lineEdit_z_value->text().toInt());
    picture.visible = checkBox_show_image->isChecked();
    ModuleRegistry::instance()->updateView();

    // Without the blockers each setValue could reach applyTransparency, which would blank the
    // picture and start another decoding of what was just mapped. They hold until the function
    // returns.
    const QSignalBlocker quiet(horizontalSlider_background);
    const QSignalBlocker quietToo(horizontalSlider_2);
    horizontalSlider_background->setValue(attribute("background", "255").toInt());
    horizontalSlider_2->setValue(attribute("visebility", "255").toInt());
    // Handed over as it is shown, mapped where it was decoded.
    picture.setImage(std::move(shown));
    ModuleRegistry::instance()->updateView();
}
