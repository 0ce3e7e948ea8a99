#include <X11/Xlib.h>

// Menus and dialogs open real windows under a bare Xvfb without a window
// manager, where a harmless X error (an unknown window-manager atom) would end
// the whole run through Xlib's default handler. A host installs its own
// handler; the test run stands in for it here, before any display is opened.
namespace
{
    int ignoreXError (Display*, XErrorEvent*) { return 0; }

    const bool xErrorsIgnored = (XSetErrorHandler (ignoreXError), true);
}
