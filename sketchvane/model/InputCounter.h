#pragma once

#include <QObject>

// Counts what the user does with the keyboard, the mouse, the wheel and drops, application wide;
// of the view's input only what its handler acts on beyond moving the camera (a zoom, a pan or a
// key bound to nothing is no change), and of keys and the wheel that reach a button or the frames
// around it only what presses it or answers a dialog (the arrows there only move the focus).
// Every edit of a drawing starts with one of these, so a count that stands still means that the
// user changed nothing: the autosave compares it (with the drawing's own change count, which
// covers what arrives later, such as an import that finishes) instead of writing the document
// out to learn that it is unchanged.
class InputCounter : public QObject
{
public:
    // Installs the counter on the application once; later calls do nothing.
    static void install();
    // What the user did so far that may have changed something.
    static quint64 count();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    static quint64 counted;
};
