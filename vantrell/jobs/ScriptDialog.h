#pragma once

#include <QObject>

class DialogInterpreter;

// What scripts reach of the input dialog, as the global `dialog`: rows, texts, show and close,
// and nothing else of the widget.
class ScriptDialog : public QObject
{
    Q_OBJECT
public:
    explicit ScriptDialog(DialogInterpreter& dialog);

    Q_INVOKABLE void addInput(const QString& variable, const QString& text, const QString& def_text);
    Q_INVOKABLE void addInput(const QString& variable, const QString& text);
    Q_INVOKABLE void addInfo(const QString& text);
    Q_INVOKABLE void show();
    Q_INVOKABLE void close();

private:
    DialogInterpreter& dialog;
};
