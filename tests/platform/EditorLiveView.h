#pragma once

#include "CheckLog.h"

#include <juce_audio_processors/juce_audio_processors.h>

#if JUCE_WINDOWS
// With the plug-in's editor open on the desktop and audio running, checks what
// the window really shows as time goes on: a second after opening, the preset
// display and the status line; then the VU needle following loud audio; then
// both displays following a program and rate change made by the host.
// (The framework paints a Windows window only when its vertical-blank source
// asks, which is where a live panel can stand still.)
void checkEditorShowsLiveState (juce::AudioPluginInstance& plugin, juce::AudioProcessorEditor& editor, CheckLog& log);
#endif
