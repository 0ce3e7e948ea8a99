#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Opens a menu of one of the panel's controls, aimed at an area of the control
// (in the control's own coordinates) and closed along with it. The menu is drawn
// by the control's look-and-feel, the panel's, which keeps menus at the
// desktop's own size however far the editor zooms the panel down. With
// atLeastAsWideAsArea the menu is at least as wide as the area looks on screen.
void showPanelMenu (juce::PopupMenu menu, juce::Component& control, juce::Rectangle<float> area,
                    bool atLeastAsWideAsArea, juce::ModalComponentManager::Callback* callback);
