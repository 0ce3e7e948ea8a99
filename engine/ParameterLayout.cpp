/*
 * Builds the eleven host parameters and the functions that turn their values into text. Float
 * parameters get their text functions through attributes. The cell and tube choices come from
 * their tables, and the other choices are fixed string lists. The sidechain high-pass uses a
 * skewed range.
 */
#include "engine/ParameterLayout.h"

#include "engine/CellTypes.h"
#include "engine/ParameterIds.h"
#include "engine/TubeModels.h"

#include <cmath>

namespace
{
    juce::ParameterID makeId (const char* identifier)
    {
        return { identifier, ParameterIds::versionHint };
    }

    // A skew of 1 keeps the range linear, and the interval snaps values to steps such as 0.1.
    juce::NormalisableRange<float> linearRange (float start, float end, float interval)
    {
        return { start, end, interval, 1.0f };
    }
}

// The unit follows after a single space only when one is given, so an empty unit gives the bare
// number.
juce::String valueWithSuffixToText (float value, const juce::String& unit, int decimalPlaces)
{
    juce::String text ((double) value, decimalPlaces);
    if (unit.isNotEmpty())
        text << " " << unit;
    return text;
}

juce::String gainValueToText (float value, int)
{
    // Only values above 0.05 dB get a plus sign, so 0.0 prints as "0.0 dB" and 12.0 as "+12.0 dB".
    // Negative values carry their own minus.
    return juce::String (value > 0.05f ? "+" : "") + juce::String ((double) value, 1) + " dB";
}

juce::String limitValueToText (bool value, int)
{
    return value ? "Limit" : "Compress";
}

juce::String sidechainHpfValueToText (float value, int)
{
    // At or just above the 20 Hz floor the filter reads OFF. Above 20.5 the value is rounded to
    // whole hertz, so 89.6 gives "90 Hz".
    if (value <= 20.5f)
        return "OFF";
    return juce::String (juce::roundToInt (value)) + " Hz";
}

juce::String targetValueToText (float value, int)
{
    // The 0 dB default reads OFF. With the 0.5 dB step, the first other value prints as "-0.5 dB":
    // the stored value is positive and the minus is added in front.
    if (value < 0.25f)
        return "OFF";
    return "-" + juce::String ((double) value, 1) + " dB";
}

juce::AudioParameterFloatAttributes makeLabelAttributes (const juce::String& label)
{
    return juce::AudioParameterFloatAttributes()
        .withLabel (label)
        .withStringFromValueFunction ([label] (float value, int) { return valueWithSuffixToText (value, label, 0); });
}

juce::AudioParameterFloatAttributes makeDbAttributes()
{
    return juce::AudioParameterFloatAttributes().withLabel ("dB").withStringFromValueFunction (gainValueToText);
}

float sidechainHpfSkew()
{
    // JUCE maps a proportion p to 20 + 480 * p^(1/skew). Solving 70/480 = 0.5^(1/skew) gives log
    // 0.5 / log (70/480), which is about 0.36.
    return std::log (0.5f) / std::log ((90.0f - 20.0f) / (500.0f - 20.0f));
}

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    using namespace ParameterIds;
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    // The order of these add calls sets each parameter's host index.
    layout.add (std::make_unique<juce::AudioParameterFloat> (makeId (peakReduction), "Peak Reduction",
                                                             linearRange (0.0f, 100.0f, 0.1f), 40.0f,
                                                             makeLabelAttributes ({})));
    layout.add (std::make_unique<juce::AudioParameterFloat> (makeId (gain), "Gain",
                                                             linearRange (-10.0f, 30.0f, 0.1f), 0.0f,
                                                             makeDbAttributes()));
    layout.add (std::make_unique<juce::AudioParameterBool> (makeId (limit), "Limit", false,
                                                            juce::AudioParameterBoolAttributes()
                                                                .withStringFromValueFunction (limitValueToText)));
    layout.add (std::make_unique<juce::AudioParameterChoice> (makeId (cellType), "Cell", makeCellChoices(), 0));
    layout.add (std::make_unique<juce::AudioParameterChoice> (makeId (outputTube), "Output Tube", makeTubeChoices(), 0));
    // An interval of 0 leaves this range continuous, with no snapping.
    layout.add (std::make_unique<juce::AudioParameterFloat> (makeId (sidechainHpf), "Sidechain HPF",
                                                             juce::NormalisableRange<float> (20.0f, 500.0f, 0.0f, sidechainHpfSkew()),
                                                             20.0f,
                                                             juce::AudioParameterFloatAttributes()
                                                                 .withLabel ("Hz")
                                                                 .withStringFromValueFunction (sidechainHpfValueToText)));
    layout.add (std::make_unique<juce::AudioParameterFloat> (makeId (emphasis), "Emphasis",
                                                             linearRange (0.0f, 100.0f, 0.1f), 0.0f,
                                                             makeLabelAttributes ("%")));
    layout.add (std::make_unique<juce::AudioParameterFloat> (makeId (mix), "Mix",
                                                             linearRange (0.0f, 100.0f, 0.1f), 100.0f,
                                                             makeLabelAttributes ("%")));
    layout.add (std::make_unique<juce::AudioParameterFloat> (makeId (target), "Target",
                                                             linearRange (0.0f, 12.0f, 0.5f), 0.0f,
                                                             juce::AudioParameterFloatAttributes()
                                                                 .withLabel ("dB")
                                                                 .withStringFromValueFunction (targetValueToText)));
    layout.add (std::make_unique<juce::AudioParameterChoice> (makeId (stereoMode), "Stereo",
                                                              juce::StringArray { "Link", "Dual", "M/S" }, 0));
    // Added last. The constructor's listener loop and applyStateToParameters both skip it, so
    // meter changes never touch preset state.
    layout.add (std::make_unique<juce::AudioParameterChoice> (makeId (meterMode), "Meter Mode",
                                                              juce::StringArray { "Gain Reduction", "Output +4", "Output +10" }, 0));
    return layout;
}
