#pragma once

// The meshes of the machine table (":/Resources/obj/…") live in a resource file compiled into the
// static library; a static library's resources are registered only when asked, so the table
// calls init() before it loads its first mesh.
class View3dResources
{
public:
    // Registers the resources; later calls do nothing.
    static void init();
};
