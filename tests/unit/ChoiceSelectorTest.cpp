/*
 * Exercises ChoiceSelector, a control bound to an AudioParameterChoice. A mouse release in the
 * left or right edge zone steps the choice with wrap-around, and a release in the middle opens a
 * menu. setIndex wraps any integer and always sends a begin/end gesture, and refresh repaints only
 * when the choice moved. Menu results come back through the static handleMenuResult, which takes a
 * SafePointer so that a menu outliving its selector does nothing. Drawing tests compare the
 * rendered text column pixel by pixel against the same text drawn on its own.
 */
#include "ControlTestSupport.h"

#include "editor/ChoiceSelector.h"
#include "editor/PanelFont.h"
#include "engine/OrvantaAudioProcessor.h"

using namespace controls_test;

namespace
{
    // A selector whose menu is recorded instead of popped up.
    struct TestSelector : public ChoiceSelector
    {
        using ChoiceSelector::ChoiceSelector;
        // Replacing the popup with a counter lets the tests count middle-zone releases without any
        // menu appearing.
        void showMenu() override { ++menusShown; }
        int menusShown = 0;
    };

    juce::AudioParameterChoice* choiceParameter (OrvantaAudioProcessor& processor, const char* id)
    {
        return dynamic_cast<juce::AudioParameterChoice*> (processor.apvts.getParameter (id));
    }

    struct SelectorFixture : public ::testing::Test
    {
        OrvantaAudioProcessor processor;
        // cellType has four choices, so index 3 is the last, and wrap-around moves between 0 and
        // 3.
        juce::AudioParameterChoice* cellType = choiceParameter (processor, "cellType");
        TestSelector selector { cellType, "CELL", true };

        // A width of 100 makes each x coordinate read directly as a percentage of the width in the
        // zone tests.
        SelectorFixture() { selector.setBounds (0, 0, 100, 30); }

        // Moves the parameter directly, the way a host or preset would, without going through the
        // selector.
        void setCell (int index) { cellType->setValueNotifyingHost (cellType->convertTo0to1 ((float) index)); }
        void releaseAt (float x) { selector.mouseUp (mouseEventAt (selector, x, 15.0f)); }
    };
}

TEST_F (SelectorFixture, EdgeZonesStepWithWrapAroundAndTheMiddleOpensTheMenu)
{
    ASSERT_EQ (cellType->getIndex(), 0);

    releaseAt (5.0f);                       // left zone at the first choice: wraps to the last
    EXPECT_EQ (cellType->getIndex(), 3);
    releaseAt (95.0f);                      // right zone at the last: wraps to the first
    EXPECT_EQ (cellType->getIndex(), 0);
    // From index 0, a release at 90 lies past the 78 % edge and steps right to index 1.
    releaseAt (90.0f);
    EXPECT_EQ (cellType->getIndex(), 1);

    // The zone tests are strict: exactly 22 % and 78 % open the menu.
    releaseAt (22.0f);
    releaseAt (78.0f);
    releaseAt (50.0f);
    EXPECT_EQ (selector.menusShown, 3);
    // The three menu openings must leave the choice where it was.
    EXPECT_EQ (cellType->getIndex(), 1);

    // Only x counts: a release dragged out to either side still steps.
    releaseAt (-40.0f);
    EXPECT_EQ (cellType->getIndex(), 0);
    releaseAt (250.0f);
    EXPECT_EQ (cellType->getIndex(), 1);
    // A y far below the component is ignored: x = 5 still steps left, from 1 to 0.
    selector.mouseUp (mouseEventAt (selector, 5.0f, 400.0f));
    EXPECT_EQ (cellType->getIndex(), 0);
}

// Each request is wrapped modulo the four choices into 0 to 3, so -1, -5 and 7 give 3, while 4 and
// -8 give 0.
TEST_F (SelectorFixture, SetIndexWrapsAnyIntegerAndAlwaysSendsAGesture)
{
    const struct { int requested; int expected; } cases[] = {
        { -1, 3 }, { 4, 0 }, { 7, 3 }, { -5, 3 }, { -8, 0 }, { 2, 2 },
    };

    for (const auto& c : cases)
    {
        selector.setIndex (c.requested);
        EXPECT_EQ (cellType->getIndex(), c.expected) << c.requested;
    }

    // Choosing the current choice still reaches the host as a gesture.
    ParameterRecorder recorder (*cellType);
    // Index 2 is already selected, yet begin and end must still reach the host, whatever lies
    // between them.
    selector.setIndex (2);
    ASSERT_FALSE (recorder.events.empty());
    EXPECT_EQ (recorder.events.front(), "begin");
    EXPECT_EQ (recorder.events.back(), "end");

    recorder.events.clear();
    selector.setIndex (3);
    // Index 3 of four choices normalises to 3 / 3, so the single value 1.0000 sits between begin
    // and end.
    EXPECT_EQ (recorder.events, (std::vector<juce::String> { "begin", "value 1.0000", "end" }));
}

// Menu item IDs are the choice index plus one, which leaves 0 for the section header and for a
// dismissed menu; with index 2 selected, item 3 is ticked.
TEST_F (SelectorFixture, MenuListsEveryChoiceTicksTheCurrentAndAppliesTheResult)
{
    setCell (2);
    const auto menu = selector.createMenu();

    std::vector<juce::String> texts;
    std::vector<int> ids;
    int ticked = -1;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        texts.push_back (item.text);
        ids.push_back (item.itemID);

        if (item.isTicked)
            ticked = item.itemID;
    }

    const std::vector<juce::String> expectedTexts { "CELL", "NEW   TYPE B", "AGED   TYPE B", "EARLY   TYPE A", "FAST   MODERN" };
    EXPECT_EQ (texts, expectedTexts);
    EXPECT_EQ (ids, (std::vector<int> { 0, 1, 2, 3, 4 }));
    EXPECT_EQ (ticked, 3);

    juce::PopupMenu::MenuItemIterator header (menu);
    ASSERT_TRUE (header.next());
    EXPECT_TRUE (header.getItem().isSectionHeader);

    // Dismissed: nothing at all reaches the host.
    ParameterRecorder recorder (*cellType);
    ChoiceSelector::handleMenuResult (&selector, 0);
    EXPECT_TRUE (recorder.events.empty());

    // Chosen: the item's choice.
    ChoiceSelector::handleMenuResult (&selector, 1);
    EXPECT_EQ (cellType->getIndex(), 0);

    // A menu that outlives its selector does nothing.
    auto orphan = std::make_unique<ChoiceSelector> (cellType, "CELL", true);
    // The SafePointer turns null once orphan is destroyed, and handleMenuResult must then leave
    // the parameter alone.
    juce::Component::SafePointer<ChoiceSelector> gone (orphan.get());
    orphan.reset();
    ChoiceSelector::handleMenuResult (gone, 4);
    EXPECT_EQ (cellType->getIndex(), 0);
}

// A repaint is expected only on the first refresh and after the index really changed, whether the
// change came through the parameter or through setIndex; setting the same index again adds
// nothing.
TEST_F (SelectorFixture, RefreshRepaintsOnlyWhenTheChoiceChanged)
{
    RepaintCounter repaints (selector);

    selector.refresh();                 // the first refresh always repaints
    EXPECT_EQ (repaints.count, 1);
    selector.refresh();
    EXPECT_EQ (repaints.count, 1);

    setCell (3);                        // changed elsewhere (host, preset)
    selector.refresh();
    EXPECT_EQ (repaints.count, 2);
    selector.refresh();
    EXPECT_EQ (repaints.count, 2);

    selector.setIndex (1);              // a click repaints through its own refresh
    EXPECT_EQ (repaints.count, 3);
    selector.setIndex (1);
    EXPECT_EQ (repaints.count, 3);
}

namespace
{
    // What the selector's main and sub lines should look like, drawn on their own.
    juce::Image expectedText (int width, int height, const juce::String& mainText, const juce::String& subText)
    {
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        const auto w = (float) width, h = (float) height;
        // The text column is inset by 16 % of the width on each side, and the main line takes the
        // top 54 % of its height. At 85 × 33 this gives a column from x 13.6 that is 57.8 wide and
        // a main area 17.82 high, leaving a sub font of 0.95 × 15.18 ≈ 14.4.
        auto column = juce::Rectangle<float> (0.16f * w, 0.0f, w - 0.32f * w, h);
        const auto mainArea = column.removeFromTop (0.54f * h);

        g.setColour (juce::Colour (0xffe2c27e));
        g.setFont (makePanelFont (0.5f * h, juce::Font::bold, 0.06f));
        g.drawFittedText (mainText, mainArea.toNearestInt(), juce::Justification::centredBottom, 1, 0.6f);

        g.setColour (juce::Colour (0xffead6ab).withAlpha (0.85f));
        g.setFont (makePanelFont (0.95f * (h - mainArea.getHeight()), juce::Font::plain, 0.08f));
        g.drawFittedText (subText, column.toNearestInt(), juce::Justification::centredTop, 1, 0.7f);
        return image;
    }

    // Counts the pixels inside area whose colours differ in any channel, alpha included.
    int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
    {
        int count = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;

        return count;
    }
}

// Checks the first and last output tube choices, index 0 and index 5.
TEST (ChoiceSelectorDrawing, ShowsMainAndSubLinesOfFirstAndLastChoice)
{
    OrvantaAudioProcessor processor;
    auto* tube = choiceParameter (processor, "outputTube");
    ChoiceSelector selector (tube, "OUTPUT TUBE", false);
    selector.setBounds (0, 0, 85, 33);

    const struct { int index; const char* mainText; const char* subText; } cases[] = {
        { 0, "PUNCH", "12BH7" },
        { 5, "ROCK", "12AX7" },
    };

    for (const auto& c : cases)
    {
        tube->setValueNotifyingHost (tube->convertTo0to1 ((float) c.index));
        RenderArtefact image (juce::String ("tube_selector_") + c.mainText, render (selector));
        const auto expected = expectedText (85, 33, c.mainText, c.subText);
        // The 16 % column at width 85, rounded to whole pixels.
        const juce::Rectangle<int> textColumn (14, 0, 57, 33);

        EXPECT_EQ (differingPixels (image.get(), expected, textColumn), 0) << c.mainText;
        // The expected text must really contain nearly opaque pixels, so a blank render cannot
        // match a blank expectation.
        EXPECT_GT (maxOver (expected, textColumn, alphaOf), 200.0f);

        // Arrows at both sides, light gold at alpha 0.75, and no frame.
        for (auto arrow : { image.get().getPixelAt (7, 16), image.get().getPixelAt (78, 16) })
        {
            // Alpha 0.75 × 255 = 191.25 is stored as 191, and the colour channels allow ±1 for
            // rounding.
            EXPECT_EQ (arrow.getAlpha(), 191);
            EXPECT_NEAR (arrow.getRed(), 0xe2, 1);
            EXPECT_NEAR (arrow.getGreen(), 0xc2, 1);
            EXPECT_NEAR (arrow.getBlue(), 0x7e, 1);
        }
        // Without a frame, the corner pixel (1, 1) must stay fully transparent.
        EXPECT_EQ (image.get().getPixelAt (1, 1).getAlpha(), 0);
    }
}

TEST (ChoiceSelectorDrawing, FramedSelectorHasItsDarkFrameAndGoldBorder)
{
    OrvantaAudioProcessor processor;
    ChoiceSelector selector (choiceParameter (processor, "cellType"), "CELL", true);
    selector.setBounds (0, 0, 134, 30);
    RenderArtefact image ("cell_selector_framed", render (selector));

    // Near-black at alpha 0.92 over the shadow inside; the gold trim at alpha 0.7 on the edge.
    const auto inside = image.get().getPixelAt (30, 4);
    EXPECT_GE (inside.getAlpha(), 235);
    EXPECT_LT (inside.getRed(), 20);

    // The top edge at x 67, the centre of width 134, lies on the gold border: its red must be
    // above 90 and above its blue.
    const auto border = image.get().getPixelAt (67, 0);
    EXPECT_GT (border.getRed(), 90);
    EXPECT_GT (border.getRed(), border.getBlue());
}

TEST (ChoiceSelector, ANameWithoutADashIsAllMainLine)
{
    // A standalone parameter with two choices, of which only the selected "SOLO" is drawn.
    juce::AudioParameterChoice plain ({ "plain", 1 }, "Plain", { "SOLO", "DUO - PAIR" }, 0);
    ChoiceSelector selector (&plain, "PLAIN", false);
    selector.setBounds (0, 0, 85, 33);
    RenderArtefact image ("selector_no_dash", render (selector));

    // With an empty sub text, the expected image holds only the main line, so the render must show
    // no sub line either.
    const auto expected = expectedText (85, 33, "SOLO", {});
    EXPECT_EQ (differingPixels (image.get(), expected, { 14, 0, 57, 33 }), 0);
}

TEST (ChoiceSelector, WithoutAParameterDrawsOnlyItsFrameAndIgnoresClicks)
{
    // With a null parameter, refresh, setIndex and both clicks must change nothing and the menu
    // must be empty, while the frame is still painted, as the opaque centre pixel shows.
    ChoiceSelector selector (nullptr, "CELL", true);
    selector.setBounds (0, 0, 134, 30);
    selector.refresh();
    selector.setIndex (2);
    selector.mouseUp (mouseEventAt (selector, 5.0f, 5.0f));
    selector.mouseUp (mouseEventAt (selector, 67.0f, 5.0f));
    EXPECT_EQ (selector.createMenu().getNumItems(), 0);

    RenderArtefact image ("selector_without_parameter", render (selector));
    EXPECT_GE (image.get().getPixelAt (67, 15).getAlpha(), 235);
}
