#pragma once

// The pictures of the PCB page and the PCB settings page (":/Images/Resources/…") live in a
// resource file compiled into the static library; a static library's resources are registered
// only when asked, so every class that shows them calls init() before its first picture.
class WorkflowsResources
{
public:
    // Registers the resources; later calls do nothing.
    static void init();
};
