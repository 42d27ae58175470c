#pragma once

class ElementOut;
class QDomDocument;
class QDomNode;
class XmlTextWriter;

// The persistence interface of everything stored in a project file. An object writes its own
// element and reads it back; a missing element is never an error. Objects are never deleted
// through this interface.
class SaveableObject
{
public:
    SaveableObject() = default;

    // Creates the object's element through the document, fills it and appends it to the parent.
    // The default writes what writeElement writes.
    virtual void getXML(QDomNode& parent, QDomDocument& document);
    // Writes the same element onto a stream (the project file is written this way, without a
    // document). The default writes what writeElement writes.
    virtual void writeXml(XmlTextWriter& writer);
    // The element written once for both ways, its attributes in the order written, so that the
    // same object gives the same text in every run. The default writes nothing.
    virtual void writeElement(ElementOut& parent);
    // Restores the object from XML; false when its element is missing. The three top-level
    // objects of a project receive the project's root element and look up their own child in
    // it; items of a list receive their own element. The default returns false and changes
    // nothing.
    virtual bool loadFromXML(QDomNode& node);

protected:
    ~SaveableObject() = default;
    SaveableObject(const SaveableObject&) = default;
    SaveableObject& operator=(const SaveableObject&) = default;
};
