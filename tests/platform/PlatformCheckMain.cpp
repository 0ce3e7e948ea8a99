// Compares the plug-in built for one platform with the same plug-in built for
// another, through the files of a shared folder:
//
//   reference <module> <dir>  writes what this build shows a host: profile,
//                             factory, audio for a table of cases, a saved state
//   compare <module> <dir>    checks this build against those files, and saves
//                             a state of its own for the way back
//   restore <module> <dir>    restores the state `compare` saved
//   editor <module>           opens and closes the editor while audio runs
//
// <module> is the .vst3 bundle (or, on Windows, the module file inside it).
// The exit code is the number of failed checks (0 = all passed).
#include "AudioCases.h"
#include "CheckLog.h"
#include "EditorSmoke.h"
#include "HostProfile.h"
#include "HostedModule.h"
#include "ModuleFactory.h"
#include "StateExchange.h"

#include <cmath>

#if JUCE_LINUX || JUCE_BSD
// Called in main before the framework's GUI is initialised.
void ignoreXErrors();
#endif

namespace
{
    // A case passes when its largest difference is at or below -80 dBFS, which is one
    // ten-thousandth of full scale.
    constexpr double audioLimitDb = -80.0;

    // Used in log lines and to name the files this platform writes into the shared folder.
    const char* platformName()
    {
       #if JUCE_WINDOWS
        return "windows";
       #else
        return "linux";
       #endif
    }

    // A missing file logs a failure and yields an empty list, which compareLines then reports as
    // every expected line missing. Blank lines are dropped, including the one left by the trailing
    // newline that writeLines adds.
    juce::StringArray readLines (const juce::File& file, CheckLog& log)
    {
        juce::StringArray lines;
        if (log.expect (file.existsAsFile(), "missing " + file.getFullPathName()))
            file.readLines (lines);
        lines.removeEmptyStrings();
        return lines;
    }

    bool writeLines (const juce::File& file, const juce::StringArray& lines, CheckLog& log)
    {
        return log.expect (file.replaceWithText (lines.joinIntoString ("\n") + "\n"), "cannot write " + file.getFullPathName());
    }

    // The factory as lines that every platform shows alike; the class ids, whose
    // byte order is the platform's own, are checked inside and only printed.
    juce::StringArray factoryLines (const juce::String& moduleArgument, CheckLog& log)
    {
        // readModuleFactory needs the binary itself, so a bundle folder is first resolved to the
        // file inside it.
        const auto report = readModuleFactory (HostedModule::moduleBinary (moduleArgument).getFullPathName().toStdString());
        for (const auto& failure : report.failures)
            log.fail ("factory: " + juce::String (failure));
        juce::StringArray lines;
        for (const auto& line : report.lines)
        {
            if (juce::String (line).startsWith ("class-id"))
                log.info (juce::String (line).replace ("\t", " "));
            else
                lines.add (line);
        }
        return lines;
    }

    // A difference of -infinity means the samples are equal and shows as "identical". For example,
    // -92.34 shows as "-92.3 dBFS".
    juce::String decibels (double db) { return std::isfinite (db) ? juce::String (db, 1) + " dBFS" : "identical"; }

    void writeReferenceAudio (HostedModule& module, const juce::File& dir, CheckLog& log)
    {
        // The input is saved so that compare mode renders exactly the same samples on the other
        // platform.
        const auto input = makeTestInput();
        log.expect (writeAudio (dir.getChildFile ("input.f32"), input), "cannot write the input");

        auto plugin = module.createInstance();
        if (! log.expect (plugin != nullptr, "instance for the case list: " + module.getError()))
            return;
        juce::StringArray names;
        // The case names are collected into cases.txt so that the other side can check it runs the
        // same cases in the same order.
        for (const auto& audioCase : audioCasesFor (*plugin))
        {
            names.add (audioCase.name);
            juce::AudioBuffer<float> output;
            juce::String error;
            if (! log.expect (renderCase (module, audioCase, input, output, error), audioCase.name + ": " + error))
                continue;
            log.expect (allFinite (output), audioCase.name + ": output is not finite");
            // Beyond being finite, each reference output must peak above -60 dBFS to count as
            // sound.
            log.expect (peakDb (output) > -60.0, audioCase.name + ": output is silent");
            log.expect (writeAudio (dir.getChildFile ("audio-" + audioCase.name + ".f32"), output), "cannot write audio");
            log.info ("audio " + audioCase.name + ": peak " + decibels (peakDb (output)));
        }
        writeLines (dir.getChildFile ("cases.txt"), names, log);
    }

    void compareAudio (HostedModule& module, const juce::File& dir, CheckLog& log)
    {
        juce::AudioBuffer<float> input;
        if (! log.expect (readAudio (dir.getChildFile ("input.f32"), input), "cannot read the reference input"))
            return;

        auto plugin = module.createInstance();
        if (! log.expect (plugin != nullptr, "instance for the case list: " + module.getError()))
            return;
        // This instance only supplies the case list. It is released before rendering because
        // renderCase works from the module.
        const auto cases = audioCasesFor (*plugin);
        plugin.reset();

        juce::StringArray names;
        for (const auto& audioCase : cases)
            names.add (audioCase.name);
        compareLines (readLines (dir.getChildFile ("cases.txt"), log), names, "audio cases", log);

        // Starting at -infinity, the summary reads "identical" when no case was compared or all
        // matched exactly.
        double worst = -std::numeric_limits<double>::infinity();
        for (const auto& audioCase : cases)
        {
            juce::AudioBuffer<float> expected, output;
            if (! log.expect (readAudio (dir.getChildFile ("audio-" + audioCase.name + ".f32"), expected),
                              audioCase.name + ": no reference audio"))
                continue;
            juce::String error;
            if (! log.expect (renderCase (module, audioCase, input, output, error), audioCase.name + ": " + error))
                continue;
            if (! log.expect (allFinite (output), audioCase.name + ": output is not finite"))
                continue;
            // Lengths are checked before the difference, so only outputs of the same length are
            // compared sample by sample.
            if (! log.expect (output.getNumSamples() == expected.getNumSamples(), audioCase.name + ": length differs"))
                continue;

            const auto difference = largestDifferenceDb (expected, output);
            worst = juce::jmax (worst, difference);
            log.info ("audio " + audioCase.name + ": largest difference " + decibels (difference)
                      + " (peak " + decibels (peakDb (expected)) + ")");
            // When the limit is exceeded, this platform's output is saved next to the reference
            // under the platform's name.
            if (! log.expect (difference <= audioLimitDb, audioCase.name + ": differs by " + decibels (difference)
                              + ", limit " + decibels (audioLimitDb)))
                writeAudio (dir.getChildFile ("audio-" + audioCase.name + "-" + platformName() + ".f32"), output);
        }
        log.info ("audio: largest difference over all cases " + decibels (worst));
    }

    void saveStateFiles (HostedModule& module, const juce::File& dir, const juce::String& role, double seed, CheckLog& log)
    {
        // The seed differs per role (0.37 for reference, 0.81 for compared), so the two saved
        // states hold different settings.
        const auto state = saveConfiguredState (module, seed, log);
        if (! log.expect (state.getSize() > 0, "empty state"))
            return;
        log.expect (dir.getChildFile ("state-" + role + ".bin").replaceWithData (state.getData(), state.getSize()),
                    "cannot write the state");
        // What a host sees after restoring it here is what the other side must see.
        writeLines (dir.getChildFile ("state-" + role + ".txt"), describeRestoredState (module, state, log), log);

        // At least half of the processor's own parameters must differ from their defaults. For
        // example, with 11 parameters, 11 / 2 gives 5 in integer division.
        const auto changed = countChangedFromDefault (module, state, log);
        log.expect (changed >= ownParameters (*module.createInstance()).size() / 2,
                    "the saved state hardly differs from the defaults (" + juce::String (changed) + " changed)");
        log.info ("state " + role + ": " + juce::String ((int) state.getSize()) + " bytes, "
                  + juce::String (changed) + " parameters away from their defaults");
    }

    void restoreStateFiles (HostedModule& module, const juce::File& dir, const juce::String& role, CheckLog& log)
    {
        juce::MemoryBlock state;
        if (! log.expect (dir.getChildFile ("state-" + role + ".bin").loadFileAsData (state), "no saved state " + role))
            return;
        // The text the other side wrote for this state is compared with what a host sees after
        // restoring the same bytes here.
        compareLines (readLines (dir.getChildFile ("state-" + role + ".txt"), log),
                      describeRestoredState (module, state, log), "state " + role + " restored", log);
    }

    int run (const juce::StringArray& args)
    {
        CheckLog log;
        // In editor mode only two arguments exist. args[2] is then an empty string, dir becomes
        // the working directory, and it goes unused.
        const auto mode = args[0];
        const auto moduleArgument = args[1];
        const auto dir = HostedModule::fileFromArgument (args[2]);

        HostedModule module (moduleArgument);
        if (! log.expect (module.isLoaded(), "cannot load the plug-in: " + module.getError()))
            return log.failureCount();
        log.info (juce::String (platformName()) + ": " + mode + " with " + module.getDescription().fileOrIdentifier);

        if (mode == "reference")
        {
            dir.createDirectory();
            // Old .txt, .f32 and .bin files in the folder itself are deleted first, so no audio
            // from a case that no longer exists is left behind.
            for (const auto& stale : dir.findChildFiles (juce::File::findFiles, false, "*.txt;*.f32;*.bin"))
                stale.deleteFile();
            writeLines (dir.getChildFile ("profile.txt"), describeForHost (module, log), log);
            writeLines (dir.getChildFile ("factory.txt"), factoryLines (moduleArgument, log), log);
            writeReferenceAudio (module, dir, log);
            saveStateFiles (module, dir, "reference", 0.37, log);
        }
        else if (mode == "compare")
        {
            const auto profile = describeForHost (module, log);
            // This platform's profile is written under its own name and is not read back by any
            // mode.
            writeLines (dir.getChildFile (juce::String ("profile-") + platformName() + ".txt"), profile, log);
            compareLines (readLines (dir.getChildFile ("profile.txt"), log), profile, "host profile", log);
            compareLines (readLines (dir.getChildFile ("factory.txt"), log),
                          factoryLines (moduleArgument, log), "module factory", log);
            compareAudio (module, dir, log);
            // The reference state is restored before the compared state is saved. Restore mode
            // later checks that saved state on the reference side.
            restoreStateFiles (module, dir, "reference", log);
            saveStateFiles (module, dir, "compared", 0.81, log);
        }
        else if (mode == "restore")
        {
            restoreStateFiles (module, dir, "compared", log);
        }
        else if (mode == "editor")
        {
            checkEditorOpensAndCloses (module, log);
        }
        else
        {
            log.fail ("unknown mode " + mode);
        }

        log.info (log.failureCount() == 0 ? juce::String ("all checks passed")
                                          : juce::String (log.failureCount()) + " checks failed");
        return log.failureCount();
    }
}

int main (int argc, char** argv)
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    // Editor mode needs two arguments and every other mode needs three. A usage error exits with
    // 2.
    if (args.size() < 2 || (args[0] != "editor" && args.size() < 3))
    {
        std::cerr << "usage: orvanta_platform_check reference|compare|restore <module> <dir>\n"
                     "       orvanta_platform_check editor <module>\n";
        return 2;
    }

   #if JUCE_LINUX || JUCE_BSD
    ignoreXErrors();
   #endif
    // Sets up the framework's GUI and message manager, which pumpMessages and the editor depend on
    // for the whole run.
    juce::ScopedJuceInitialiser_GUI juce;
    // The failure count is capped at 100, so 250 failed checks exit with 100.
    return juce::jmin (run (args), 100);
}
