// Processes 60 s of audio through OrvantaAudioProcessor::processBlock for each
// rate, block size, stereo mode and signal, and prints the real-time factor
// (seconds of audio per second of CPU), the share of one core one instance
// takes, and the heap one instance holds.
//
//   orvanta_engine_bench [--seconds N] [--rates 48000,...] [--blocks 64,...] [--modes 0,1,2,3]
//                        [--signals noise,music] [--repeats N]
//
// Modes 0, 1 and 2 are Link, Dual and M/S in stereo; 3 is a mono bus (left only).
// With --repeats the best of N runs is printed: on a shared machine the fastest
// run is the one least disturbed by other load.

#include "engine/OrvantaAudioProcessor.h"
#include "engine/TubeCurve.h"

#include <juce_events/juce_events.h>

#if defined (__linux__)
 #include <malloc.h>
 #include <sys/resource.h>
 #include <time.h>
#elif defined (_WIN32)
 #include <windows.h>
#endif

#include <cmath>
#include <cstdio>
#include <ctime>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
    double threadCpuSeconds()
    {
       #if defined (__linux__)
        timespec ts {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &ts);
        return (double) ts.tv_sec + 1.0e-9 * (double) ts.tv_nsec;
       #elif defined (_WIN32)
        FILETIME created, exited, kernel, user;
        GetThreadTimes (GetCurrentThread(), &created, &exited, &kernel, &user);
        const auto ticks = (((unsigned long long) user.dwHighDateTime) << 32) | user.dwLowDateTime;
        return 1.0e-7 * (double) ticks;
       #else
        return (double) std::clock() / CLOCKS_PER_SEC;
       #endif
    }

    // Heap bytes in use; 0 where the C library cannot tell.
    size_t heapInUse()
    {
       #if defined (__linux__)
        const auto info = mallinfo2();
        return info.uordblks + info.hblkhd; // small blocks and mapped large ones
       #else
        return 0;
       #endif
    }

    struct Signal
    {
        const char* name;
        std::vector<float> left, right;
    };

    // Independent pink-ish noise on both channels at -14 dBFS RMS.
    Signal makeNoise (double rate, double seconds)
    {
        const auto n = (size_t) (rate * seconds);
        Signal s { "noise", std::vector<float> (n), std::vector<float> (n) };
        juce::Random random (1);
        for (auto* channel : { &s.left, &s.right })
        {
            double b0 = 0, b1 = 0, b2 = 0;
            for (auto& x : *channel)
            {
                const double white = random.nextDouble() * 2.0 - 1.0;
                b0 = 0.99765 * b0 + white * 0.0990460;
                b1 = 0.96300 * b1 + white * 0.2965164;
                b2 = 0.57000 * b2 + white * 1.0526913;
                x = (float) (0.08 * (b0 + b1 + b2 + white * 0.1848));
            }
        }
        return s;
    }

    // Bass line, chords and a kick-like thump with a phrase-level dynamic swell.
    Signal makeMusic (double rate, double seconds)
    {
        const auto n = (size_t) (rate * seconds);
        Signal s { "music", std::vector<float> (n), std::vector<float> (n) };
        const double twoPi = 2.0 * juce::MathConstants<double>::pi;
        const double chords[4][3] = { { 220, 277.18, 329.63 }, { 196, 246.94, 293.66 },
                                      { 174.61, 220, 261.63 }, { 196, 246.94, 311.13 } };
        juce::Random random (2);
        for (size_t i = 0; i < n; ++i)
        {
            const double t = (double) i / rate;
            const int bar = (int) (t / 2.0) % 4;
            const double beat = std::fmod (t, 0.5);
            const double swell = 0.55 + 0.45 * std::sin (twoPi * t / 16.0);
            const double kick = std::exp (-beat * 18.0) * std::sin (twoPi * (50.0 + 80.0 * std::exp (-beat * 30.0)) * beat);
            const double bass = 0.3 * std::sin (twoPi * chords[bar][0] * 0.25 * t);
            double pad = 0.0;
            for (double hz : chords[bar])
                pad += 0.12 * std::sin (twoPi * hz * t) + 0.04 * std::sin (twoPi * hz * 2.0 * t);
            const double hat = (std::fmod (t, 0.25) < 0.02 ? 0.05 : 0.0) * (random.nextDouble() * 2.0 - 1.0);
            s.left[i] = (float) (swell * (0.6 * kick + bass + pad + hat));
            s.right[i] = (float) (swell * (0.6 * kick + bass + 0.8 * pad - hat));
        }
        return s;
    }

    struct Result { double realTime; size_t heap; };

    constexpr int monoMode = 3;

    Result run (const Signal& signal, double rate, int blockSize, int stereoMode, size_t silenceFrom = SIZE_MAX,
                double* silenceRealTime = nullptr)
    {
        const size_t before = heapInUse();
        auto processor = std::make_unique<OrvantaAudioProcessor>();
        const bool mono = stereoMode == monoMode;
        if (mono)
        {
            juce::AudioProcessor::BusesLayout layout;
            layout.inputBuses.add (juce::AudioChannelSet::mono());
            layout.outputBuses.add (juce::AudioChannelSet::mono());
            processor->setBusesLayout (layout);
        }
        else
        {
            auto* stereo = processor->apvts.getParameter ("stereoMode");
            stereo->setValueNotifyingHost (stereo->convertTo0to1 ((float) stereoMode));
        }
        processor->prepareToPlay (rate, blockSize);

        juce::AudioBuffer<float> buffer (mono ? 1 : 2, blockSize);
        juce::MidiBuffer midi;
        const size_t total = signal.left.size() / (size_t) blockSize * (size_t) blockSize;
        const size_t loudEnd = std::min (total, silenceFrom / (size_t) blockSize * (size_t) blockSize);
        size_t heap = 0;

        // The clock is read only at the ends of each part: reading a thread's CPU
        // time is a system call, which would otherwise weigh on small blocks.
        // Copying the input into the host buffer is counted too; it is tiny.
        const double t0 = threadCpuSeconds();
        for (size_t start = 0; start < loudEnd; start += (size_t) blockSize)
        {
            buffer.copyFrom (0, 0, signal.left.data() + start, blockSize);
            if (! mono)
                buffer.copyFrom (1, 0, signal.right.data() + start, blockSize);
            processor->processBlock (buffer, midi);
            if (start == 0)
                heap = heapInUse() - before;
        }
        const double t1 = threadCpuSeconds();
        for (size_t start = loudEnd; start < total; start += (size_t) blockSize)
        {
            buffer.clear();
            processor->processBlock (buffer, midi);
        }
        const double t2 = threadCpuSeconds();

        const double cpu = t1 - t0, silentCpu = t2 - t1;
        const size_t silentSamples = total - loudEnd;
        if (silenceRealTime != nullptr)
            *silenceRealTime = (double) silentSamples / rate / silentCpu;
        return { (double) loudEnd / rate / cpu, heap };
    }

    std::vector<double> parseList (const char* text)
    {
        std::vector<double> values;
        for (auto& token : juce::StringArray::fromTokens (text, ",", ""))
            values.push_back (token.getDoubleValue());
        return values;
    }
}

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;

    double seconds = 60.0;
    std::vector<double> rates { 44100.0, 48000.0, 96000.0 };
    std::vector<double> blocks { 64.0, 512.0 };
    std::vector<double> modes { 0.0, 1.0, 2.0, 3.0 };
    juce::String signalNames = "noise,music";
    int repeats = 1;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        if (std::strcmp (argv[i], "--seconds") == 0) seconds = std::atof (argv[i + 1]);
        else if (std::strcmp (argv[i], "--rates") == 0) rates = parseList (argv[i + 1]);
        else if (std::strcmp (argv[i], "--blocks") == 0) blocks = parseList (argv[i + 1]);
        else if (std::strcmp (argv[i], "--modes") == 0) modes = parseList (argv[i + 1]);
        else if (std::strcmp (argv[i], "--signals") == 0) signalNames = argv[i + 1];
        else if (std::strcmp (argv[i], "--repeats") == 0) repeats = std::max (1, std::atoi (argv[i + 1]));
    }

    const double buildStart = threadCpuSeconds();
    getTubeCurve (0);
    std::printf ("tube curves built once per process in %.3f s\n\n", threadCpuSeconds() - buildStart);

    // The first instance also creates the framework's process-wide singletons;
    // one is made and dropped first so that the heap figure is one instance's own.
    {
        OrvantaAudioProcessor warmUp;
        warmUp.prepareToPlay (48000.0, 512);
    }

    const char* modeNames[] = { "Link", "Dual", "M/S", "mono" };
    std::printf ("%-8s %-6s %-5s %-6s %12s %14s %14s\n", "rate", "block", "mode", "signal", "x real time",
                 "% of a core", "heap/instance");
    for (double rate : rates)
    {
        const Signal signals[] = { makeNoise (rate, seconds), makeMusic (rate, seconds) };
        for (double block : blocks)
            for (double modeValue : modes)
                for (const auto& signal : signals)
                {
                    const int mode = (int) modeValue;
                    if (! signalNames.contains (signal.name) || mode < 0 || mode > monoMode)
                        continue;
                    auto r = run (signal, rate, (int) block, mode);
                    for (int n = 1; n < repeats; ++n)
                        r.realTime = std::max (r.realTime, run (signal, rate, (int) block, mode).realTime);
                    std::printf ("%-8.0f %-6d %-5s %-6s %12.1f %13.2f%% %11.1f KiB\n", rate, (int) block,
                                 modeNames[mode], signal.name, r.realTime, 100.0 / r.realTime, (double) r.heap / 1024.0);
                    std::fflush (stdout);
                }
    }

    // Silence after signal must not cost more than the signal did (no denormal tails).
    const auto music = makeMusic (48000.0, seconds);
    double silent = 0.0;
    auto loud = run (music, 48000.0, 512, 0, music.left.size() / 3, &silent);
    for (int n = 1; n < repeats; ++n)
    {
        double silentAgain = 0.0;
        loud.realTime = std::max (loud.realTime, run (music, 48000.0, 512, 0, music.left.size() / 3, &silentAgain).realTime);
        silent = std::max (silent, silentAgain);
    }
    std::printf ("\n48 kHz, 512, Link: music %.1fx real time, the silence after it %.1fx\n", loud.realTime, silent);

   #if defined (__linux__)
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    std::printf ("peak resident size of the whole bench process: %.1f MiB\n", (double) usage.ru_maxrss / 1024.0);
   #endif
    return 0;
}
