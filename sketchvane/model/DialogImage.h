#pragma once

#include "sketchvane/base/SaveableObject.h"
#include "sketchvane/model/PictureDecoder.h"
#include "sketchvane/model/RImage.h"

#include <QByteArray>
#include <QDialog>
#include <QImage>
#include <memory>

class DialogImport;
class ElementIn;
class PictureJob;
class ProjectProgress;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;
class RenderScene;

// One background picture of the import dialog's list: its drawable in the drawing's scene for
// the row's whole life, the picture file's bytes in Base64 exactly as read (never re-encoded,
// so a project carries the file unchanged), and the fields for size, position, z level,
// visibility and the transparency mapping of light pixels. Pictures are outside input: their
// size and pixel count are checked before they are decoded, within what the pictures of a
// project may hold together and the processor time they may take (PictureDecoder), and only the
// length of their data is logged. The picture is held once, as it is shown (in the drawable):
// the transparency mapping decodes it again from the data and maps it in place. Pictures are
// read, decoded and mapped on a worker thread (PictureJob); the window's thread only takes them
// once they are finished. A file chosen is read while a box shows the share read, with Cancel.
class DialogImage : public QDialog, public SaveableObject
{
    Q_OBJECT
public:
    DialogImage(RenderScene* scene, QWidget* parent = nullptr);
    ~DialogImage() override;

    // Appends "Image" with the fields as attributes and the Base64 text as CDATA.
    void writeElement(ElementOut& parent) override;
    bool loadFromXML(QDomNode& node) override;
    // Loads the row from the attributes of its "Image" element, its Base64 data and the picture
    // decoded from it as it is shown (with the element's transparency mapping, premultiplied),
    // which it takes.
    void load(const ElementIn& element, const QByteArray& data, QImage shown);

    // Takes the picture out of the scene at once, for a row about to be deleted.
    void detach();

    RImage* getPicture() { return &picture; }
    // The pixels of the decoded picture; empty without one.
    QSize pictureSize() const { return pixelSize; }
    const QByteArray& getEncoded() const { return encoded; }
    // Whether a picture is being made for the row (a file chosen, a transparency mapping) and not
    // yet taken.
    bool making() const { return job != nullptr; }

Q_SIGNALS:
    void deleteImage(DialogImage* image);

private Q_SLOTS:
    void on_pushButton_clicked();
    void on_pushButton_3_clicked();
    void on_lineEdit_image_width_editingFinished();
    void on_lineEdit_image_heigth_editingFinished();
    void on_lineEdit_transform_x_editingFinished();
    void on_lineEdit_transform_y_editingFinished();
    void on_lineEdit_z_value_editingFinished();
    void on_horizontalSlider_background_valueChanged(int value);
    void setValidators();
    void on_checkBox_show_image_clicked(bool checked);
    void on_horizontalSlider_2_valueChanged(int value);
    void on_pushButton_delete_clicked();

protected:
    // A row is a part of the import dialog: Return and Escape are that dialog's answers, not
    // the row's (which would hide it).
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A file chosen, as its job read it.
    struct ChosenPicture
    {
        QByteArray bytes;
        PictureDecoder::Result decoded;
    };
    void setupForm();
    // Says that the file of the name is not taken, and why.
    void refuseChoice(const QString& name, const QString& error);
    // Takes the picture of the file chosen, unless it is refused.
    void takeChoice(const QString& name, ChosenPicture& chosen);
    // The import dialog whose list holds the row, if any.
    DialogImport* importDialog() const;
    void applyPosition();
    void applyZLevel(int level);
    // Shows the picture decoded from the data with the transparency mapping, once it is made.
    void applyTransparency(int background, int visibility);
    void showFileName(const QString& name);

    QLabel* label_image_file = nullptr;
    QLabel* label_8 = nullptr;
    QCheckBox* checkBox_show_image = nullptr;
    QWidget* widget = nullptr;
    QRadioButton* radioButton_keep_aspect_ratio = nullptr;
    QLineEdit* lineEdit_image_width = nullptr;
    QLineEdit* lineEdit_image_heigth = nullptr;
    QLineEdit* lineEdit_transform_x = nullptr;
    QLineEdit* lineEdit_transform_y = nullptr;
    QLineEdit* lineEdit_z_value = nullptr;
    QSlider* horizontalSlider_background = nullptr;
    QSlider* horizontalSlider_2 = nullptr;

    RenderScene* scene = nullptr;
    RImage picture;
    QSize pixelSize;
    QByteArray encoded;
    QString fileName;
    // The picture being made for the row, and the box of a file chosen.
    std::unique_ptr<PictureJob> job;
    std::unique_ptr<ProjectProgress> choosing;
};
