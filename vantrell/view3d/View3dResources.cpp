#include "vantrell/view3d/View3dResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerTableMeshes()
{
    Q_INIT_RESOURCE(view3d);
}

void View3dResources::init()
{
    static const bool registered = (registerTableMeshes(), true);
    Q_UNUSED(registered)
}
