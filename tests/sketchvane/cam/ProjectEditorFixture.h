#pragma once

// Sketchvane's central widget in the working folder, whose project's and export's file dialogs
// are answered with a path there: projects saved, loaded and made new, G-code exported, as
// through the wizard's and the export dialog's buttons.
#include "sketchvane/cam/CAMMode.h"
#include "tests/sketchvane/editor/EditorFixture.h"

namespace ProjectEditorFixture {

struct ProjectEditor : EditorFixture::Editor
{
    void save(const QString& path)
    {
        answer(path);
        widget->getProject()->on_project_save_clicked();
        SketchvanePrompt::setAnswerer({});
    }
    void load(const QString& path)
    {
        answer(path);
        widget->getProject()->on_project_load_clicked();
        SketchvanePrompt::setAnswerer({});
        settle();
    }
    void newProject(const QString& path)
    {
        answer(path);
        widget->getProject()->on_project_new_clicked();
        SketchvanePrompt::setAnswerer({});
    }
    void exportGcode(const QString& path)
    {
        answer(path);
        QMetaObject::invokeMethod(&ModuleRegistry::instance()->getCamMode()->getExportDialog(), "on_exportButton_clicked");
        SketchvanePrompt::setAnswerer({});
    }

private:
    static void answer(const QString& path)
    {
        SketchvanePrompt::setAnswerer([path](const SketchvanePrompt::Request&, QString* file) {
            *file = path;
            return true;
        });
    }
};

} // namespace ProjectEditorFixture
