/*
 * Keeps the list of background pictures as widgets in one layout, which is the only record of the
 * rows: listing, saving, clearing and counting all go through what that layout holds. Pictures
 * come in by two paths. One walks a DOM element and lets each row load itself. The other is split
 * in two: a static step reads the element from a stream without touching a widget, while a queue
 * decodes the pictures, and a second step then turns the finished results into rows. Both paths
 * drop the present rows first and make new ones with the scene set at that moment, so the scene
 * has to be set before loading.
 */
#include "sketchvane/model/DialogImport.h"

#include "sketchvane/base/ElementIn.h"
#include "sketchvane/base/ElementOut.h"
#include "sketchvane/base/ValueFaults.h"
#include "sketchvane/base/XmlReader.h"
#include "sketchvane/model/DialogImage.h"
#include "sketchvane/model/ModelLog.h"
#include "sketchvane/model/PictureQueue.h"
#include "sketchvane/model/SketchvanePrompt.h"

#include <QDomElement>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

DialogImport::DialogImport(QWidget* parent) : QDialog(parent)
{
    setupForm();
    setWindowTitle(tr("Bild import"));
    setWindowModality(Qt::WindowModal);
}

void DialogImport::setupForm()
{
    setObjectName(QStringLiteral("DialogImport"));
    resize(725, 536);
    auto* layout = new QVBoxLayout(this);
    auto* stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    layout->addWidget(stackedWidget);

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("page"));
    auto* pageLayout = new QVBoxLayout(page);
    auto* title = new QLabel(tr("Import"), page);
    title->setObjectName(QStringLiteral("label"));
    pageLayout->addWidget(title);
    auto* buttonRow = new QHBoxLayout;
    auto* add = new QPushButton(tr("Bild hinzufügen"), page);
    add->setObjectName(QStringLiteral("pushButton_image"));
    // The dialog has no default answer: Return is not a click on the focused button.
    add->setAutoDefault(false);
    buttonRow->addStretch();
    buttonRow->addWidget(add);
    buttonRow->addStretch();
    pageLayout->addLayout(buttonRow);
    auto* scrollArea = new QScrollArea(page);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    auto* contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setGeometry(0, 0, 687, 423);
    auto* contentsLayout = new QVBoxLayout(contents);
    // Rows go into this inner layout, and the stretch after it in the outer one takes up the spare
    // height, so a short list stays at the top.
    verticalLayout_5 = new QVBoxLayout;
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
    contentsLayout->addLayout(verticalLayout_5);
    contentsLayout->addStretch();
    // The scroll area takes ownership of the contents, and Qt wants their layout in place before
    // this call.
    scrollArea->setWidget(contents);
    pageLayout->addWidget(scrollArea);
    auto* modify = new QWidget(page);
    modify->setObjectName(QStringLiteral("modify_image"));
    pageLayout->addWidget(modify);
    stackedWidget->addWidget(page);

    auto* pageDxf = new QWidget;
    pageDxf->setObjectName(QStringLiteral("page_dxf"));
    stackedWidget->addWidget(pageDxf);

    auto* pageImage = new QWidget;
    pageImage->setObjectName(QStringLiteral("page_image"));
    auto* imageLayout = new QVBoxLayout(pageImage);
    auto* back = new QHBoxLayout;
    auto* returnButton = new QPushButton(QStringLiteral("return"), pageImage);
    returnButton->setObjectName(QStringLiteral("pushButton_3"));
    returnButton->setAutoDefault(false);
    back->addWidget(returnButton);
    back->addStretch();
    imageLayout->addLayout(back);
    auto* empty = new QWidget(pageImage);
    empty->setObjectName(QStringLiteral("widget"));
    imageLayout->addWidget(empty);
    stackedWidget->addWidget(pageImage);
    stackedWidget->setCurrentIndex(0);
    // Connects on_pushButton_image_clicked and on_pushButton_3_clicked by the object names given
    // above. It has to come last, when the buttons are named and sit below the dialog; renaming a
    // button or its slot alone breaks the connection, and the compiler does not notice.
    QMetaObject::connectSlotsByName(this);
}

void DialogImport::setScene(RenderScene* scene)
{
    this->scene = scene;
}

void DialogImport::showDxfDialog()
{
    dxfDialog.show();
    dxfDialog.raise();
    dxfDialog.activateWindow();
}

QVector<DialogImage*> DialogImport::images() const
{
    QVector<DialogImage*> rows;
    for (int i = 0; i < verticalLayout_5->count(); ++i)
        if (auto* row = qobject_cast<DialogImage*>(verticalLayout_5->itemAt(i)->widget()))
            rows.append(row);
    return rows;
}

void DialogImport::clear()
{
    // images() returns a list of its own, so taking rows out of the layout does not disturb the
    // loop.
    for (DialogImage* row : images())
        deleteImage(row);
}

void DialogImport::deleteImage(DialogImage* image)
{
    // Out of the layout first, so that images() and the counts based on it leave the row out at
    // once, although the object lives on until the event loop runs. Deletion is deferred because
    // the call can come from the row's own signal, whose code is still running.
    verticalLayout_5->removeWidget(image);
    image->hide();
    image->detach();
    image->deleteLater();
}

DialogImage* DialogImport::addRow()
{
    auto* row = new DialogImage(scene, this);
    // Adding the row also makes it a child of the scroll area's contents, so the dialog is no
    // longer its direct parent.
    verticalLayout_5->addWidget(row);
    connect(row, &DialogImage::deleteImage, this, &DialogImport::deleteImage);
    return row;
}

void DialogImport::on_pushButton_image_clicked()
{
    // Every row is a picture of the project, also one without a file yet.
    if (images().size() >= PictureDecoder::MaxPictures) {
        SketchvanePrompt::information(this, tr("Bild import"),
                                      tr("Ein Projekt hat höchstens %1 Bilder.").arg(PictureDecoder::MaxPictures));
        return;
    }
    DialogImage* row = addRow();
    row->findChild<QWidget*>(QStringLiteral("widget"))->show();
}

void DialogImport::on_pushButton_3_clicked()
{
    // Closing only hides the dialog here; the rows and their pictures stay.
    close();
}

void DialogImport::writeElement(ElementOut& parent)
{
    ElementOut importer(parent, "Importer");
    const QVector<DialogImage*> rows = images();
    qCDebug(lcSketchvaneModel) << "DialogImport::getXML" << "images: " << verticalLayout_5->count();
    for (DialogImage* row : rows) {
        qCDebug(lcSketchvaneModel) << "DialogImport::getXML" << "images cast: " << row;
        importer.append(*row);
    }
}

bool DialogImport::loadFromXML(QDomNode& node)
{
    // Cleared before the node is tested, so a null node also leaves an empty list.
    clear();
    qCDebug(lcSketchvaneModel) << "DialogImport::loadFromXML" << "load Importer from xml";
    if (node.isNull())
        return false;
    for (QDomElement child = node.firstChildElement(QStringLiteral("Image")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("Image"))) {
        DialogImage* row = addRow();
        row->loadFromXML(child);
    }
    return true;
}

std::vector<DialogImport::LoadedImage> DialogImport::readElement(XmlReader& reader, PictureDecoder::Budget& budget)
{
    std::vector<LoadedImage> images;
    // Decoded one after the other on a thread of their own while the text is read on.
    PictureQueue decoding(budget);
    // Gives up the whole element: pictures already read are dropped too, and the flag makes the
    // loop skip the children that remain. References into the vector are invalid afterwards.
    const auto refused = [&images, &decoding, &budget](const QString& reason) {
        ValueFaults::note(reason);
        images.clear();
        budget.refused = true;
        decoding.stop();
    };
    while (reader.nextChild()) {
        if (decoding.refused())
            budget.refused = true;
        if (reader.name() != QLatin1String("Image") || budget.refused) {
            reader.skip();
            continue;
        }
        // Elements without data count as well. The one that brings the count to MaxPictures still
        // passes, the next is refused.
        if (++budget.pictures > PictureDecoder::MaxPictures) {
            refused(tr("the project has more than %1 pictures").arg(PictureDecoder::MaxPictures));
            reader.skip();
            continue;
        }
        LoadedImage& image = images.emplace_back();
        image.attributes = reader.attributes();
        if (reader.readNext() == XmlReader::Token::CData) {
            const ElementIn element(image.attributes);
            PictureDecoder decoder(element.text("name", QStringLiteral("unknown")), &budget);
            reader.readText([&decoder](const char* piece, size_t length) { return decoder.add(piece, length); });
            if (decoder.finishText()) {
                // The mapping of the row's sliders, which hold values from 0 to 255.
                const auto slider = [&element](const char* name) {
                    // A missing attribute gives 255, text that is no number gives 0, and 300 is
                    // cut to 255.
                    return std::clamp(element.text(name, QStringLiteral("255")).toInt(), 0, 255);
                };
                image.place = int(images.size()) - 1;
                // The attribute really is spelled "visebility"; with another spelling the lookup
                // would miss it and fall back to 255.
                decoding.add(std::move(decoder), slider("background"), slider("visebility"));
            } else {
                refused(decoder.reason());
            }
        } else {
            // The token may already be a child's start or the element's own end, so it is put back
            // for the skip below to meet.
            reader.unread();
        }
        reader.skip();
    }
    // Waits for the worker; the totals and pictures below are complete only after this.
    decoding.finish();
    if (!decoding.refusal().isEmpty() && !budget.refused)
        refused(decoding.refusal());
    budget.pixels = decoding.counted().pixels;
    budget.decodeNs = decoding.counted().decodeNs;
    budget.refused = budget.refused || decoding.refused();
    for (LoadedImage& image : images)
        if (image.place >= 0) {
            image.data = decoding.encoded(image.place);
            image.picture = decoding.take(image.place);
        }
    return images;
}

// Leaves out the given row because its picture is about to be replaced; null counts every row.
// Only the encoded size and the pixels are filled in. The size is that of the Base64 text, where 3
// file bytes count as 4. The product is taken in 64 bits, since 50000 x 50000 is already beyond a
// 32-bit int.
PictureDecoder::Budget DialogImport::budgetBesides(const DialogImage* row) const
{
    PictureDecoder::Budget used;
    for (const DialogImage* other : images())
        if (other != row) {
            used.encoded += other->getEncoded().size();
            used.pixels += qint64(other->pictureSize().width()) * other->pictureSize().height();
        }
    return used;
}

// Makes widgets, so it belongs on the window's thread, unlike readElement. Each picture is moved
// out of the vector, leaving a null image there: a second reference to the shared pixels would
// force a copy as soon as the row changed them.
void DialogImport::loadImages(std::vector<LoadedImage>& images)
{
    clear();
    qCDebug(lcSketchvaneModel) << "DialogImport::loadFromXML" << "load Importer from xml";
    for (LoadedImage& image : images)
        addRow()->load(ElementIn(image.attributes, QLatin1String("Image")), image.data, std::exchange(image.picture, QImage()));
}
