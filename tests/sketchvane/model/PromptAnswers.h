#pragma once

// Answers Sketchvane's prompts while it lives: the file dialogs with `file` (cancelled when it
// is empty), and records the texts of the messages shown.
#include "sketchvane/model/SketchvanePrompt.h"

#include <QStringList>

struct Answers
{
    QString file;
    QStringList messages;
    Answers()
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
    ~Answers() { SketchvanePrompt::setAnswerer({}); }
};
