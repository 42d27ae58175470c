// The leak checker's suppressions for a program that shows a Qt 3D window (Qt3dEngineLeaks.h).
#include "tests/support/Qt3dEngineLeaks.h"

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt53DCore.so\n"
           "leak:libQt53DRender.so\n"
           "leak:libQt53DInput.so\n"
           "leak:libQt53DLogic.so\n"
           "leak:libopenglrenderer.so\n"
           "leak:swrast_dri.so\n"
           // The download service's thread, its worker and their connections.
           "leak:QThread::QThread\n"
           "leak:QObject::QObject\n"
           "leak:QObject::deleteLater\n"
           "leak:QObjectPrivate::connectImpl\n"
           "leak:QObjectPrivate::addConnection\n"
           "leak:QArrayData::allocate\n"
           "leak:QArrayData::reallocateUnaligned\n";
}
