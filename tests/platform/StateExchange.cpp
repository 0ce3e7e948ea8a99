/*
 * Moves plugin state between instances for cross-platform checks. saveConfiguredState builds a
 * seed-derived configuration on one instance and returns its state block. describeRestoredState
 * and countChangedFromDefault each load such a block into a fresh instance and report what a host
 * would read. Every change is followed by HostedModule::settle before anything is read back. A
 * missing instance is logged and yields an empty result or zero.
 */
#include "StateExchange.h"

#include "HostProfile.h"

#include <cmath>

juce::MemoryBlock saveConfiguredState (HostedModule& module, double seed, CheckLog& log)
{
    auto plugin = module.createInstance();
    if (! log.expect (plugin != nullptr, "instance for saving state: " + module.getError()))
        return {};

    if (plugin->getNumPrograms() > 1)
    {
        // Picks the last or second-to-last program from the seed's first decimal digit. Seed 0.37
        // gives 3 % 2 = 1, so with 8 programs the index is 6; seed 0.2 gives index 7.
        plugin->setCurrentProgram (plugin->getNumPrograms() - 1 - ((int) (seed * 10.0) % 2));
        HostedModule::settle (*plugin);
    }

    const auto own = ownParameters (*plugin);
    for (int i = 0; i < own.size(); ++i)
    {
        // Keeps only the fractional part, so values stay in [0, 1). Seed 0.37 gives 0.66 for the
        // first parameter, and 1.24, so 0.24, for the third.
        const auto value = seed + 0.29 * (double) (i + 1);
        own[i]->setValueNotifyingHost ((float) (value - std::floor (value)));
    }
    HostedModule::settle (*plugin);

    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    return state;
}

juce::StringArray describeRestoredState (HostedModule& module, const juce::MemoryBlock& state, CheckLog& log)
{
    juce::StringArray out;
    auto plugin = module.createInstance();
    if (! log.expect (plugin != nullptr, "instance for restoring state: " + module.getError()))
        return out;

    plugin->setStateInformation (state.getData(), (int) state.getSize());
    HostedModule::settle (*plugin);

    out.add ("current-program\t" + juce::String (plugin->getCurrentProgram()));
    for (auto* p : ownParameters (*plugin))
        out.add ("restored\t" + p->getName (256) + "\t" + numberField (p->getValue()) + "\t" + p->getCurrentValueAsText());
    return out;
}

int countChangedFromDefault (HostedModule& module, const juce::MemoryBlock& state, CheckLog& log)
{
    auto plugin = module.createInstance();
    if (! log.expect (plugin != nullptr, "instance for restoring state: " + module.getError()))
        return 0;

    plugin->setStateInformation (state.getData(), (int) state.getSize());
    HostedModule::settle (*plugin);

    int changed = 0;
    for (auto* p : ownParameters (*plugin))
        if (std::abs (p->getValue() - p->getDefaultValue()) > 1.0e-4f)
            ++changed;
    return changed;
}
