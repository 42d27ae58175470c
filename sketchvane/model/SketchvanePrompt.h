#pragma once

#include <QString>
#include <functional>

class QWidget;

// Sketchvane's dialogs that block until the user answers, in one place. Each function shows the
// real dialog unless a test has installed an answerer, which then answers in the dialog's
// place, so that tests run the program's own code paths without anyone at the keyboard.
class SketchvanePrompt
{
public:
    enum class Kind { OpenFile, SaveFile, Information };

    // What the program asks.
    struct Request
    {
        Kind kind;
        QString title;     // the dialog's caption
        QString text;      // the message; for the file dialogs the start directory or file
        QString filter;    // the file dialogs' name filter
    };

    // Returns whether the user accepted; `answer` receives the file chosen.
    using Answerer = std::function<bool(const Request& request, QString* answer)>;

    // QFileDialog::getOpenFileName: the file chosen, empty when cancelled.
    static QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter);
    // QFileDialog::getSaveFileName: the file name given, empty when cancelled.
    static QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter);
    // QMessageBox::information with an OK button.
    static void information(QWidget* parent, const QString& title, const QString& text);

    // Answers every later prompt; an empty answerer brings the real dialogs back.
    static void setAnswerer(Answerer answerer);

private:
    // The file dialog of the request's kind, or the answerer's answer.
    static QString fileName(const Request& request, QWidget* parent);
    // The installed answerer's file; false when there is none.
    static bool answered(const Request& request, QString* answer);
};
