#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// An alert window of the panel's controls: centred on its control as the
// framework's are, but drawn at the desktop's own size. The framework would draw
// it at its control's zoom, and the editor zooms the panel down to 0.4, which
// leaves dialog text a few pixels high.
class PanelDialog : public juce::AlertWindow
{
public:
    PanelDialog (const juce::String& title, const juce::String& message, juce::MessageBoxIconType iconType,
                 juce::Component* centreOn);

    float getDesktopScaleFactor() const override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PanelDialog)
};
