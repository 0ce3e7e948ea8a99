#include <juce_core/system/juce_TargetPlatform.h>

#if JUCE_LINUX || JUCE_BSD
 #include <X11/Xlib.h>

namespace
{
    int ignore (Display*, XErrorEvent*) { return 0; }
}

// Under a bare Xvfb without a window manager a harmless X error would
// otherwise end the process through Xlib's default handler.
void ignoreXErrors()
{
    XSetErrorHandler (ignore);
}
#endif
