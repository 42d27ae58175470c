#pragma once

#include <QString>
#include <functional>

class QWidget;

// The dialogs that block until the user answers, in one place. Each function shows the real
// dialog unless a test has installed an answerer, which then answers in the dialog's place, so
// that tests run the program's own code paths without anyone at the keyboard.
class PromptSeam
{
public:
    enum class Kind { OpenFile, Text, Information, Critical };

    // What the program asks.
    struct Request
    {
        Kind kind;
        QString title; // the dialog's caption
        QString label; // the input's label; for OpenFile the file filter
        QString text;  // the initial text; for OpenFile the start directory; for a box the message
    };

    // Returns whether the user accepted the dialog; answer receives the file or the text.
    using Answerer = std::function<bool(const Request& request, QString* answer)>;

    // QFileDialog::getOpenFileName: the chosen file, empty when cancelled.
    static QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter);
    // QInputDialog::getText with normal echo: the entered text; ok tells whether it was accepted.
    static QString getText(QWidget* parent, const QString& title, const QString& label, const QString& text,
                           bool* ok);

    // A modal information box with one Ok button, its text shown as plain text (never as rich
    // text or a link).
    static void information(QWidget* parent, const QString& title, const QString& text);
    // The same with the critical icon, for a request that could not be carried out.
    static void critical(QWidget* parent, const QString& title, const QString& text);

    // Answers every later prompt; an empty answerer brings the real dialogs back.
    static void setAnswerer(Answerer answerer);

private:
    // A modal box of the kind (Information or Critical) with one Ok button.
    static void messageBox(Kind kind, QWidget* parent, const QString& title, const QString& text);
    // The installed answerer's reply; false when there is none.
    static bool answered(const Request& request, QString* answer, bool* accepted);
};
