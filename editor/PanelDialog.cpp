#include "editor/PanelDialog.h"

PanelDialog::PanelDialog (const juce::String& title, const juce::String& message, juce::MessageBoxIconType iconType,
                          juce::Component* associatedComponent)
    : juce::AlertWindow (title, message, iconType, associatedComponent)
{
}

float PanelDialog::getDesktopScaleFactor() const
{
    return juce::Desktop::getInstance().getGlobalScaleFactor();
}
