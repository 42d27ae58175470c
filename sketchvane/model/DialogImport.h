#pragma once

#include "sketchvane/base/SaveableObject.h"

#include <QDialog>
#include <QDomDocument>

class RenderScene;

// The import dialog of background pictures and DXF drawings, kept by the CAD container and
// saved as the last child of its "CAD" element. This stand-in has no rows yet: it keeps the
// "Importer" element of a loaded project and writes it back unchanged, so that no project loses
// its pictures before the dialog can show them.
class DialogImport : public QDialog, public SaveableObject
{
    Q_OBJECT
public:
    explicit DialogImport(QWidget* parent = nullptr);

    // The scene into which pictures go.
    void setScene(RenderScene* scene);
    // Shows the DXF import dialog; until there is one, a message that says so.
    void showDxfDialog();
    // Forgets the pictures.
    void clear();

    // Appends "Importer": the loaded one as it was read, else an empty one.
    void getXML(QDomNode& parent, QDomDocument& document) override;
    // Keeps the given "Importer" element in place of the pictures held; false for a null node.
    bool loadFromXML(QDomNode& node) override;

private:
    RenderScene* scene = nullptr;
    // Holds the loaded "Importer" element, or nothing.
    QDomDocument loaded;
};
