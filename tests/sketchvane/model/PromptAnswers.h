#pragma once

// FileAnswers Sketchvane's prompts while it lives: the file dialogs with `file` (cancelled when it
// is empty), and records the texts of the messages shown.
#include "sketchvane/model/SketchvanePrompt.h"

#include <QStringList>

struct FileAnswers
{
    QString file;
    QStringList messages;
    FileAnswers()
    {
        SketchvanePrompt::setAnswerer([this](const SketchvanePrompt::Request& request, QString* answer) {
            if (request.kind == SketchvanePrompt::Kind::Information) {
                messages << request.text;
                return true;
            }
            *answer = file;
            return !file.isEmpty();
        });
    }
    ~FileAnswers() { SketchvanePrompt::setAnswerer({}); }
};
