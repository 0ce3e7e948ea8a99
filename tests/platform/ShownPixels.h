#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_WINDOWS

// What a desktop window really shows: the pixels already drawn into it, read
// back without asking it to paint (a component snapshot would paint afresh and
// so could not tell whether the window itself keeps up).
juce::Image captureShownPixels (juce::Component& desktopWindow);

// Has the window and every window inside it paint all of itself at once,
// around the framework's own repaint scheduling: afterwards it shows what it
// would show if it were up to date.
void paintWholeWindowNow (juce::Component& desktopWindow);
#endif
