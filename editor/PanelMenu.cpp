#include "editor/PanelMenu.h"

void showPanelMenu (juce::PopupMenu menu, juce::Component& control, juce::Rectangle<float> area,
                    PanelMenuWidth width, juce::ModalComponentManager::Callback* callback)
{
    // The panel is scaled by the editor: the menu opens at the area's on-screen
    // position, not at its design-space one.
    const auto areaOnScreen = control.localAreaToGlobal (area).toNearestInt();
    auto options = juce::PopupMenu::Options().withTargetComponent (control).withTargetScreenArea (areaOnScreen);

    if (width == PanelMenuWidth::atLeastArea)
        options = options.withMinimumWidth (areaOnScreen.getWidth());

    menu.setLookAndFeel (&control.getLookAndFeel());
    menu.showMenuAsync (options, callback);
}
