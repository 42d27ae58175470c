#pragma once

// The pictures of the application shell (":/Images/Resources/…") live in a resource file that is
// compiled into the static library; a static library's resources are registered only when asked,
// so every class that shows them calls init() before its first picture.
class AppResources
{
public:
    // Registers the resources; later calls do nothing.
    static void init();
};
