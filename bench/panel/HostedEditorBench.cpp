// The plug-in as a host runs it: Orvanta.vst3 loaded through the framework's
// VST3 hosting, audio processed on a thread at the pace of real time (48 kHz,
// 512-sample blocks) and the editor shown in a window. Prints the CPU share of
// the whole process over a fixed time for:
//
//   closed   audio playing, no editor: the engine alone, for reference
//   plain    no audio, a plain editor of the host's own in the editor's place:
//            the same size, no timer; what the host and the framework's window
//            cost before the plug-in draws anything
//   idle     editor open, no audio: minus "plain", the panel's own idle share
//   playing  editor open while audio plays: minus "closed", the editor's share
//
//   orvanta_hosted_editor_bench [--seconds N] [--repeats N] [--states closed,plain,idle,playing]
//                               [--bundle path/to/Orvanta.vst3]
// With --repeats the lowest of N runs is kept: on a shared machine it is the one
// least disturbed by other load. Under X (xvfb-run -a -s "-screen 0 1920x1080x24"
// in a headless run).

#include "ProcessCpu.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace juce
{
    // The framework's own dispatch step; its modal loop (runDispatchLoopUntil)
    // polls every millisecond, which would cost more than what is measured.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

using namespace process_cpu;

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;

    // Plays a plucked 110 Hz tone with its fifth under a slow swell, block by
    // block at the pace of real time, as a host's audio thread would.
    class Player : public juce::Thread
    {
    public:
        explicit Player (juce::AudioPluginInstance& p) : juce::Thread ("player"), plugin (p) {}
        ~Player() override { stopThread (2000); }

        void run() override
        {
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;
            const auto twoPi = juce::MathConstants<double>::twoPi;
            const auto periodMs = 1000.0 * blockSize / sampleRate;
            const auto start = juce::Time::getMillisecondCounterHiRes();
            long long n = 0;

            for (int b = 0; ! threadShouldExit(); ++b)
            {
                for (int i = 0; i < blockSize; ++i, ++n)
                {
                    const double t = (double) n / sampleRate;
                    const double swell = juce::Decibels::decibelsToGain (-16.5 + 13.5 * std::sin (twoPi * t / 7.0));
                    const double x = swell * std::exp (-std::fmod (t, 0.5) * 5.0)
                                     * (std::sin (twoPi * 110.0 * t) + 0.5 * std::sin (twoPi * 165.0 * t)) / 1.5;
                    buffer.setSample (0, i, (float) x);
                    buffer.setSample (1, i, (float) (0.9 * x));
                }

                plugin.processBlock (buffer, midi);

                const auto wait = start + (b + 1) * periodMs - juce::Time::getMillisecondCounterHiRes();
                if (wait > 0.0)
                    juce::Thread::sleep ((int) std::ceil (wait));
            }
        }

    private:
        juce::AudioPluginInstance& plugin;
    };

    juce::String bundle = ORVANTA_VST3_BUNDLE;

    std::unique_ptr<juce::AudioPluginInstance> load()
    {
        juce::VST3PluginFormat format;
        juce::OwnedArray<juce::PluginDescription> found;
        format.findAllTypesForFile (found, bundle);
        if (found.size() != 1)
            return {};
        juce::AudioPluginFormatManager manager;
        manager.addFormat (new juce::VST3PluginFormat());
        juce::String error;
        return manager.createPluginInstance (*found[0], sampleRate, blockSize, error);
    }

    // Paints the window once and never again: the baseline for the panel.
    class PlainEditor : public juce::AudioProcessorEditor
    {
    public:
        PlainEditor (juce::AudioProcessor& p, juce::Rectangle<int> size) : juce::AudioProcessorEditor (p)
        {
            setOpaque (true);
            setSize (size.getWidth(), size.getHeight());
        }

        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
    };

    // The size the plug-in's editor opens at.
    juce::Rectangle<int> pluginEditorSize (juce::AudioPluginInstance& plugin)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
        const auto size = editor != nullptr ? editor->getLocalBounds() : juce::Rectangle<int>();
        if (editor != nullptr)
            plugin.editorBeingDeleted (editor.get());
        return size;
    }

    void runMessagesFor (double milliseconds)
    {
        const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;
        while (juce::Time::getMillisecondCounterHiRes() < end)
            juce::dispatchNextMessageOnSystemQueue (false);
    }

    double measure (const juce::String& state, double seconds)
    {
        auto plugin = load();
        if (plugin == nullptr)
        {
            std::fprintf (stderr, "cannot load %s\n", bundle.toRawUTF8());
            std::exit (1);
        }

        plugin->prepareToPlay (sampleRate, blockSize);
        std::unique_ptr<Player> player;
        if (state == "closed" || state == "playing")
        {
            player = std::make_unique<Player> (*plugin);
            player->startThread (juce::Thread::Priority::highest);
        }

        std::unique_ptr<juce::AudioProcessorEditor> editor;
        if (state == "plain")
        {
            editor = std::make_unique<PlainEditor> (*plugin, pluginEditorSize (*plugin));
            editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
            editor->setVisible (true);
        }
        else if (state != "closed")
        {
            editor.reset (plugin->createEditorIfNeeded());
            editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
            editor->setVisible (true);
        }

        runMessagesFor (1500.0);
        const auto wall0 = juce::Time::getMillisecondCounterHiRes();
        const auto cpu0 = processCpuSeconds();
        runMessagesFor (seconds * 1000.0);
        const auto percent = 100.0 * (processCpuSeconds() - cpu0) / ((juce::Time::getMillisecondCounterHiRes() - wall0) / 1000.0);

        if (editor != nullptr)
        {
            if (state != "plain")
                plugin->editorBeingDeleted (editor.get());
            editor.reset();
        }
        player.reset();
        plugin->releaseResources();
        return percent;
    }
}

int main (int argc, char* argv[])
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);
    const auto at = [&] (const char* name, const char* fallback)
    {
        const auto index = args.indexOf (name);
        return index >= 0 && index + 1 < args.size() ? args[index + 1] : juce::String (fallback);
    };
    const auto seconds = at ("--seconds", "20").getDoubleValue();
    const auto repeats = juce::jmax (1, at ("--repeats", "1").getIntValue());
    const auto states = juce::StringArray::fromTokens (at ("--states", "closed,plain,idle,playing"), ",", {});
    bundle = juce::File::getCurrentWorkingDirectory().getChildFile (at ("--bundle", ORVANTA_VST3_BUNDLE)).getFullPathName();

    XSetErrorHandler (ignoreXError);
    juce::ScopedJuceInitialiser_GUI gui;

    std::printf ("Orvanta.vst3 in a host, %.0f s per state, lowest of %d\n%-8s %16s\n", seconds, repeats, "state", "process % core");
    // The states take turns, so that a spell of load on the machine falls on all of them.
    std::map<juce::String, double> figures;
    for (int r = 0; r < repeats; ++r)
        for (const auto& state : states)
        {
            const auto percent = measure (state, seconds);
            figures[state] = figures.count (state) != 0 ? std::min (figures[state], percent) : percent;
        }

    for (const auto& state : states)
        std::printf ("%-8s %16.2f\n", state.toRawUTF8(), figures[state]);

    if (figures.count ("plain") != 0 && figures.count ("idle") != 0)
        std::printf ("the panel's own idle share (idle - plain): %.2f %% of a core\n", figures["idle"] - figures["plain"]);
    return 0;
}
