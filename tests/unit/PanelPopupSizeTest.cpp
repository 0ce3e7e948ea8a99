/*
 * Opens each popup menu and dialog of the panel as a real window on the desktop, at three editor
 * widths, and measures what appears on screen. renderOnScreen paints a window at its own desktop
 * scale. inkHeight finds text rows by their difference from each row's right-most pixel, and
 * measureOpenMenu reads the currently modal window for its scale, bounds, common row height and
 * text height. The fixture places the editor on the desktop at the origin. Each step resizes the
 * editor, opens a popup, measures it and closes every modal before the next one opens, so at most
 * one popup is modal at a time. The results for each popup are then compared across the widths.
 */
#include "ControlTestSupport.h"
#include "ModalTestSupport.h"
#include "PanelFixture.h"
#include "PresetTestSupport.h"

#include <map>

using namespace ModalTestSupport;

// Every menu and dialog of the panel, opened for real on an editor on the
// desktop at its smallest, default and largest widths: each keeps one readable
// size on screen, the same for all, and opens at its control.
namespace
{
    // setEditorWidth derives the height from these widths at 1942 by 809; for example 776 gives
    // 323.
    constexpr int editorWidths[] = { 776, 1359, 1942 };

    // The popup as it appears on screen: its window painted at its own scale.
    juce::Image renderOnScreen (juce::Component& window)
    {
        // The image is sized in device pixels and the transform maps the window's own units onto
        // it. A 200x100 window at scale 1.5 becomes a 300x150 image.
        const auto scale = window.getDesktopScaleFactor();
        juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) window.getWidth() * scale),
                           juce::roundToInt ((float) window.getHeight() * scale), true);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        window.paintEntireComponent (g, false);
        return image;
    }

    // Height in pixels of the text in an area of an on-screen render: the rows
    // holding a pixel far from the area's background (its right-most column).
    int inkHeight (const juce::Image& image, juce::Rectangle<int> area)
    {
        // Clipping to the image keeps every getPixelAt inside its bounds.
        area = area.getIntersection (image.getBounds());
        int top = -1, bottom = -1;

        for (int y = area.getY(); y < area.getBottom(); ++y)
        {
            // The background is taken afresh for each row, so a shaded or gradient fill does not
            // count as ink.
            const auto background = image.getPixelAt (area.getRight() - 1, y);

            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto p = image.getPixelAt (x, y);
                const auto difference = std::abs (p.getRed() - background.getRed())
                                        + std::abs (p.getGreen() - background.getGreen())
                                        + std::abs (p.getBlue() - background.getBlue());

                // The threshold is 120 of a possible 765, summed over three channels. One such
                // pixel marks the row as ink, so the scan stops there. Ink rows running from 12 to
                // 25 give a height of 14.
                if (difference > 120)
                {
                    top = top < 0 ? y : top;
                    bottom = y;
                    break;
                }
            }
        }

        // No ink anywhere in the area gives 0.
        return top < 0 ? 0 : bottom - top + 1;
    }

    struct MenuMeasure
    {
        float itemHeight = 0;      // a plain item, on screen
        int textHeight = 0;        // the ink of the first plain item's text, on screen
        juce::Rectangle<int> onScreen;
        // The window's desktop scale divided by the global scale: 1 means the popup is drawn at
        // desktop size.
        float scale = 0;
    };

    MenuMeasure measureOpenMenu (const juce::String& name)
    {
        auto* window = juce::Component::getCurrentlyModalComponent();
        MenuMeasure m;

        // Checking the name rejects a dialog or any other modal component that is not a popup
        // menu.
        if (window == nullptr || window->getName() != "menu")
        {
            ADD_FAILURE() << name << ": no menu open";
            return m;
        }

        m.scale = window->getDesktopScaleFactor() / juce::Desktop::getInstance().getGlobalScaleFactor();
        m.onScreen = window->getScreenBounds();

        // Plain items share the most common row height; headers are taller, separators shorter.
        std::map<int, int> heights;
        // The map counts how many child rows have each height.
        for (auto* row : window->getChildren())
            ++heights[row->getHeight()];

        int plainHeight = 0, count = 0;
        // The map iterates in ascending height and only a strictly larger count replaces the pick,
        // so a tie goes to the smaller height. Counts {8:2, 22:5, 30:1} pick 22.
        for (const auto& [h, n] : heights)
            if (n > count)
                std::tie (plainHeight, count) = std::tie (h, n);

        m.itemHeight = (float) plainHeight * m.scale;

        const auto image = renderOnScreen (*window);
        controls_test::RenderArtefact artefact ("menu_" + name, image);

        for (auto* row : window->getChildren())
            if (row->getHeight() == plainHeight)
            {
                // The text column: right of the tick area, short of the right edge.
                const auto bounds = (row->getBounds().toFloat() * m.scale).toNearestInt();
                // The left trim equals the row height, for the square tick area, and the right
                // trim is 8. This keeps the right-most column, used as background, clear of text.
                m.textHeight = inkHeight (image, bounds.withTrimmedLeft (bounds.getHeight()).withTrimmedRight (8));
                break;
            }

        return m;
    }

    // Opened at the control: over, under or (when the screen is short) overlapping it.
    bool adjacent (juce::Rectangle<int> popup, juce::Rectangle<int> target)
    {
        // The horizontal spans must truly overlap. Vertically a gap of up to 3 pixels is allowed,
        // so a popup just above, just below or on top of its control all pass.
        const bool overlapsHorizontally = popup.getX() < target.getRight() && popup.getRight() > target.getX();
        const bool touchesVertically = popup.getY() <= target.getBottom() + 3 && popup.getBottom() >= target.getY() - 3;
        return overlapsHorizontally && touchesVertically;
    }

    class PanelPopupSize : public PanelFixture
    {
    protected:
        PanelPopupSize()
        {
            // Presets saved by the tests go into the temporary folder held by documents.
            processor.documentsFolderOverride = documents.folder;
            // On the desktop the editor has a peer, so popups open as real windows with screen
            // positions.
            editor->addToDesktop (0);
            editor->setVisible (true);
            editor->setTopLeftPosition (0, 0);
        }

        // Closes whatever a failed assertion left open, so nothing modal carries over into the
        // next test.
        ~PanelPopupSize() override { closeAllModals(); }

        void setEditorWidth (int width)
        {
            editor->setSize (width, juce::roundToInt (width / (1942.0 / 809.0)));
            ASSERT_EQ (editor->getWidth(), width);
        }

        PresetTestSupport::TemporaryFolder documents;
    };
}

TEST_F (PanelPopupSize, EveryMenuKeepsOneReadableSizeAtItsControl)
{
    // A saved user preset gives the preset menu a section header and a Delete item, so its rows
    // have more than one height.
    ASSERT_TRUE (processor.saveUserPreset ("Talk")); // a "MY PRESETS" section and a Delete item
    probe.presetSelector().refresh();

    struct Menu
    {
        const char* name;
        std::function<void()> open;
        // Screen bounds of the control the menu belongs to; the popup must open next to them.
        std::function<juce::Rectangle<int>()> target; // on screen
    };

    auto& cell = probe.cellSelector();
    auto& tube = probe.tubeSelector();
    auto& preset = probe.presetSelector();
    auto& ab = probe.abSwitch();

    // The A/B menu opens from a right-button mouse-up on the switch. The plate's target is the
    // maker-plate area converted from panel coordinates to screen coordinates.
    const Menu menus[] = {
        { "cell", [&] { cell.showMenu(); }, [&] { return cell.getScreenBounds(); } },
        { "tube", [&] { tube.showMenu(); }, [&] { return tube.getScreenBounds(); } },
        { "preset", [&] { preset.showPresetMenu(); }, [&] { return preset.getScreenBounds(); } },
        { "ab", [&] { ab.mouseUp (mouseUpAt (ab, { 20.0f, 16.0f }, juce::ModifierKeys::rightButtonModifier)); },
                [&] { return ab.getScreenBounds(); } },
        { "plate", [&] { panel.showPlateMenu(); },
                   [&] { return panel.localAreaToGlobal (FrontPanel::getMakerPlateArea()).toNearestInt(); } },
    };

    std::map<juce::String, std::vector<int>> textHeights;
    float itemHeight = 0;

    for (const auto width : editorWidths)
    {
        setEditorWidth (width);

        for (const auto& menu : menus)
        {
            const auto label = juce::String (menu.name) + "_" + juce::String (width);
            SCOPED_TRACE (label);

            // The menu is measured while it is still modal, its target is read, and then it is
            // closed before the next menu opens.
            menu.open();
            const auto m = measureOpenMenu (label);
            const auto target = menu.target();
            closeAllModals();

            EXPECT_FLOAT_EQ (m.scale, 1.0f) << "drawn at the desktop's size, not the panel's zoom";
            EXPECT_TRUE (adjacent (m.onScreen, target)) << m.onScreen.toString() << " at " << target.toString();

            // The first menu measured sets the item height that every later menu, at every width,
            // must match.
            if (itemHeight == 0)
                itemHeight = m.itemHeight;

            EXPECT_FLOAT_EQ (m.itemHeight, itemHeight) << "one item height for every menu at every size";
            textHeights[menu.name].push_back (m.textHeight);

            if (juce::String (menu.name) == "preset")
            {
                // The one-pixel allowance absorbs rounding between the two screen rectangles.
                EXPECT_GE (m.onScreen.getWidth(), target.getWidth() - 1) << "as wide as the display on screen";
            }
        }
    }

    // 17-unit text in 22-pixel rows: at the default width the panel's zoom used to
    // make these 15 pixels (about 9 at the smallest).
    EXPECT_GE (itemHeight, 20.0f);

    for (const auto& [name, heights] : textHeights)
    {
        SCOPED_TRACE (name);
        // All three widths must have yielded a measurement before they are compared.
        ASSERT_EQ (heights.size(), std::size (editorWidths));
        EXPECT_GE (heights.front(), 8) << "text a reader can read";
        EXPECT_EQ (heights[0], heights[1]);
        EXPECT_EQ (heights[1], heights[2]);
    }
}

TEST_F (PanelPopupSize, DialogsKeepTheMenusSizeAndOpenOverTheirControl)
{
    ASSERT_TRUE (processor.saveUserPreset ("Talk"));
    auto& selector = probe.presetSelector();
    selector.refresh();

    struct Dialog
    {
        const char* name;
        std::function<void()> open;
    };

    // The delete dialog opens by feeding the selector the Delete menu result, with the current
    // user preset files, as if the item had been chosen.
    const Dialog dialogs[] = {
        { "save", [&] { selector.showSaveDialog(); } },
        { "delete", [&] { selector.handlePresetMenuResult (PresetSelector::deletePresetId,
                                                           processor.getUserPresetFiles()); } },
    };

    std::map<juce::String, std::vector<juce::Rectangle<int>>> sizes;

    for (const auto width : editorWidths)
    {
        setEditorWidth (width);

        for (const auto& dialog : dialogs)
        {
            const auto label = juce::String (dialog.name) + "_" + juce::String (width);
            SCOPED_TRACE (label);

            dialog.open();
            auto* window = currentAlertWindow();
            ASSERT_NE (window, nullptr);

            const auto scale = static_cast<juce::Component*> (window)->getDesktopScaleFactor()
                               / juce::Desktop::getInstance().getGlobalScaleFactor();
            EXPECT_FLOAT_EQ (scale, 1.0f) << "the menus' size, not the panel's zoom";

            const auto onScreen = window->getScreenBounds();
            // The position is zeroed so that only the dialog's size is compared across widths.
            sizes[dialog.name].push_back (onScreen.withPosition (0, 0));

            // The dialog's centre must lie within 2 pixels of the preset selector's centre on
            // screen.
            const auto offCentre = onScreen.getCentre() - selector.getScreenBounds().getCentre();
            EXPECT_LE (std::abs (offCentre.x), 2) << onScreen.toString();
            EXPECT_LE (std::abs (offCentre.y), 2) << onScreen.toString();

            const auto image = renderOnScreen (*window);
            controls_test::RenderArtefact artefact ("dialog_" + label, image);

            for (auto* child : window->getChildren())
                if (auto* button = dynamic_cast<juce::TextButton*> (child))
                {
                    // Button bounds are scaled into the on-screen render. Trimming 4 pixels keeps
                    // the button's own edge out of the ink measurement.
                    const auto bounds = (button->getBoundsInParent().toFloat() * scale).toNearestInt();
                    EXPECT_GE (bounds.getHeight(), 20) << button->getButtonText();
                    EXPECT_GE (inkHeight (image, bounds.reduced (4)), 8) << button->getButtonText();
                }

            closeAllModals();
        }
    }

    // Each dialog must have the same on-screen size at all three widths.
    for (const auto& [name, seen] : sizes)
    {
        SCOPED_TRACE (name);
        EXPECT_EQ (seen[0], seen[1]);
        EXPECT_EQ (seen[1], seen[2]);
    }
}
