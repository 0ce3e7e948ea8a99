/*
 * Sets up a rotary slider bound to one tree parameter: drag style, sweep, drag sensitivity,
 * property hints for the look-and-feel, and, when the id is found, an attachment with an
 * alt-double-click reset to the default.
 */
#include "editor/ImageKnob.h"

namespace
{
    // From 210 to 510 degrees clockwise from the top: a 300-degree sweep leaving a 60-degree gap
    // at the bottom.
    constexpr float sweepStart = juce::MathConstants<float>::pi * 7.0f / 6.0f;
    constexpr float sweepEnd   = juce::MathConstants<float>::pi * 17.0f / 6.0f;

    double defaultValueOf (const juce::RangedAudioParameter& parameter)
    {
        const auto& range = parameter.getNormalisableRange();
        // Clamped to 0..1, mapped into the range, then snapped to a legal value of it.
        const auto normalised = juce::jlimit (0.0f, 1.0f, parameter.getDefaultValue());
        return (double) range.snapToLegalValue (range.convertFrom0to1 (normalised));
    }
}

ImageKnob::ImageKnob (juce::AudioProcessorValueTreeState& tree, const juce::String& parameterId,
                      int diameter, bool large)
{
    setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // Pixels of drag for the full range; the large knob needs a longer drag.
    setMouseDragSensitivity (large ? 320 : 260);
    setRotaryParameters (sweepStart, sweepEnd, true);

    getProperties().set ("largeKnob", large);
    getProperties().set ("knobDiameter", diameter);

    auto* parameter = tree.getParameter (parameterId);

    // The tree's own attachment factory asserts on an unknown id; an unknown id
    // simply leaves the knob unbound.
    if (parameter != nullptr)
    {
        attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (tree, parameterId, *this);
        setDoubleClickReturnValue (true, defaultValueOf (*parameter), juce::ModifierKeys::altModifier);
    }
}

ImageKnob::~ImageKnob()
{
    attachment.reset();
}
