#include "vantrell/workflows/WorkflowsResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerWorkflowPictures()
{
    Q_INIT_RESOURCE(workflows);
}

void WorkflowsResources::init()
{
    static const bool registered = (registerWorkflowPictures(), true);
    Q_UNUSED(registered)
}
