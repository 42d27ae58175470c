/*
 * Takes the OpenGL version once, at construction, from the environment variable or an offscreen
 * context, and keeps it.
 */
#include "vantrell/app/OpenGLProbe.h"

#include "vantrell/app/AppLog.h"

#include <QOpenGLFunctions>

OpenGLProbe::OpenGLProbe()
{
    const QString given = qEnvironmentVariable("VANTRELL_OPENGL_VERSION");
    if (given.isEmpty()) {
        probe();
    } else if (given != QLatin1String("none")) {
        contextMade = true;
        // A missing part becomes 0: "3" gives 3.0.
        major = given.section(QLatin1Char('.'), 0, 0).toInt();
        minor = given.section(QLatin1Char('.'), 1, 1).toInt();
    }
    qCDebug(lcApp).nospace() << "Opengl:" << major << "." << minor;
}

void OpenGLProbe::probe()
{
    surface.create();
    contextMade = context.create() && context.makeCurrent(&surface);
    if (!contextMade)
        return;
    // Desktop OpenGL before 3.0 does not know these queries and leaves the numbers at 0.
    GLint value = 0;
    context.functions()->glGetIntegerv(GL_MAJOR_VERSION, &value);
    major = value;
    // Cleared so that an unanswered query yields 0, not the major version again.
    value = 0;
    context.functions()->glGetIntegerv(GL_MINOR_VERSION, &value);
    minor = value;
}

bool OpenGLProbe::isOlderThan(int major, int minor) const
{
    // 3.2 is older than 3.3 by its minor number; 4.1 is not, its major being higher.
    return this->major < major || (this->major == major && this->minor < minor);
}
