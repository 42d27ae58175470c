#pragma once

#include "sketchvane/base/SaveableObject.h"
#include "sketchvane/base/XmlAttributes.h"
#include "sketchvane/model/DialogDXF.h"
#include "sketchvane/model/PictureDecoder.h"

#include <QByteArray>
#include <QDialog>
#include <QDomDocument>
#include <QImage>
#include <QVector>
#include <vector>

class DialogImage;
class QVBoxLayout;
class RenderScene;
class XmlReader;

// The drawing's background pictures ("Bild import"): a scrolling list of rows, one DialogImage
// per picture, saved as the "Importer" element, the last child of the CAD container's "CAD".
// It also holds the DXF import dialog.
class DialogImport : public QDialog, public SaveableObject
{
    Q_OBJECT
public:
    explicit DialogImport(QWidget* parent = nullptr);

    // The scene into which pictures of rows made afterwards go.
    void setScene(RenderScene* scene);
    // Shows the DXF import dialog.
    void showDxfDialog();
    DialogDXF* getDxfDialog() { return &dxfDialog; }
    // Removes every row; their pictures leave the scene at once.
    void clear();
    // The rows in list order.
    QVector<DialogImage*> images() const;

    // Appends "Importer" with one "Image" per row.
    void writeElement(ElementOut& parent) override;
    // Replaces the rows with the "Image" children of the element; false for a null node.
    bool loadFromXML(QDomNode& node) override;
    // A picture's "Image" element read but not yet shown: its attributes and, when its first
    // child is a CDATA section, that section's text and the picture it holds, as it is shown
    // (with the transparency mapping of the element's sliders, premultiplied).
    struct LoadedImage
    {
        XmlAttributes attributes;
        QByteArray data;
        QImage picture;
        // Its place among the pictures decoded; -1 without data.
        int place = -1;
    };
    // Reads the "Importer" element the reader is in, to its end, as loadFromXML reads it: only
    // the "Image" children are taken, and of each only what loadFromXML reads. Each picture's
    // text is taken as it is read, and the picture decoded on a worker thread meanwhile
    // (PictureQueue), all counted into the project's budget (PictureDecoder); the pictures are
    // waited for at the element's end. A picture refused there, or one more than a project may
    // have, is noted as a fault of the project being read (ValueFaults), and the pictures after
    // it are passed over. Any thread.
    static std::vector<LoadedImage> readElement(XmlReader& reader, PictureDecoder::Budget& budget);
    // What the pictures of the rows other than `row` hold together.
    PictureDecoder::Budget budgetBesides(const DialogImage* row) const;
    // Replaces the rows with the pictures read, taking their pictures as they are shown.
    void loadImages(std::vector<LoadedImage>& images);

public Q_SLOTS:
    void deleteImage(DialogImage* image);

private Q_SLOTS:
    void on_pushButton_image_clicked();
    void on_pushButton_3_clicked();

private:
    void setupForm();
    DialogImage* addRow();

    QVBoxLayout* verticalLayout_5 = nullptr;
    RenderScene* scene = nullptr;
    DialogDXF dxfDialog;
};
