/*
 * Draws the A/B compare switch as two plates and turns clicks into slot changes on the processor
 * or into a compare menu. paint draws only from cachedSlot, and refresh updates it from the
 * processor's activeABSlot, repainting just when the slot has changed. mouseUp either calls
 * setABSlot directly or opens the menu through showPanelMenu. The menu's choice comes back later
 * through makeMenuCallback into handleABMenuResult, which acts on the processor and then
 * refreshes.
 */
#include "editor/ABSwitch.h"

#include "editor/PanelFont.h"
#include "editor/PanelMenu.h"
#include "editor/PanelPalette.h"

ABSwitch::ABSwitch (OrvantaAudioProcessor& processorToShow)
    : processor (processorToShow)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

juce::String ABSwitch::slotLetter (int slot)
{
    // Any slot other than 0 reads as "B".
    return slot == 0 ? "A" : "B";
}

void ABSwitch::refresh()
{
    const auto slot = processor.activeABSlot;

    // This early return lets the panel timer call refresh on every tick without repainting each
    // time.
    if (slot == cachedSlot)
        return;

    cachedSlot = slot;
    repaint();
}

void ABSwitch::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // The width is split into two plates with a 6 px gap and a 1 px margin on each side. For w =
    // 100, plateWidth = 94 / 2 - 2 = 45; plate 0 starts at x = 1 and plate 1 at x = 1 + 47 + 6 =
    // 54. jmax keeps the sizes non-negative when the bounds are tiny.
    const auto plateWidth = juce::jmax ((w - 6.0f) / 2.0f - 2.0f, 0.0f);
    const auto plateHeight = juce::jmax (h - 2.0f, 0.0f);
    const auto cornerSize = 4.0f;

    g.setFont (makePanelFont (19.0f, juce::Font::bold, 0.05f));

    for (int i = 0; i < 2; ++i)
    {
        const auto x = 1.0f + (float) i * ((w - 6.0f) / 2.0f + 6.0f);
        const auto lit = i == cachedSlot;
        const juce::Rectangle<float> plate (x, 1.0f, plateWidth, plateHeight);

        // The shadow is the plate offset by (1, 2) and drawn first, so the plate hides all of it
        // except its lower-right rim.
        g.setColour (juce::Colour (0x80000000));
        g.fillRoundedRectangle (plate.translated (1.0f, 2.0f), cornerSize);

        g.setColour (juce::Colour (0xeb0e0b09));
        g.fillRoundedRectangle (plate, cornerSize);

        g.setColour (lit ? amberColour : goldTrimColour.withAlpha ((juce::uint8) 140));
        // The outline is inset half a pixel so its thin stroke lands on pixel centres; the lit
        // plate gets the heavier 1.6 stroke.
        g.drawRoundedRectangle (x + 0.5f, 1.5f, juce::jmax (plateWidth - 1.0f, 0.0f), juce::jmax (plateHeight - 1.0f, 0.0f),
                                cornerSize, lit ? 1.6f : 1.1f);

        g.setColour (lit ? amberColour : creamTextColour.withAlpha ((juce::uint8) 140));
        g.drawText (slotLetter (i), plate, juce::Justification::centred, true);
    }
}

void ABSwitch::mouseUp (const juce::MouseEvent& e)
{
    const auto pos = e.getPosition();

    // A release outside the bounds, such as after dragging off the switch, does nothing.
    if (pos.x < 0 || pos.y < 0 || pos.x >= getWidth() || pos.y >= getHeight())
        return;

    // The right half means slot 1, and the exact midpoint counts as B.
    const auto clicked = (float) getWidth() / 2.0f <= e.position.x ? 1 : 0;

    // Only a left click on the unlit plate switches directly; a click on the lit plate or any
    // right click falls through to the menu.
    if (clicked != processor.activeABSlot && ! e.mods.isRightButtonDown())
    {
        processor.setABSlot (clicked);
        refresh();
        return;
    }

    showPanelMenu (buildCompareMenu(), *this, getLocalBounds().toFloat(), PanelMenuWidth::fitItems, makeMenuCallback (this));
}

juce::PopupMenu ABSwitch::buildCompareMenu() const
{
    const auto active = processor.activeABSlot;
    // Slots are taken to be 0 and 1, so the other slot is 1 - active.
    const auto other = 1 - active;

    juce::PopupMenu menu;
    menu.addSectionHeader ("COMPARE");
    menu.addItem (copyToOtherId, "Copy " + slotLetter (active) + " to " + slotLetter (other));
    menu.addItem (switchToOtherId, "Switch to " + slotLetter (other));
    return menu;
}

void ABSwitch::handleABMenuResult (int result)
{
    if (result == copyToOtherId)
        processor.copyToOtherSlot();
    else if (result == switchToOtherId)
        processor.setABSlot (1 - processor.activeABSlot);

    // Refresh also runs when the menu is dismissed with result 0; it repaints only if the slot
    // actually changed.
    refresh();
}

juce::ModalComponentManager::Callback* ABSwitch::makeMenuCallback (juce::Component::SafePointer<ABSwitch> abSwitch)
{
    // The lambda captures only a SafePointer, so if the switch is deleted before the menu closes,
    // the result is dropped.
    return juce::ModalCallbackFunction::create ([abSwitch] (int result)
    {
        if (auto* s = abSwitch.getComponent())
            s->handleABMenuResult (result);
    });
}
