// The editor's own cost: the real editor in a desktop window, its panel timer
// and the window's repaints driven by the framework's message loop, measured as
// CPU time of the whole process over a fixed number of panel ticks.
//
//   orvanta_panel_bench [--ticks N] [--states idle,playing] [--width W] [--repeats N]
//
// idle:    no audio reaches the processor (the meter cells stay empty).
// playing: a feeder thread hands the meter cells what the real processor made of
//          a music-like signal, block by block at the pace of 512 samples at 48 kHz.
// stopped: the panel's timer is stopped: what the window costs the framework
//          alone (its display-rate repaint timer, the message loop), for reference.
// Under X (Xvfb in a headless run: xvfb-run -a -s "-screen 0 1920x1080x24").
// With --repeats the lowest of N runs is printed: on a shared machine it is the
// one least disturbed by other load.

#include "PanelSignal.h"
#include "ProcessCpu.h"

#include "engine/MeterCell.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xlib.h>
#include <sys/resource.h>
#include <time.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace juce
{
    // The framework's own dispatch step (juce_events); the modal loop that
    // would normally wrap it is compiled out of the plug-in.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

using namespace panel_signal;
using namespace process_cpu;

namespace
{
    constexpr double tickMs = 33.0;

    double threadCpuSeconds()
    {
        timespec ts {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &ts);
        return (double) ts.tv_sec + 1.0e-9 * (double) ts.tv_nsec;
    }

    // Stands in for the audio thread: accumulates one recorded block into the
    // meter cells every block period, as processBlock would.
    class MeterFeeder : public juce::Thread
    {
    public:
        MeterFeeder (OrvantaAudioProcessor& p, const std::vector<BlockMeters>& m)
            : juce::Thread ("meter feeder"), processor (p), meters (m) {}

        ~MeterFeeder() override { stopThread (1000); }

        void run() override
        {
            const auto periodMs = 1000.0 * blockSize / sampleRate;
            const auto start = juce::Time::getMillisecondCounterHiRes();

            for (size_t i = 0; ! threadShouldExit(); ++i)
            {
                panel_signal::feed (processor, meters[i % meters.size()]);

                const auto due = start + (double) (i + 1) * periodMs;
                const auto wait = due - juce::Time::getMillisecondCounterHiRes();
                if (wait > 0.0)
                    juce::Thread::sleep ((int) std::ceil (wait));
            }
        }

    private:
        OrvantaAudioProcessor& processor;
        const std::vector<BlockMeters>& meters;
    };

    // Delivers messages (timer ticks, repaints, window events) for a while; waits
    // for them in the framework's own poll rather than spinning.
    void runMessagesFor (double milliseconds)
    {
        const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;
        while (juce::Time::getMillisecondCounterHiRes() < end)
            juce::dispatchNextMessageOnSystemQueue (false);
    }

    struct Figures
    {
        double processPercent, messageThreadPercent;
    };

    Figures measure (int ticks)
    {
        const auto wall0 = juce::Time::getMillisecondCounterHiRes();
        const auto cpu0 = processCpuSeconds();
        const auto thread0 = threadCpuSeconds();

        runMessagesFor (ticks * tickMs);

        const auto wallSeconds = (juce::Time::getMillisecondCounterHiRes() - wall0) / 1000.0;
        return { 100.0 * (processCpuSeconds() - cpu0) / wallSeconds,
                 100.0 * (threadCpuSeconds() - thread0) / wallSeconds };
    }

    Figures run (const juce::String& state, int ticks, int width, const std::vector<BlockMeters>& meters)
    {
        OrvantaAudioProcessor processor;
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.maxBlockSeen = blockSize;

        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        editor->setSize (width, juce::roundToInt (width * 809.0 / 1942.0));
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible (true);

        if (state == "stopped")
            for (auto* child : editor->getChildren())
                if (auto* panelTimer = dynamic_cast<juce::Timer*> (child))
                    panelTimer->stopTimer();

        std::unique_ptr<MeterFeeder> feeder;
        if (state == "playing")
        {
            feeder = std::make_unique<MeterFeeder> (processor, meters);
            feeder->startThread (juce::Thread::Priority::high);
        }

        // Let the window appear and the first ticks settle before measuring.
        runMessagesFor (1500.0);
        const auto figures = measure (ticks);

        feeder.reset();
        editor->removeFromDesktop();
        editor.reset();
        return figures;
    }

    juce::String argumentAfter (const juce::StringArray& args, const char* name, const char* fallback)
    {
        const auto index = args.indexOf (name);
        return index >= 0 && index + 1 < args.size() ? args[index + 1] : juce::String (fallback);
    }
}

int main (int argc, char* argv[])
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);

    const auto ticks = argumentAfter (args, "--ticks", "600").getIntValue();
    const auto width = argumentAfter (args, "--width", "1359").getIntValue();
    const auto repeats = juce::jmax (1, argumentAfter (args, "--repeats", "1").getIntValue());
    const auto states = juce::StringArray::fromTokens (argumentAfter (args, "--states", "idle,playing"), ",", {});

    XSetErrorHandler (ignoreXError);
    juce::ScopedJuceInitialiser_GUI gui;

    std::vector<BlockMeters> meters;
    {
        OrvantaAudioProcessor recorder;
        meters = recordMeters (recorder, 14.0);
    }

    std::printf ("editor %d px wide, %d ticks of %.0f ms per run, lowest of %d\n", width, ticks, tickMs, repeats);
    std::printf ("%-8s %16s %16s\n", "state", "process % core", "message thread %");

    for (const auto& state : states)
    {
        Figures best { 1.0e9, 1.0e9 };
        for (int r = 0; r < repeats; ++r)
        {
            const auto f = run (state, ticks, width, meters);
            if (f.processPercent < best.processPercent)
                best = f;
        }
        std::printf ("%-8s %16.2f %16.2f\n", state.toRawUTF8(), best.processPercent, best.messageThreadPercent);
        std::fflush (stdout);
    }

    return 0;
}
