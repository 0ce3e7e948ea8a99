#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace artgen::layout
{

// Where the front panel's controls sit in its 1942 x 809 design space. The
// panel picture is drawn around these places and the preview puts the
// pictures exactly here.

constexpr int panelWidth = 1942, panelHeight = 809;

constexpr float pi = juce::MathConstants<float>::pi;
constexpr float knobStart = 7.0f * pi / 6.0f - 2.0f * pi;   // seven o'clock, as -150 degrees
constexpr float knobEnd = 17.0f * pi / 6.0f - 2.0f * pi;    // five o'clock, as +150 degrees

struct Knob
{
    const char* caption;
    juce::Point<float> centre;
    float diameter;
    bool large;
    float startAngle, endAngle;     // clockwise from twelve o'clock
    int positions;                  // stepped knobs show one tick per position, else 0
};

constexpr std::array<Knob, 7> knobs {{
    { "PEAK REDUCTION", { 1093.0f, 303.0f }, 160.0f, true,  knobStart, knobEnd, 0 },
    { "GAIN",           { 1407.0f, 303.0f }, 160.0f, true,  knobStart, knobEnd, 0 },
    { "HPF",            {  254.0f, 602.0f },  80.0f, false, knobStart, knobEnd, 0 },
    { "EMPHASIS",       {  597.0f, 602.0f },  80.0f, false, knobStart, knobEnd, 0 },
    { "MIX",            {  955.0f, 594.0f },  98.0f, false, knobStart, knobEnd, 0 },
    { "TARGET",         { 1311.0f, 594.0f },  98.0f, false, knobStart, knobEnd, 0 },
    { "STEREO",         { 1678.0f, 594.0f },  98.0f, false, -pi / 3.0f, pi / 3.0f, 3 },
}};

const juce::Rectangle<float> cellArea          { 110.0f, 157.0f, 214.0f, 255.0f };
const juce::Rectangle<float> tubeArea          { 1619.0f, 166.0f, 91.0f, 240.0f };
const juce::Rectangle<float> presetDisplayArea { 710.0f, 703.0f, 522.0f, 69.0f };
const juce::Rectangle<float> vuBounds          { 368.0f, 138.0f, 550.0f, 275.0f };
const juce::Rectangle<float> ledLadderBounds   { 1780.0f, 144.0f, 41.0f, 262.0f };
const juce::Rectangle<float> modeSwitchBounds  { 468.0f, 400.0f, 350.0f, 32.0f };
const juce::Rectangle<float> cellSelectorBounds { 150.0f, 357.0f, 134.0f, 30.0f };
const juce::Rectangle<float> tubeSelectorBounds { 1622.0f, 369.0f, 85.0f, 33.0f };
const juce::Rectangle<float> abSwitchBounds    { 378.0f, 721.0f, 88.0f, 32.0f };
const juce::Rectangle<float> makerPlate        { 1310.0f, 720.0f, 230.0f, 34.0f };
const juce::Rectangle<float> statusLineArea    { 1440.0f, 44.0f, 400.0f, 36.0f };
const juce::Rectangle<float> betaBadge         { 1402.0f, 50.0f, 66.0f, 26.0f };

constexpr int ledCount = 12;

// Wooden end cheeks at both sides of the leather front.
constexpr float cheekWidth = 50.0f;

} // namespace artgen::layout
