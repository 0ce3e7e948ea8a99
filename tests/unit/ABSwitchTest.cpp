/*
 * GoogleTest checks of the A/B switch against a real processor. The plates follow the active slot,
 * with one repaint per change. A left release on the unlit half switches at once, while a lit half
 * or a right release opens the compare menu. Menu results copy, switch or only refresh. Each test
 * gets an 88 by 32 switch with a repaint counter, refreshed once so cachedSlot starts at 0, and
 * TearDown closes any open menus.
 */
#include "editor/ABSwitch.h"
#include "engine/OrvantaAudioProcessor.h"
#include "ControlTestSupport.h"
#include "ModalTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ModalTestSupport;

namespace
{
    class ABSwitchTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            abSwitch = std::make_unique<ABSwitch> (processor);
            abSwitch->setBounds (378, 721, 88, 32);
            // The counter is attached before the first refresh, so tests compare against a count
            // taken after setup.
            repaints = std::make_unique<controls_test::RepaintCounter> (*abSwitch);
            abSwitch->refresh();
        }

        void TearDown() override
        {
            closeAllModals();
            repaints.reset();
        }

        void setGain (float plainValue)
        {
            auto* p = processor.apvts.getParameter ("gain");
            // The parameter takes a normalised value, so the plain gain is converted first.
            p->setValueNotifyingHost (p->convertTo0to1 (plainValue));
        }

        float gain() const { return processor.apvts.getRawParameterValue ("gain")->load(); }

        void release (float x, float y, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
        {
            abSwitch->mouseUp (mouseUpAt (*abSwitch, { x, y }, mods));
        }

        // The texts of the open "COMPARE" menu, or empty when none is open.
        static juce::StringArray openMenuTexts (const juce::PopupMenu& menu)
        {
            juce::StringArray texts;

            // Section headers are marked so the expected lists can tell them apart from items.
            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
                texts.add (it.getItem().text + (it.getItem().isSectionHeader ? " (header)" : ""));

            return texts;
        }

        // Declared before the switch, the processor is built first and destroyed last.
        OrvantaAudioProcessor processor;
        std::unique_ptr<ABSwitch> abSwitch;
        std::unique_ptr<controls_test::RepaintCounter> repaints;
    };
}

TEST_F (ABSwitchTest, PlatesFollowTheActiveSlotAndRepaintOnlyOnAChange)
{
    ABSwitch fresh (processor);
    EXPECT_EQ (fresh.cachedSlot, -1) << "unlit until the first refresh";

    EXPECT_EQ (abSwitch->cachedSlot, 0);
    const auto before = repaints->count;
    abSwitch->refresh();
    EXPECT_EQ (repaints->count, before);

    // A switch made elsewhere (a host state restore, another view) shows at the next refresh.
    processor.setABSlot (1);
    abSwitch->refresh();
    EXPECT_EQ (abSwitch->cachedSlot, 1);
    EXPECT_EQ (repaints->count, before + 1);
}

TEST_F (ABSwitchTest, LeftClickOnTheUnlitPlateSwitchesAtOnce)
{
    setGain (3.0f);

    // With a width of 88 the split is at 44, so 44.0 selects B and 43.9 selects A. The gain of 3
    // set while A was active returns when A is active again, so each slot keeps its own state.
    release (44.0f, 16.0f); // exactly half the width counts as B
    EXPECT_EQ (processor.activeABSlot, 1);
    EXPECT_EQ (abSwitch->cachedSlot, 1);
    // False means there was no menu to dismiss, so the click switched without opening one.
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());

    setGain (9.0f);
    release (43.9f, 16.0f);
    EXPECT_EQ (processor.activeABSlot, 0);
    EXPECT_EQ (abSwitch->cachedSlot, 0);
    EXPECT_FLOAT_EQ (gain(), 3.0f);
}

TEST_F (ABSwitchTest, ReleasesOutsideTheSwitchDoNothing)
{
    // Each point lies just outside one edge: x of -1 or 88, or y of -1 or 32.
    for (const auto& p : { juce::Point<float> (-1.0f, 10.0f), juce::Point<float> (88.0f, 10.0f),
                           juce::Point<float> (60.0f, -1.0f), juce::Point<float> (60.0f, 32.0f) })
    {
        release (p.x, p.y);
        EXPECT_EQ (processor.activeABSlot, 0) << p.toString();
        EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus()) << p.toString();
    }
}

TEST_F (ABSwitchTest, LitPlateOrRightClickOpensTheCompareMenu)
{
    struct Case { float x; juce::ModifierKeys mods; };

    // A left release on lit A at x 10, a right release on A, and a right release on unlit B at x
    // 70 all open the menu without switching.
    for (const auto& c : { Case { 10.0f, juce::ModifierKeys::leftButtonModifier },
                           Case { 10.0f, juce::ModifierKeys::rightButtonModifier },
                           Case { 70.0f, juce::ModifierKeys::rightButtonModifier } })
    {
        release (c.x, 16.0f, c.mods);
        EXPECT_EQ (processor.activeABSlot, 0) << c.x;
        EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus()) << c.x;
        // Closing between cases lets the next dismissal check start with no menu open.
        closeAllModals();
    }
}

TEST_F (ABSwitchTest, CompareMenuNamesTheSlotsFromTheActiveOne)
{
    EXPECT_EQ (openMenuTexts (abSwitch->buildCompareMenu()),
               juce::StringArray ({ "COMPARE (header)", "Copy A to B", "Switch to B" }));

    processor.setABSlot (1);
    EXPECT_EQ (openMenuTexts (abSwitch->buildCompareMenu()),
               juce::StringArray ({ "COMPARE (header)", "Copy B to A", "Switch to A" }));
}

TEST_F (ABSwitchTest, CopyThenSwitchBringsBackTheCopiedState)
{
    setGain (5.0f);
    processor.presetModified = false;

    // Copying keeps A active with its gain of 5. The gain then moves to 12, and switching to B
    // brings back the copied 5.
    abSwitch->handleABMenuResult (ABSwitch::copyToOtherId);
    EXPECT_EQ (processor.activeABSlot, 0);
    EXPECT_FLOAT_EQ (gain(), 5.0f);
    EXPECT_EQ (abSwitch->cachedSlot, 0);

    setGain (12.0f);
    abSwitch->handleABMenuResult (ABSwitch::switchToOtherId);
    EXPECT_EQ (processor.activeABSlot, 1);
    EXPECT_EQ (abSwitch->cachedSlot, 1);
    EXPECT_FLOAT_EQ (gain(), 5.0f);
}

TEST_F (ABSwitchTest, SwitchUsesTheSlotActiveWhenTheResultArrives)
{
    processor.setABSlot (1); // changed elsewhere while the menu was open

    // The other slot is worked out when the result arrives: slot 1 is now active, so the switch
    // goes to 0.
    abSwitch->handleABMenuResult (ABSwitch::switchToOtherId);

    EXPECT_EQ (processor.activeABSlot, 0);
    EXPECT_EQ (abSwitch->cachedSlot, 0);
}

TEST_F (ABSwitchTest, DismissedMenuOnlyRefreshes)
{
    setGain (6.0f);
    processor.setABSlot (1);

    // An id of 0 is a dismissed menu, so nothing changes, but the refresh brings cachedSlot to 1.
    abSwitch->handleABMenuResult (0);

    EXPECT_EQ (processor.activeABSlot, 1);
    EXPECT_EQ (abSwitch->cachedSlot, 1);
    EXPECT_FLOAT_EQ (gain(), 6.0f);
}

TEST_F (ABSwitchTest, MenuCallbackAfterTheSwitchIsGoneDoesNothing)
{
    std::unique_ptr<juce::ModalComponentManager::Callback> callback (
        ABSwitch::makeMenuCallback (abSwitch.get()));

    // The repaint counter goes first because it watches the switch; the callback must then leave
    // the processor untouched.
    repaints.reset();
    abSwitch.reset();
    callback->modalStateFinished (ABSwitch::switchToOtherId);

    EXPECT_EQ (processor.activeABSlot, 0);
}

TEST_F (ABSwitchTest, PlateGeometryMatchesThePanelSize)
{
    // 88 x 32 gives plates of 39 x 30 at x = 1 and x = 48: probe the lit rim of
    // each plate and the gap between them.
    processor.setABSlot (1);
    abSwitch->refresh();

    // The image starts fully transparent, so an alpha of 0 means nothing was painted there.
    juce::Image image (juce::Image::ARGB, 88, 32, true);
    {
        juce::Graphics g (image);
        abSwitch->paint (g);
    }

    const auto amberish = [] (juce::Colour c) { return c.getRed() > 200 && c.getGreen() > 150 && c.getBlue() < 160; };
    // A spans x 1 to 39 and B spans x 48 to 86, so x 20 and 70 fall inside the plates and x 44
    // falls in the gap.
    EXPECT_TRUE (amberish (image.getPixelAt (70, 1))) << "B's rim is lit";
    EXPECT_FALSE (amberish (image.getPixelAt (20, 1))) << "A's rim is not";
    EXPECT_EQ (image.getPixelAt (44, 16).getAlpha(), 0) << "nothing in the gap";
    EXPECT_GT (image.getPixelAt (20, 16).getAlpha(), 200) << "A's plate";
    EXPECT_GT (image.getPixelAt (70, 16).getAlpha(), 200) << "B's plate";
}
