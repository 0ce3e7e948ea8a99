/*
 * Renders the whole front panel through PanelFixture and checks chosen pixels for each optional
 * layer: update badge and lamp, BETA mark, AUTO lamp, status line, knob readout bubble and maker
 * plate. All pixel coordinates assume the 1942 × 809 snapshot that the first test asserts. Other
 * tests drive the panel with synthetic mouse events or call the plate-menu handler directly with
 * item ids, and read the panel's private state through the probe. Update state is injected by
 * writing the shared checker's fields under its lock.
 */
#include "PanelFixture.h"

#include "editor/FrontPanelLayout.h"
#include "editor/VersionInfo.h"
#include "MessagePump.h"

namespace
{
    // Amber needs strong red and green with little blue, brass only red above 120 and 50 over
    // blue, so every amber colour also counts as brass; dark is brightness under 0.2.
    bool isAmber (juce::Colour c)   { return c.getRed() > 200 && c.getGreen() > 140 && c.getBlue() < 150; }
    bool isBrass (juce::Colour c)   { return c.getRed() > 120 && c.getRed() > c.getBlue() + 50; }
    bool isDark (juce::Colour c)    { return c.getBrightness() < 0.2f; }

    int countBrightPixels (const juce::Image& image, juce::Rectangle<int> area)
    {
        // Counts pixels brighter than 0.6 inside the area, with the bottom and right edges
        // excluded, so light text shows up as a count.
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y).getBrightness() > 0.6f)
                    ++count;
        return count;
    }

    juce::MouseEvent eventAt (juce::Component& component, juce::Point<float> position)
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const auto now = juce::Time::getCurrentTime();
        // The event comes from the main mouse source with no pressure, orientation, rotation or
        // tilt, has the component as both event and original target, and counts one click.
        return { source, position, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component, now, position, now, 1, false };
    }
}

class FrontPanelDrawing : public PanelFixture
{
protected:
    // The picture is also left under the test output folder for a look by eye.
    juce::Image render (const juce::String& name)
    {
        // Snapshot at scale 1 with children included, so glow windows and overlays appear too.
        auto image = panel.createComponentSnapshot (panel.getLocalBounds(), true, 1.0f);
        juce::File (ORVANTA_TEST_OUTPUT_DIR).createDirectory();
        juce::FileOutputStream out (juce::File (ORVANTA_TEST_OUTPUT_DIR).getChildFile (name + ".png"));
        if (out.openedOk())
        {
            // FileOutputStream opens an existing file at its end, so it is rewound and truncated;
            // otherwise a smaller picture would keep the tail of the previous run's file.
            out.setPosition (0);
            out.truncate();
            juce::PNGImageFormat().writeImageToStream (image, out);
        }
        return image;
    }

    void announceUpdate (const juce::String& version)
    {
        // Status and version are written together under stateLock, the lock PlateMenuResults also
        // takes to read status.
        const juce::ScopedLock lock (checker->stateLock);
        checker->status = UpdateStatus::updateAvailable;
        checker->latestVersion = version;
    }
};

TEST_F (FrontPanelDrawing, FullPanelShowsPlateBadgesLampStatusAndReadout)
{
    announceUpdate ("1.2.0");
    // These settings, followed by one tick, are what the status-line and AUTO checks below rely
    // on.
    processor.setRateAndBufferSizeDetails (48000.0, 512);
    processor.maxBlockSeen = 512;
    processor.apvts.getParameter ("target")->setValueNotifyingHost (1.0f);
    tick();
    // Hover and readout text are set through the probe rather than by mouse, so the bubble appears
    // under the gain knob with fixed text.
    probe.hoveredKnob() = &probe.gainKnob();
    probe.readoutText() = "+3.0 dB";

    const auto image = render ("front-panel-everything-on");
    // Every coordinate below assumes this size.
    ASSERT_EQ (image.getWidth(), 1942);
    ASSERT_EQ (image.getHeight(), 809);

    // The brass plate, off its lettering and screws.
    EXPECT_TRUE (isBrass (image.getPixelAt (1330, 728))) << image.getPixelAt (1330, 728).toDisplayString (true);
    EXPECT_TRUE (isBrass (image.getPixelAt (1420, 727))) << image.getPixelAt (1420, 727).toDisplayString (true);

    // Update lamp at the badge's left and its text.
    EXPECT_TRUE (isAmber (image.getPixelAt (1488, 63))) << image.getPixelAt (1488, 63).toDisplayString (true);
    // This area lies just right of the lamp, where the badge text is drawn.
    EXPECT_GT (countBrightPixels (image, { 1502, 50, 168, 26 }), 40);

    // BETA: amber outline around a dark plate.
    EXPECT_TRUE (isAmber (image.getPixelAt (1402, 63))) << image.getPixelAt (1402, 63).toDisplayString (true);
    EXPECT_TRUE (isDark (image.getPixelAt (1406, 54)));
    EXPECT_GT (countBrightPixels (image, { 1403, 50, 66, 26 }), 30);

    // AUTO lamp and label under the peak-reduction knob.
    EXPECT_TRUE (isAmber (image.getPixelAt (1059, 412))) << image.getPixelAt (1059, 412).toDisplayString (true);
    EXPECT_GT (countBrightPixels (image, FrontPanelLayout::autoLabelArea), 30);

    // The status line, right-aligned in its area.
    EXPECT_GT (countBrightPixels (image, { 1640, 44, 200, 36 }), 60);

    // The readout bubble under the gain knob: dark inside, gold rim, light text.
    const juce::Rectangle<int> readout (1342, 392, 130, 30);
    // The layout's readout area for the gain knob must be the rectangle the pixels are read from.
    EXPECT_EQ (panel.getReadoutArea (probe.gainKnob()), readout);
    EXPECT_TRUE (isDark (image.getPixelAt (1346, 396)));
    // The rim is sampled on the bubble's top edge, y = 392.
    EXPECT_TRUE (isBrass (image.getPixelAt (1400, 392))) << image.getPixelAt (1400, 392).toDisplayString (true);
    // Shrunk by 8 and 4 px so the rim is not counted as text.
    EXPECT_GT (countBrightPixels (image, readout.reduced (8, 4)), 40);
}

TEST_F (FrontPanelDrawing, OptionalLayersStayOffUntilCalledFor)
{
    // No update, no AUTO, no readout: those places show the panel picture as it is.
    tick();
    const auto image = render ("front-panel-at-rest");
    const auto& picture = probe.backgroundImage();
    // Each expected colour is the background picture's pixel laid over opaque black, meaning
    // nothing is drawn on top of it.
    for (const auto point : { juce::Point<int> (1488, 63), juce::Point<int> (1560, 63),    // badge
                              juce::Point<int> (1059, 412), juce::Point<int> (1100, 410),  // AUTO
                              juce::Point<int> (1400, 405), juce::Point<int> (1350, 396) }) // readout
        EXPECT_EQ (image.getPixelAt (point.x, point.y).getARGB(),
                   juce::Colours::black.overlaidWith (picture.getPixelAt (point.x, point.y)).getARGB()) << point.toString();

    // BETA shows in every beta build.
    EXPECT_EQ (isBetaBuild(), isAmber (image.getPixelAt (1402, 63)));
}

TEST_F (FrontPanelDrawing, ReadoutAreasOfAllKnobs)
{
    using R = juce::Rectangle<int>;
    const R expected[] = { R (1028, 392, 130, 30), R (1342, 392, 130, 30), R (189, 651, 130, 30), R (532, 651, 130, 30),
                           R (890, 652, 130, 30), R (1246, 652, 130, 30), R (1613, 652, 130, 30) };
    // Expected areas follow the order of probe.knobs(); each is 130 × 30, and the second, the gain
    // knob's, is the bubble checked above.
    for (size_t i = 0; i < probe.knobs().size(); ++i)
        EXPECT_EQ (panel.getReadoutArea (*probe.knobs()[i]), expected[i]) << i;
}

TEST_F (FrontPanelDrawing, PlateLightsOnlyWhileThePointerIsOnIt)
{
    struct Case { juce::Point<float> position; bool onPlate; };
    // The cases pin the plate's hit area to x from 1310 up to but not including 1540 and y below
    // 754: 1539.9 and 753.9 are in, 1540.0 and 754.0 are out.
    const Case cases[] = {
        { { 1310.0f, 720.0f }, true },     // top left corner: inside
        { { 1539.9f, 753.9f }, true },
        { { 1540.0f, 737.0f }, false },    // right edge: outside
        { { 1400.0f, 754.0f }, false },    // bottom edge: outside
        { { 1309.9f, 737.0f }, false },
    };
    for (const auto& c : cases)
    {
        // The hover flag and the pointing-hand cursor must change together on every move.
        panel.mouseMove (eventAt (panel, c.position));
        EXPECT_EQ (probe.makerPlateHovered(), c.onPlate) << c.position.toString();
        EXPECT_EQ (panel.getMouseCursor() == juce::MouseCursor::PointingHandCursor, c.onPlate) << c.position.toString();
    }

    panel.mouseMove (eventAt (panel, { 1400.0f, 737.0f }));
    // Leaving the panel clears the hover even though the last move ended on the plate.
    panel.mouseExit (eventAt (panel, { 1400.0f, 737.0f }));
    EXPECT_FALSE (probe.makerPlateHovered());
    EXPECT_TRUE (panel.getMouseCursor() == juce::MouseCursor::NormalCursor);
}

TEST_F (FrontPanelDrawing, BadgeTakesThePointerOnlyWhileAnUpdateIsAvailable)
{
    const juce::Point<float> onBadge { 1500.0f, 60.0f };
    panel.mouseMove (eventAt (panel, onBadge));
    // Without an available update the badge takes no pointing-hand cursor.
    EXPECT_TRUE (panel.getMouseCursor() == juce::MouseCursor::NormalCursor);

    announceUpdate ("1.0.0");
    panel.mouseMove (eventAt (panel, onBadge));
    EXPECT_TRUE (panel.getMouseCursor() == juce::MouseCursor::PointingHandCursor);
}

TEST_F (FrontPanelDrawing, PlateMenuResults)
{
    juce::Component::SafePointer<juce::Component> safePanel (&panel);

    // Dismissed or unknown: nothing.
    FrontPanel::handlePlateMenuResult (safePanel, 0);
    FrontPanel::handlePlateMenuResult (safePanel, 99);
    EXPECT_EQ (probe.aboutPanel(), nullptr);

    // About, twice: one overlay.
    FrontPanel::handlePlateMenuResult (safePanel, 1);
    auto* first = probe.aboutPanel().get();
    ASSERT_NE (first, nullptr);
    // A second About while one is open must keep a single AboutPanel child.
    FrontPanel::handlePlateMenuResult (safePanel, 1);
    ASSERT_NE (probe.aboutPanel(), nullptr);
    int overlays = 0;
    for (auto* child : panel.getChildren())
        overlays += dynamic_cast<AboutPanel*> (child) != nullptr ? 1 : 0;
    EXPECT_EQ (overlays, 1);

    // Closing goes through a posted message.
    probe.aboutPanel()->onClose();
    // Closing only posts a message, so the overlay stays until the queue is pumped, for up to 1000
    // ms.
    EXPECT_NE (probe.aboutPanel(), nullptr);
    pumpMessagesUntil ([this] { return probe.aboutPanel() == nullptr; }, 1000);
    EXPECT_EQ (probe.aboutPanel(), nullptr);

    // Automatic checking flips and is written at once.
    const auto before = checker->autoCheck.load();
    FrontPanel::handlePlateMenuResult (safePanel, 3);
    // Item 3 toggles autoCheck and writes "updateAutoCheck" to the settings store at once, "1" for
    // on and "0" for off.
    EXPECT_EQ (checker->autoCheck.load(), ! before);
    EXPECT_EQ (home.readSetting ("updateAutoCheck"), before ? "0" : "1");
    FrontPanel::handlePlateMenuResult (safePanel, 3);
    EXPECT_EQ (checker->autoCheck.load(), before);
    EXPECT_EQ (home.readSetting ("updateAutoCheck"), before ? "1" : "0");

    // Check by hand: starts a check and opens the overlay at once.
    FrontPanel::handlePlateMenuResult (safePanel, 2);
    ASSERT_NE (probe.aboutPanel(), nullptr);
    {
        const juce::ScopedLock lock (checker->stateLock);
        // Read under stateLock as in announceUpdate; any status but idle shows that a check
        // started.
        EXPECT_NE (checker->status, UpdateStatus::idle);
    }

    // A result for a panel that is gone does nothing.
    juce::Component::SafePointer<juce::Component> gone;
    // A null SafePointer must be handled without touching anything; only a crash fails here.
    FrontPanel::handlePlateMenuResult (gone, 1);
}

TEST_F (FrontPanelDrawing, CloseMessageAfterThePanelIsGoneDoesNothing)
{
    panel.showAbout();
    // The close message is posted, then the editor is destroyed before it arrives; pumping for 50
    // ms must deliver it harmlessly.
    probe.aboutPanel()->onClose();
    editor.reset();
    pumpMessagesFor (50);
    SUCCEED();
}

TEST_F (FrontPanelDrawing, PlateMenuOffersTheCheckOrTheUpdateAndTicksAutomaticChecks)
{
    struct Entry { int id; juce::String text; bool ticked; bool header; bool separator; };
    // Flattens a menu into id, text and flags per item, headers and separators included, so
    // positions can be checked.
    const auto entriesOf = [] (const juce::PopupMenu& menu)
    {
        std::vector<Entry> entries;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            entries.push_back ({ item.itemID, item.text, item.isTicked, item.isSectionHeader, item.isSeparator });
        }
        return entries;
    };

    checker->autoCheck = true;
    // Six entries: version header, About, check, automatic checks, separator and a Visit link.
    auto entries = entriesOf (panel.createPlateMenu());
    ASSERT_EQ (entries.size(), 6u);
    EXPECT_TRUE (entries[0].header);
    EXPECT_EQ (entries[0].text, "ORVANTA " + versionDisplayString().toUpperCase());
    // Both expectations must hold, so versionDisplayString itself is pinned to this text.
    EXPECT_EQ (entries[0].text, "ORVANTA 0.9.1 BETA");
    EXPECT_EQ (entries[1].id, 1);
    EXPECT_EQ (entries[1].text, juce::String::fromUTF8 ("About Orvanta\xe2\x80\xa6"));
    EXPECT_EQ (entries[2].id, 2);
    EXPECT_EQ (entries[2].text, "Check for updates");
    EXPECT_EQ (entries[3].id, 3);
    EXPECT_TRUE (entries[3].ticked);
    EXPECT_TRUE (entries[4].separator);
    EXPECT_EQ (entries[5].id, 5);
    EXPECT_TRUE (entries[5].text.startsWith ("Visit "));

    checker->autoCheck = false;
    announceUpdate ("1.4.2");
    entries = entriesOf (panel.createPlateMenu());
    ASSERT_EQ (entries.size(), 6u);
    // With an update available, item 4 naming the new version takes item 2's place; the tick on
    // item 3 follows autoCheck.
    EXPECT_EQ (entries[2].id, 4);
    EXPECT_EQ (entries[2].text, "Get version 1.4.2 (free update)");
    EXPECT_FALSE (entries[3].ticked);
}
