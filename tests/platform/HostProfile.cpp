/*
 * Builds the profile a host reads from the plug-in as tab-separated lines, and compares two such
 * profiles line by line. describeForHost writes the sections in a fixed order: identity, bus
 * layouts, latency at four rates, parameters, then programs. The bus check gets its own instance,
 * each latency rate gets a fresh one, and parameters and programs share one. Because the order is
 * fixed, the same readings land at the same line positions on every build. Every number goes
 * through numberField, whose '~' prefix makes fieldsMatch compare it within numberTolerance
 * instead of as text. compareLines pairs lines by position and caps how many differences it
 * prints.
 */
#include "HostProfile.h"

namespace
{
    // This is an absolute tolerance for '~' fields. For example, ~0.500000 and ~0.500004 match
    // because they differ by 4e-6, but ~0.500000 and ~0.500020 do not.
    constexpr double numberTolerance = 1.0e-5;

    // Joins the fields with the tab character that linesMatch later splits on.
    juce::String line (std::initializer_list<juce::String> fields)
    {
        return juce::StringArray (fields.begin(), (int) fields.size()).joinIntoString ("\t");
    }

    juce::String flag (bool value) { return value ? "yes" : "no"; }

    void describeIdentity (const juce::PluginDescription& d, juce::StringArray& out)
    {
        out.add (line ({ "name", d.name }));
        out.add (line ({ "descriptive-name", d.descriptiveName }));
        out.add (line ({ "vendor", d.manufacturerName }));
        out.add (line ({ "version", d.version }));
        out.add (line ({ "category", d.category }));
        out.add (line ({ "format", d.pluginFormatName }));
        out.add (line ({ "instrument", flag (d.isInstrument) }));
        out.add (line ({ "channels", juce::String (d.numInputChannels), juce::String (d.numOutputChannels) }));
        out.add (line ({ "unique-id", juce::String::toHexString (d.uniqueId) }));
    }

    void describeBuses (HostedModule& module, juce::StringArray& out, CheckLog& log)
    {
        auto plugin = module.createInstance();
        if (! log.expect (plugin != nullptr, "instance for bus layouts: " + module.getError()))
            return;

        using Set = juce::AudioChannelSet;
        // Each pair is one input bus and one output bus. The instance is asked whether it accepts
        // that layout, and a layout accepted by one build but refused by the other shows up as a
        // differing yes/no field.
        const std::pair<Set, Set> layouts[] = { { Set::stereo(), Set::stereo() }, { Set::mono(), Set::mono() },
                                                { Set::mono(), Set::stereo() },   { Set::stereo(), Set::mono() },
                                                { Set::create5point1(), Set::create5point1() } };
        // out_ avoids clashing with the out parameter that collects the lines.
        for (const auto& [in, out_] : layouts)
        {
            juce::AudioProcessor::BusesLayout layout;
            layout.inputBuses.add (in);
            layout.outputBuses.add (out_);
            out.add (line ({ "bus-layout", in.getDescription(), out_.getDescription(),
                             flag (plugin->checkBusesLayoutSupported (layout)) }));
        }
        out.add (line ({ "midi", flag (plugin->acceptsMidi()), flag (plugin->producesMidi()) }));
        out.add (line ({ "has-editor", flag (plugin->hasEditor()) }));
        out.add (line ({ "tail-seconds", numberField (plugin->getTailLengthSeconds()) }));
    }

    void describeLatency (HostedModule& module, juce::StringArray& out, CheckLog& log)
    {
        // Each rate gets its own instance, created and prepared at that rate. Settling first lets
        // a latency that the plug-in reports asynchronously reach the host before it is read.
        for (const double rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
        {
            auto plugin = module.createInstance (rate, 512);
            // A failure returns straight away, so the later rates write no lines and compareLines
            // reports the shortfall.
            if (! log.expect (plugin != nullptr, "instance for latency: " + module.getError()))
                return;
            plugin->prepareToPlay (rate, 512);
            HostedModule::settle (*plugin);
            out.add (line ({ "latency", juce::String (rate, 0), juce::String (plugin->getLatencySamples()) }));
            plugin->releaseResources();
        }
    }

    // Discrete parameters with 2 to 64 steps are probed at every step. For example, 5 steps give
    // 0, 0.25, 0.5, 0.75 and 1. Any other parameter gets 21 even points from 0 to 1 in steps of
    // 0.05.
    juce::Array<float> probePoints (const juce::AudioProcessorParameter& parameter)
    {
        juce::Array<float> points;
        const auto steps = parameter.getNumSteps();
        if (parameter.isDiscrete() && steps > 1 && steps <= 64)
        {
            for (int step = 0; step < steps; ++step)
                points.add ((float) step / (float) (steps - 1));
        }
        else
        {
            for (int i = 0; i <= 20; ++i)
                points.add ((float) i / 20.0f);
        }
        return points;
    }

    void describeParameters (juce::AudioPluginInstance& plugin, juce::StringArray& out)
    {
        const auto& parameters = plugin.getParameters();
        out.add (line ({ "parameters", juce::String (parameters.size()) }));
        for (auto* p : parameters)
        {
            const auto name = p->getName (256);
            // Default and current values become '~' fields. The current value's text, the label
            // and the flags must match exactly.
            out.add (line ({ "parameter", juce::String (p->getParameterIndex()), name, p->getLabel(),
                             juce::String (p->getNumSteps()), flag (p->isDiscrete()), flag (p->isBoolean()),
                             flag (p->isAutomatable()), flag (p->isMetaParameter()),
                             numberField (p->getDefaultValue()), numberField (p->getValue()),
                             p->getCurrentValueAsText() }));
            // Each probe writes the text shown for the value and the value parsed back from that
            // text, so both formatting and parsing are compared across builds.
            for (const auto point : probePoints (*p))
            {
                const auto text = p->getText (point, 256);
                out.add (line ({ "value-text", name, numberField (point), text,
                                 numberField (p->getValueForText (text)) }));
            }
        }
    }

    // The values each program sets are read back through a state restored into
    // a second instance: with the plug-in's message thread apart from the host's
    // (Linux), a host of this framework never sees them on the first instance.
    void describePrograms (HostedModule& module, juce::AudioPluginInstance& plugin, juce::StringArray& out, CheckLog& log)
    {
        const auto count = plugin.getNumPrograms();
        out.add (line ({ "programs", juce::String (count), juce::String (plugin.getCurrentProgram()) }));
        // The reader only ever receives restored states. Its values are the ones printed for each
        // program.
        auto reader = module.createInstance();
        if (! log.expect (reader != nullptr, "instance for reading programs: " + module.getError()))
            return;
        for (int i = 0; i < count; ++i)
        {
            out.add (line ({ "program", juce::String (i), plugin.getProgramName (i) }));
            // The program changes on the described instance, and settling lets the parameter
            // changes it causes arrive before the state is saved.
            plugin.setCurrentProgram (i);
            HostedModule::settle (plugin);
            juce::MemoryBlock state;
            plugin.getStateInformation (state);
            reader->setStateInformation (state.getData(), (int) state.getSize());
            HostedModule::settle (*reader);
            // Records the program index, the program the described instance reports, and the
            // program the reader reports after the restore.
            out.add (line ({ "program-selected", juce::String (i), juce::String (plugin.getCurrentProgram()),
                             juce::String (reader->getCurrentProgram()) }));
            // The wrapper's bypass and program parameters are left out, so only the processor's
            // own values are listed.
            for (auto* p : ownParameters (*reader))
                out.add (line ({ "program-value", juce::String (i), p->getName (256), numberField (p->getValue()),
                                 p->getCurrentValueAsText() }));
        }
    }

    // Only a pair where both fields start with '~' is compared numerically. If just one of them
    // carries the prefix, the exact text comparison below fails.
    bool fieldsMatch (const juce::String& expected, const juce::String& actual)
    {
        if (expected.startsWithChar ('~') && actual.startsWithChar ('~'))
            return std::abs (expected.substring (1).getDoubleValue() - actual.substring (1).getDoubleValue()) <= numberTolerance;
        return expected == actual;
    }

    bool linesMatch (const juce::String& expected, const juce::String& actual)
    {
        const auto e = juce::StringArray::fromTokens (expected, "\t", {});
        const auto a = juce::StringArray::fromTokens (actual, "\t", {});
        // A different number of fields counts as a mismatch before any field is compared.
        if (e.size() != a.size())
            return false;
        for (int i = 0; i < e.size(); ++i)
            if (! fieldsMatch (e[i], a[i]))
                return false;
        return true;
    }

    // Tabs become " | " so that the fields stay readable in a failure message.
    juce::String shown (const juce::String& text) { return text.replace ("\t", " | "); }
}

juce::String numberField (double value)
{
    // The value is written with six decimals, for example 0.5 becomes "~0.500000".
    return "~" + juce::String (value, 6);
}

juce::StringArray describeForHost (HostedModule& module, CheckLog& log)
{
    juce::StringArray out;
    describeIdentity (module.getDescription(), out);
    describeBuses (module, out, log);
    describeLatency (module, out, log);

    // Programs are described last on this instance because describePrograms leaves it switched to
    // the last program.
    auto plugin = module.createInstance();
    if (! log.expect (plugin != nullptr, "instance for parameters: " + module.getError()))
        return out;
    describeParameters (*plugin, out);
    describePrograms (module, *plugin, out, log);
    return out;
}

void compareLines (const juce::StringArray& expected, const juce::StringArray& actual,
                   const juce::String& what, CheckLog& log)
{
    constexpr int maxShown = 25;
    int differences = 0;
    // The loop runs to the longer list. A line that exists on only one side counts as a
    // difference, and the side that lacks it reads as an empty string, shown as "[]".
    const auto count = juce::jmax (expected.size(), actual.size());
    for (int i = 0; i < count; ++i)
    {
        if (i < expected.size() && i < actual.size() && linesMatch (expected[i], actual[i]))
            continue;
        // Only the first 25 differences are printed. For example, 30 differences give 25 failures
        // plus one "5 more differing lines" failure.
        if (++differences <= maxShown)
            log.fail (what + " line " + juce::String (i + 1) + ": expected [" + shown (expected[i])
                      + "], got [" + shown (actual[i]) + "]");
    }
    if (differences > maxShown)
        log.fail (what + ": " + juce::String (differences - maxShown) + " more differing lines");
    // A match is reported only when nothing differed, and it counts the expected lines.
    if (differences == 0)
        log.info (what + ": " + juce::String (expected.size()) + " lines match");
}
