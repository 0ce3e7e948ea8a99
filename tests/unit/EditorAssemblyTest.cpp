/*
 * Builds the editor through the shared panel fixture and checks how it is put together. The editor
 * opens at 1359 by 566 and shows a panel that stays 1942 by 809 in design pixels, scaled by a
 * transform whose factor comes from the editor's width alone. Resize limits keep the design aspect
 * ratio, and the children sit at fixed layout rectangles in a fixed back-to-front order. Knobs are
 * bound to their parameters, and one look-and-feel reaches the panel and its children. The last
 * tests follow the update checker that every open panel shares: when the automatic check starts at
 * construction, and how the last editor to close releases it.
 */
#include "PanelFixture.h"

#include "editor/FrontPanelLayout.h"

using EditorAssembly = PanelFixture;

TEST_F (EditorAssembly, OpensAt1359By566WithThePanelScaledByWidth)
{
    EXPECT_EQ (editor->getWidth(), 1359);
    EXPECT_EQ (editor->getHeight(), 566);
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 1942, 809));

    const auto transform = panel.getTransform();
    // Both axes use the same factor, 1359 / 1942, about 0.6998, and there is no translation, so
    // the panel stays at the editor's top-left corner.
    EXPECT_FLOAT_EQ (transform.mat00, 1359.0f / 1942.0f);
    EXPECT_FLOAT_EQ (transform.mat11, 1359.0f / 1942.0f);
    EXPECT_FLOAT_EQ (transform.mat02, 0.0f);
    EXPECT_FLOAT_EQ (transform.mat12, 0.0f);
    // 809 design pixels times 0.6998 is about 566 on screen, so the height is only checked to
    // within one pixel.
    EXPECT_NEAR (panel.getBoundsInParent().toFloat().getHeight(), 566.0f, 1.0f);
}

TEST_F (EditorAssembly, ResizingOnlyChangesTheScaleTakenFromTheWidth)
{
    // 776 / 1942 = 0.39958805 at the minimum size and 1.0 at the design size; a height of 700 is
    // off the design ratio, since 1359 wide would pair with about 566.
    struct Case { int width, height; float scale; };
    const Case cases[] = {
        { 776, 323, 0.39958805f },
        { 1942, 809, 1.0f },
        { 1359, 700, 1359.0f / 1942.0f }, // forced off the ratio: the width alone counts
    };

    // Knob bounds are taken once, in design coordinates; every resize must leave them and the
    // panel's bounds untouched and change only the transform.
    const auto knobBounds = probe.gainKnob().getBounds();
    for (const auto& c : cases)
    {
        editor->setBounds (0, 0, c.width, c.height);
        EXPECT_FLOAT_EQ (panel.getTransform().mat00, c.scale) << c.width;
        EXPECT_FLOAT_EQ (panel.getTransform().mat11, c.scale) << c.width;
        EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 1942, 809));
        EXPECT_EQ (probe.gainKnob().getBounds(), knobBounds);
    }
}

TEST_F (EditorAssembly, ResizeLimitsKeepTheDesignAspectRatio)
{
    EXPECT_TRUE (editor->isResizable());
    auto* constrainer = editor->getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    EXPECT_EQ (constrainer->getMinimumWidth(), 776);
    EXPECT_EQ (constrainer->getMinimumHeight(), 323);
    EXPECT_EQ (constrainer->getMaximumWidth(), 1942);
    EXPECT_EQ (constrainer->getMaximumHeight(), 809);
    // 1942 / 809 = 2.400494..., the design panel's width over its height.
    EXPECT_DOUBLE_EQ (constrainer->getFixedAspectRatio(), 2.400494437577256);

    // What a user dragging the corner gets.
    struct Case { juce::Rectangle<int> asked; };
    for (const auto asked : { juce::Rectangle<int> (0, 0, 3000, 900), juce::Rectangle<int> (0, 0, 500, 500),
                              juce::Rectangle<int> (0, 0, 1200, 300) })
    {
        auto bounds = asked;
        // The last four flags are JUCE's isStretchingTop, Left, Bottom and Right, so false, false,
        // true, true acts like dragging the bottom-right corner; limits of 10000 are wide enough
        // that only the constrainer acts.
        constrainer->checkBounds (bounds, editor->getBounds(), { 0, 0, 10000, 10000 }, false, false, true, true);
        EXPECT_GE (bounds.getWidth(), 776);
        EXPECT_LE (bounds.getWidth(), 1942);
        // Each request, too wide, square or too flat, must come back inside the width limits with
        // the design ratio to within 0.01, which leaves room for rounding to whole pixels.
        EXPECT_NEAR ((double) bounds.getWidth() / bounds.getHeight(), 1942.0 / 809.0, 0.01) << asked.toString();
    }
}

TEST_F (EditorAssembly, ChildrenSitWhereTheLayoutPutsThemInTheirOrderFromBackToFront)
{
    using R = juce::Rectangle<int>;
    // The table's order is the panel's child order, with index 0 at the back: the seven knobs
    // first, then the windows, meter, ladder, switches and selectors, so later entries are painted
    // and hit-tested above earlier ones.
    const std::pair<juce::Component*, R> expected[] = {
        { probe.knobs()[0], R (1001, 211, 184, 184) },
        { probe.knobs()[1], R (1315, 211, 184, 184) },
        { probe.knobs()[2], R (202, 550, 104, 104) },
        { probe.knobs()[3], R (545, 550, 104, 104) },
        { probe.knobs()[4], R (894, 533, 122, 122) },
        { probe.knobs()[5], R (1250, 533, 122, 122) },
        { probe.knobs()[6], R (1617, 533, 122, 122) },
        { &probe.cellWindow(), R (60, 107, 314, 355) },
        { &probe.tubeWindow(), R (1579, 126, 171, 320) },
        { &probe.vuMeter(), R (368, 138, 550, 275) },
        { &probe.ledLadder(), R (1780, 144, 41, 262) },
        { &probe.modeSwitch(), R (468, 400, 350, 32) },
        { &probe.presetSelector(), R (716, 707, 510, 61) },
        { &probe.abSwitch(), R (378, 721, 88, 32) },
        { &probe.cellSelector(), R (150, 357, 134, 30) },
        { &probe.tubeSelector(), R (1622, 369, 85, 33) },
    };

    ASSERT_EQ (panel.getNumChildComponents(), (int) std::size (expected));
    for (int i = 0; i < (int) std::size (expected); ++i)
    {
        EXPECT_EQ (panel.getChildComponent (i), expected[i].first) << "child " << i;
        EXPECT_EQ (expected[i].first->getBounds(), expected[i].second) << "child " << i;
        EXPECT_TRUE (expected[i].first->isVisible()) << "child " << i;
    }

    // The windows let clicks through to the selectors and knobs they overlap.
    for (juce::Component* window : { (juce::Component*) &probe.cellWindow(), (juce::Component*) &probe.tubeWindow(),
                                     (juce::Component*) &probe.ledLadder() })
    {
        // Both flags start true, so the checks fail unless getInterceptsMouseClicks actually
        // writes false into each of them.
        bool self = true, children = true;
        window->getInterceptsMouseClicks (self, children);
        EXPECT_FALSE (self);
        EXPECT_FALSE (children);
    }

    // An About overlay lies in front of everything and covers the panel.
    panel.showAbout();
    ASSERT_NE (probe.aboutPanel(), nullptr);
    // The last child index is the front-most, so the overlay is painted over every other child and
    // gets clicks first; it fills the panel's local bounds, the whole design rectangle.
    EXPECT_EQ (panel.getChildComponent (panel.getNumChildComponents() - 1), probe.aboutPanel().get());
    EXPECT_EQ (probe.aboutPanel()->getBounds(), panel.getLocalBounds());
}

TEST_F (EditorAssembly, KnobsAreBoundToTheirParametersWithTheirSweeps)
{
    // ids and diameters run parallel to the probe's knob order; only the first two are large
    // knobs, which the loop checks with i < 2.
    const char* ids[] = { "peakReduction", "gain", "sidechainHpf", "emphasis", "mix", "target", "stereoMode" };
    const int diameters[] = { 160, 160, 80, 80, 98, 98, 98 };

    ASSERT_EQ (probe.knobs().size(), 7u);
    for (size_t i = 0; i < 7; ++i)
    {
        auto* knob = probe.knobs()[i];
        EXPECT_EQ ((int) knob->getProperties()["knobDiameter"], diameters[i]) << ids[i];
        EXPECT_EQ ((bool) knob->getProperties()["largeKnob"], i < 2) << ids[i];

        // Bound: the knob shows its parameter's value text.
        auto* parameter = processor.apvts.getParameter (ids[i]);
        ASSERT_NE (parameter, nullptr);
        // The knob's text for its own value must match the parameter's text for its current
        // normalised value, which holds only if the two are kept in sync.
        EXPECT_EQ (knob->getTextFromValue (knob->getValue()),
                   parameter->getText (parameter->getValue(), 0)) << ids[i];

        const auto rotary = knob->getRotaryParameters();
        // The stereo-mode knob sweeps from 5π/3 to 7π/3 radians, 120 degrees; every other knob
        // sweeps from 7π/6 to 17π/6, 300 degrees, and stopAtEnd keeps each one from wrapping past
        // its ends.
        if (knob == &probe.stereoModeKnob())
        {
            EXPECT_FLOAT_EQ (rotary.startAngleRadians, 5.235988f);
            EXPECT_FLOAT_EQ (rotary.endAngleRadians, 7.330383f);
        }
        else
        {
            EXPECT_FLOAT_EQ (rotary.startAngleRadians, 7.0f * juce::MathConstants<float>::pi / 6.0f) << ids[i];
            EXPECT_FLOAT_EQ (rotary.endAngleRadians, 17.0f * juce::MathConstants<float>::pi / 6.0f) << ids[i];
        }
        EXPECT_TRUE (rotary.stopAtEnd) << ids[i];
    }
}

TEST_F (EditorAssembly, LookAndFeelCarriesThePopupColoursAndReachesTheChildren)
{
    auto& lookAndFeel = probe.lookAndFeel();
    const std::pair<int, juce::uint32> colours[] = {
        { juce::PopupMenu::backgroundColourId, 0xff16120f },
        { juce::PopupMenu::textColourId, 0xffead6ab },
        { juce::PopupMenu::headerTextColourId, 0xffe2c27e },
        { juce::PopupMenu::highlightedBackgroundColourId, 0xff3d3220 },
        { juce::PopupMenu::highlightedTextColourId, 0xfffff0d0 },
    };
    for (const auto& [id, argb] : colours)
        EXPECT_EQ (lookAndFeel.findColour (id).getARGB(), argb) << std::hex << id;

    // The objects themselves are compared, not their colours: the panel and a knob must both use
    // the probe's look-and-feel. Because the panel is opaque, JUCE can skip painting whatever lies
    // behind it.
    EXPECT_EQ (&panel.getLookAndFeel(), &lookAndFeel);
    EXPECT_EQ (&probe.gainKnob().getLookAndFeel(), &lookAndFeel);
    EXPECT_TRUE (panel.isOpaque());
}

TEST_F (EditorAssembly, OpenPanelsShareOneCheckerThatOutlivesNoneOfThem)
{
    // A second processor and editor open a second panel; both panels and the fixture's checker
    // must point to one object.
    OrvantaAudioProcessor otherProcessor;
    auto otherEditor = std::make_unique<OrvantaAudioProcessorEditor> (otherProcessor);
    FrontPanelProbe other { FrontPanelProbe::panelOf (*otherEditor) };

    EXPECT_EQ (other.updateChecker().get(), checker.get());
    EXPECT_EQ (probe.updateChecker().get(), checker.get());

    // A processor outside any wrapper never checks by itself.
    EXPECT_FALSE (checker->isThreadRunning());
    EXPECT_TRUE (checker->pluginFormat.isEmpty());

    // Closing one editor must drop exactly its panel's share of the checker.
    otherEditor.reset();
    EXPECT_EQ (checker.use_count(), 2); // this fixture's and the remaining panel's
}

// The automatic check at construction, with the wrapper of a plug-in.
TEST (EditorAutomaticCheck, StartsOnlyWhenDueAndNamesTheWrapper)
{
    TemporaryHome home;
    const auto now = juce::Time::currentTimeMillis();

    // A lastCheckMs of 0 is long past. 86400000 ms is 24 hours, so a check one minute inside that
    // does not start and one a minute beyond it does. 3600000 ms ahead of now puts the last check
    // in the future, and autoCheck false never starts.
    struct Case { bool autoCheck; juce::int64 lastCheckMs; bool starts; };
    const Case cases[] = {
        { true, 0, true },
        { true, now - 86400000 + 60000, false }, // within 24 hours
        { true, now - 86400000 - 60000, true },
        { false, 0, false },
        { true, now + 3600000, false },          // a clock that went back
    };

    for (const auto& c : cases)
    {
        // The checker is taken from FrontPanel's holder before the editor exists, so the editor's
        // panel gets this same instance with autoCheck and lastCheckMs already set.
        auto checker = getSharedUpdateChecker (FrontPanel::getSharedCheckerHolder(), PanelFixture::unreachableSite,
                                               makeSettingsOptions());
        checker->autoCheck = c.autoCheck;
        checker->lastCheckMs = c.lastCheckMs;

        // setTypeOfNextNewPlugin applies to the next processor constructed, so it is set just
        // around this one and reset to Undefined at once, leaving later processors unwrapped.
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_VST3);
        OrvantaAudioProcessor processor;
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        {
            OrvantaAudioProcessorEditor editor (processor);
            // status and pluginFormat are read under the checker's stateLock because the check
            // thread may be writing them.
            const juce::ScopedLock lock (checker->stateLock);
            EXPECT_EQ (checker->pluginFormat, "VST3");
            // "checking" at once; "failed" when the refused request already ended.
            EXPECT_EQ (checker->status != UpdateStatus::idle, c.starts) << c.autoCheck << " " << c.lastCheckMs;
        }

        // Each case stops the check thread, waiting up to 4000 ms, before the next case takes the
        // holder again.
        checker->stopThread (4000);
    }
}

TEST (EditorTeardown, TheLastEditorTakesTheCheckerWithItEvenWithTheAboutOverlayOpen)
{
    TemporaryHome home;
    OrvantaAudioProcessor processor;
    auto editor = std::make_unique<OrvantaAudioProcessorEditor> (processor);
    FrontPanelProbe probe { FrontPanelProbe::panelOf (*editor) };

    probe.panel.showAbout();
    ASSERT_NE (probe.aboutPanel(), nullptr);
    // The weak pointer watches the checker without owning it. A use_count of 1 means that, once
    // updateChecker()'s temporary is gone, the panel holds the only share.
    std::weak_ptr<UpdateChecker> watch = probe.updateChecker();
    EXPECT_EQ (watch.use_count(), 1);

    editor.reset(); // the overlay unregisters from a checker that is still alive
    EXPECT_TRUE (watch.expired());
    // The holder keeps only a weak reference, so it expires together with the last panel.
    EXPECT_TRUE (FrontPanel::getSharedCheckerHolder().checker.expired());
}
