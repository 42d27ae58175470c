#include "vantrell/app/AppResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerWorkPage()
{
    Q_INIT_RESOURCE(workpage);
}

void AppResources::init()
{
    static const bool registered = (registerWorkPage(), true);
    Q_UNUSED(registered)
}
