/*
 * Alert window that reports the desktop's global scale as its own, so it is drawn at desktop size
 * and not at its control's zoom.
 */
#include "editor/PanelDialog.h"

PanelDialog::PanelDialog (const juce::String& title, const juce::String& message, juce::MessageBoxIconType iconType,
                          juce::Component* centreOn)
    : juce::AlertWindow (title, message, iconType, centreOn)
{
}

float PanelDialog::getDesktopScaleFactor() const
{
    return juce::Desktop::getInstance().getGlobalScaleFactor();
}
