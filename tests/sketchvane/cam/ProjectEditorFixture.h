#pragma once

// Sketchvane's central widget in the working folder, whose project's and export's file dialogs
// are answered with a path there: projects saved, loaded and made new, G-code exported, as
// through the wizard's and the export dialog's buttons.
#include "sketchvane/cam/CAMMode.h"
#include "tests/sketchvane/editor/EditorFixture.h"

#include <functional>

namespace ProjectEditorFixture {

struct ProjectEditor : EditorFixture::Editor
{
    void save(const QString& path)
    {
        answered(path, [this] { widget->getProject()->on_project_save_clicked(); });
    }
    void load(const QString& path)
    {
        answered(path, [this] { widget->getProject()->on_project_load_clicked(); });
        settle();
    }
    void newProject(const QString& path)
    {
        answered(path, [this] { widget->getProject()->on_project_new_clicked(); });
    }
    void exportGcode(const QString& path)
    {
        answered(path, [] {
            QMetaObject::invokeMethod(&ModuleRegistry::instance()->getCamMode()->getExportDialog(),
                                      "on_exportButton_clicked");
        });
    }

private:
    // Runs the action with every dialog answered with the path, and none afterwards.
    static void answered(const QString& path, const std::function<void()>& action)
    {
        SketchvanePrompt::setAnswerer([path](const SketchvanePrompt::Request&, QString* file) {
            *file = path;
            return true;
        });
        action();
        SketchvanePrompt::setAnswerer({});
    }
};

} // namespace ProjectEditorFixture
