// Renders the whole editor, as its window would show it, after each tick of a
// fixed sequence (idle, a recorded signal in each meter mode, the AUTO lamp,
// silence again) at three editor widths, and writes the frames as PNG files.
// Given the folder of another build's frames, compares them pixel for pixel.
//
//   orvanta_panel_frames <output folder> [--compare <reference folder>]
//
// The sequence uses the panel only through what any caller can reach (its
// timer callback, the processor's meter cells and parameters), so an older
// build renders the very same states.

#include "PanelSignal.h"

#include "editor/TubeWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <memory>

using namespace panel_signal;

namespace
{
    // Looks only at the editor's direct children and returns the first one that is also a
    // juce::Timer, or null. main drives that timer's callback by hand, so ticks follow the
    // sequence and not the clock.
    juce::Timer* findPanelTimer (juce::Component& editor)
    {
        for (auto* child : editor.getChildren())
            if (auto* timer = dynamic_cast<juce::Timer*> (child))
                return timer;
        return nullptr;
    }

    // Searches depth-first, starting with the component itself and then every descendant, and
    // returns the first TubeWindow found or null.
    TubeWindow* findTubeWindow (juce::Component& component)
    {
        if (auto* tube = dynamic_cast<TubeWindow*> (&component))
            return tube;
        for (auto* child : component.getChildren())
            if (auto* tube = findTubeWindow (*child))
                return tube;
        return nullptr;
    }

    // Takes a plain value, such as a meter mode index or a target, and maps it into the 0 to 1
    // range with convertTo0to1, as setValueNotifyingHost expects.
    void setParameter (OrvantaAudioProcessor& processor, const char* id, float value)
    {
        auto* parameter = processor.apvts.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    // One stretch of the replay: ticks is its length, playing says whether recorded blocks are
    // fed, meterMode and target are set when it starts, and a frame is saved on the last tick of
    // every frameEvery ticks.
    struct Step
    {
        int ticks;
        bool playing;
        int meterMode;
        float target;
        int frameEvery;
    };

    // That is 342 ticks per width. The frames per width are 12/3 + 150/5 + 45/5 + 45/5 + 90/6 = 4
    // + 30 + 9 + 9 + 15 = 67, so 201 over the three widths.
    const Step sequence[] = {
        { 12, false, 0, 0.0f, 3 },   // idle: the tube's flicker alone
        { 150, true, 0, 0.0f, 5 },   // gain reduction
        { 45, true, 1, 0.0f, 5 },    // output +4
        { 45, true, 2, 6.0f, 5 },    // output +10 with the rider on
        { 90, false, 2, 0.0f, 6 },   // silence: everything falls back
    };

    // Returns -1 when the reference cannot be loaded. When the sizes differ, it returns the new
    // frame's pixel count, counting every pixel as differing. Otherwise it counts pixels whose
    // colours are not exactly equal, with no tolerance.
    int compareFrames (const juce::File& frame, const juce::File& reference)
    {
        const auto a = juce::ImageFileFormat::loadFrom (frame);
        const auto b = juce::ImageFileFormat::loadFrom (reference);
        if (! b.isValid())
            return -1;
        if (a.getBounds() != b.getBounds())
            return a.getWidth() * a.getHeight();

        int differing = 0;
        const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                differing += da.getPixelColour (x, y) != db.getPixelColour (x, y) ? 1 : 0;
        return differing;
    }
}

int main (int argc, char* argv[])
{
    if (argc < 2)
    {
        std::fprintf (stderr, "usage: orvanta_panel_frames <output folder> [--compare <reference folder>]\n");
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI gui;
    // Relative paths resolve against the working directory. createDirectory leaves an existing
    // folder as it is.
    const juce::File output (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    output.createDirectory();
    // --compare counts only as the second argument and only with a folder after it; otherwise
    // reference stays a default File and nothing is compared.
    const auto comparing = argc >= 4 && juce::String (argv[2]) == "--compare";
    const juce::File reference = comparing ? juce::File::getCurrentWorkingDirectory().getChildFile (argv[3]) : juce::File();

    // The signal is recorded once, on a processor destroyed at the end of this scope, so every
    // width replays the same (int) (14 * 48000 / 512) = 1312 blocks.
    std::vector<BlockMeters> meters;
    {
        OrvantaAudioProcessor recorder;
        meters = recordMeters (recorder, 14.0);
    }

    int frames = 0, framesDiffering = 0;

    for (const int width : { 1359, 776, 1942 })
    {
        // Each width gets a fresh processor and editor, so no meter or glow state carries over
        // from the previous width.
        OrvantaAudioProcessor processor;
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.maxBlockSeen = blockSize;

        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        // The height keeps the 1942:809 proportion: 1359 gives 566 and 776 gives 323.
        editor->setSize (width, juce::roundToInt (width * 809.0 / 1942.0));
        auto* timer = findPanelTimer (*editor);
        auto* tube = findTubeWindow (*editor);
        // If either part is missing, main exits with 1 before writing any frame for this width.
        if (timer == nullptr || tube == nullptr)
            return 1;
        // With the real timer stopped, timerCallback runs only from the loop below. A fixed seed
        // makes the tube's flicker repeat exactly from run to run.
        timer->stopTimer();
        tube->random.setSeed (20260101);

        size_t block = 0;
        double blocksDue = 0.0;
        int tick = 0;

        for (const auto& step : sequence)
        {
            setParameter (processor, "meterMode", (float) step.meterMode);
            setParameter (processor, "target", step.target);

            for (int i = 0; i < step.ticks; ++i, ++tick)
            {
                // Each tick stands for 33 ms, which is 0.033 * 48000 / 512 = 3.09375 blocks.
                // blocksDue keeps the fraction, so 3 or 4 blocks are fed per tick. block also
                // advances through silent steps and wraps modulo the recording's length.
                blocksDue += 0.033 * sampleRate / blockSize;
                for (; (double) block < blocksDue; ++block)
                    if (step.playing)
                        feed (processor, meters[block % meters.size()]);

                // The callback runs after feeding, so the panel reads this tick's cells.
                timer->timerCallback();

                // A frame is saved only on the last tick of each group of frameEvery ticks; with
                // frameEvery 3 that is i = 2, 5, 8 and 11.
                if (i % step.frameEvery != step.frameEvery - 1)
                    continue;

                // tick runs on across steps, so names stay unique, for example "w776-tick005.png";
                // the last tick is 341, so three digits are enough.
                const auto name = "w" + juce::String (width) + "-tick" + juce::String (tick).paddedLeft ('0', 3) + ".png";
                const auto file = output.getChildFile (name);
                const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
                // FileOutputStream appends to an existing file, so the old one is deleted first.
                // The inner scope closes the stream before compareFrames reads the PNG back.
                file.deleteFile();
                {
                    juce::FileOutputStream out (file);
                    juce::PNGImageFormat().writeImageToStream (image, out);
                }
                ++frames;

                if (comparing)
                {
                    const auto differing = compareFrames (file, reference.getChildFile (name));
                    if (differing != 0)
                    {
                        ++framesDiffering;
                        std::printf ("%s: %s\n", name.toRawUTF8(),
                                     differing < 0 ? "no reference frame" : (juce::String (differing) + " pixels differ").toRawUTF8());
                    }
                }
            }
        }
    }

    std::printf ("%d frames written to %s", frames, output.getFullPathName().toRawUTF8());
    if (comparing)
        std::printf ("; %d of them differ from %s", framesDiffering, reference.getFullPathName().toRawUTF8());
    std::printf ("\n");
    // Exits with 1 if any frame differs from or lacks a reference frame; without --compare it
    // exits with 0.
    return framesDiffering == 0 ? 0 : 1;
}
