#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// How wide a panel menu opens: as wide as its items need, or at least as wide
// as the area it is aimed at looks on screen.
enum class PanelMenuWidth
{
    fitItems,
    atLeastArea
};

// Opens a menu of one of the panel's controls, aimed at an area of the control
// (in the control's own coordinates) and closed along with it. The menu is drawn
// by the control's look-and-feel, the panel's, which keeps menus at the
// desktop's own size however far the editor zooms the panel down.
void showPanelMenu (juce::PopupMenu menu, juce::Component& control, juce::Rectangle<float> area,
                    PanelMenuWidth width, juce::ModalComponentManager::Callback* callback);
