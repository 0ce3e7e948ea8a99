#include "PanelFixture.h"

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

// The panel repaints only what its timer changed: the needle's strips, the LEDs
// whose light changed, the parts of a glow window whose picture changed. Here
// every pixel that differs between whole-editor renders before and after a tick
// must lie inside the areas that tick asked to have repainted.
namespace
{
    // Collects the areas, in editor coordinates, that the editor and its
    // children ask to have repainted.
    class RepaintRecorder
    {
    public:
        explicit RepaintRecorder (juce::Component& componentToWatch) : component (componentToWatch)
        {
            component.setVisible (true);
            component.setCachedComponentImage (new Probe (areas, component));
        }

        ~RepaintRecorder() { component.setCachedComponentImage (nullptr); }

        juce::RectangleList<int> take() { return std::exchange (areas, {}); }

    private:
        struct Probe : public juce::CachedComponentImage
        {
            Probe (juce::RectangleList<int>& a, juce::Component& c) : areas (a), owner (c) {}
            void paint (juce::Graphics&) override {}
            bool invalidateAll() override { areas.add (owner.getLocalBounds()); return false; }
            bool invalidate (const juce::Rectangle<int>& area) override { areas.add (area); return false; }
            void releaseResources() override {}
            juce::RectangleList<int>& areas;
            juce::Component& owner;
        };

        juce::Component& component;
        juce::RectangleList<int> areas;
    };

    // The pixels that differ between two renders of the same size.
    juce::RectangleList<int> differingPixels (const juce::Image& a, const juce::Image& b)
    {
        juce::RectangleList<int> pixels;
        const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);
        const auto rowBytes = (size_t) (a.getWidth() * da.pixelStride);

        for (int y = 0; y < a.getHeight(); ++y)
        {
            if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), rowBytes) == 0)
                continue;

            for (int x = 0; x < a.getWidth(); ++x)
                if (da.getPixelColour (x, y) != db.getPixelColour (x, y))
                    pixels.addWithoutMerging ({ x, y, 1, 1 });
        }

        return pixels;
    }

    // Meter cells for one tick of a made-up signal: a swell with a beat, and
    // now and then a full-scale peak.
    void fillMeters (OrvantaAudioProcessor& processor, int tick)
    {
        const auto swell = 0.5f + 0.5f * std::sin ((float) tick * 0.09f);
        const auto beat = std::exp (-0.6f * (float) (tick % 8));
        processor.outPeak = tick % 37 == 0 ? 1.0f : 0.02f + 0.6f * swell * beat;
        processor.outRms = 0.01f + 0.25f * swell * beat;
        processor.grDb = -12.0f * swell * beat;
        processor.cellLight = 1.5f * swell * beat;
    }
}

class PanelRepaints : public PanelFixture
{
protected:
    juce::Image render() { return editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f); }

    void setMeterMode (int index)
    {
        auto* parameter = processor.apvts.getParameter ("meterMode");
        parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) index));
    }

    // Runs the ticks and checks each one's picture change against its repaints;
    // returns the number of ticks that asked for no repaint at all.
    int runAndCheck (int ticks, bool playing, int& tickNumber)
    {
        int quietTicks = 0;
        auto before = render();

        for (int i = 0; i < ticks; ++i, ++tickNumber)
        {
            if (playing)
                fillMeters (processor, tickNumber);

            recorder.take();
            tick();
            const auto requested = recorder.take();
            const auto after = render();

            for (const auto& pixel : differingPixels (before, after))
                if (! requested.containsRectangle (pixel))
                {
                    ADD_FAILURE() << "tick " << tickNumber << " at " << editor->getWidth() << " px: pixel "
                                  << pixel.getPosition().toString() << " changed outside the repaint";
                    return quietTicks;
                }

            quietTicks += requested.isEmpty() ? 1 : 0;
            before = after;
        }

        return quietTicks;
    }

    RepaintRecorder recorder { *editor };
};

TEST_F (PanelRepaints, EveryChangedPixelIsInsideTheRepaintOfItsTick)
{
    for (const int width : { 1359, 776 })
    {
        SCOPED_TRACE (width);
        editor->setSize (width, juce::roundToInt ((float) width * 809.0f / 1942.0f));
        probe.tubeWindow().random.setSeed (42);
        int tickNumber = 0;

        runAndCheck (6, false, tickNumber);
        runAndCheck (60, true, tickNumber);
        setMeterMode (1);
        runAndCheck (15, true, tickNumber);
        setMeterMode (2);
        runAndCheck (40, false, tickNumber);
        setMeterMode (0);
        runAndCheck (5, false, tickNumber);
    }
}

TEST_F (PanelRepaints, SilenceSettlesIntoQuietTicksAndTheTubeKeepsFlickering)
{
    // Let everything fall back after a burst of signal.
    probe.tubeWindow().random.setSeed (7);
    int tickNumber = 0;
    for (int i = 0; i < 10; ++i)
    {
        fillMeters (processor, i);
        tick();
    }
    tick (400);

    // Idle, only the tube's flicker repaints, and only when it changes the picture.
    recorder.take();
    int quiet = 0, tubeRepaints = 0;
    for (int i = 0; i < 60; ++i)
    {
        tick();
        const auto requested = recorder.take();
        quiet += requested.isEmpty() ? 1 : 0;
        const auto tubeArea = editor->getLocalArea (&probe.tubeWindow(), probe.tubeWindow().getLocalBounds());
        for (const auto& area : requested)
            EXPECT_TRUE (tubeArea.expanded (2).contains (area)) << area.toString();
        tubeRepaints += requested.isEmpty() ? 0 : 1;
    }
    EXPECT_GT (quiet, 0);
    EXPECT_GT (tubeRepaints, 20); // the flicker stays

    // And what the flicker changes lies within those repaints.
    runAndCheck (30, false, tickNumber);
}

TEST_F (PanelRepaints, KeptWindowPicturesAreThePicturesDrawnAfresh)
{
    // The glow windows paint the panel's picture beneath themselves and copy the
    // pictures that come back from device pixels they kept. Drawn afresh, with
    // the panel painting beneath them as under any other child, every render
    // must be the same, pixel for pixel, whatever sizes the editor had before.
    // The scale follows the width alone, so a host that sets another height
    // cuts the panel short, or leaves a strip below it, at the same scale.
    struct Size
    {
        int width, height;
    };
    const std::vector<std::vector<Size>> sequences {
        { { 1359, 566 }, { 776, 323 } },                 // the panel's own proportions
        { { 1359, 566 }, { 1359, 250 }, { 1359, 566 } }, // cut short at the same width, and back
        { { 1359, 250 }, { 1359, 566 }, { 1359, 250 } }, // cut short first
        { { 776, 323 }, { 776, 600 }, { 776, 323 } },    // a strip below the panel, and back
    };

    auto& cell = probe.cellWindow();
    auto& tube = probe.tubeWindow();
    const auto renderAfresh = [this] { return probe.withGlowWindowsPlain ([this] { return render(); }); };

    for (size_t sequence = 0; sequence < sequences.size(); ++sequence)
    {
        // Each sequence starts with nothing kept.
        for (auto* window : std::initializer_list<GlowWindow*> { &cell, &tube })
            window->setBackdrop (window->getBackdrop());
        tube.random.setSeed (11);
        int tickNumber = 0;

        for (const auto size : sequences[sequence])
        {
            editor->setSize (size.width, size.height);
            for (int i = 0; i < 60; ++i, ++tickNumber)
            {
                if (i < 25)
                    fillMeters (processor, tickNumber);
                tick();

                const auto shown = render();
                const auto differing = differingPixels (shown, renderAfresh());
                if (! differing.isEmpty())
                {
                    const auto first = differing.getRectangle (0).getPosition();
                    ADD_FAILURE() << "sequence " << sequence << ", " << size.width << " x " << size.height << ", tick "
                                  << tickNumber << ": " << differing.getNumRectangles()
                                  << " pixels differ, the first at " << first.toString() << ", shown "
                                  << shown.getPixelAt (first.x, first.y).toDisplayString (true);
                    return;
                }
            }
        }

        EXPECT_GT (cell.numKeptPictures(), 0) << "sequence " << sequence;
        EXPECT_GT (tube.numKeptPictures(), 0) << "sequence " << sequence;
    }
}
