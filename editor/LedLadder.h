#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// A column of twelve round LEDs lit by a level in dB, green at the bottom, amber
// above and red at the top; the top LED also stays lit while clipHold is above 0.
class LedLadder : public juce::Component
{
public:
    static constexpr int numLeds = 12;

    LedLadder();

    void paint (juce::Graphics& g) override;

    // Repaints the LEDs whose light has changed since the last call, each over
    // the reach of its halo; an unchanged ladder costs no repaint at all.
    void repaintChangedLeds();

    // Written by the panel's timer before it calls repaintChangedLeds().
    float levelDb = -80.0f;
    int clipHold = 0;

private:
    bool isLit (int index) const noexcept;
    juce::uint32 litMask() const noexcept;

    juce::uint32 requestedMask = 0; // what the last repaint request showed

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LedLadder)
};

// The level at which each LED lights, bottom LED first, and its colour.
inline constexpr std::array<float, LedLadder::numLeds> ledThresholdsDb {
    -40.0f, -30.0f, -24.0f, -18.0f, -14.0f, -10.0f, -7.0f, -5.0f, -3.0f, -2.0f, -1.0f, -0.1f
};

inline constexpr std::array<juce::uint32, LedLadder::numLeds> ledColours {
    0xff6dff3c, 0xff6dff3c, 0xff6dff3c, 0xff6dff3c, 0xff6dff3c, 0xff6dff3c, 0xff6dff3c,
    0xffffb21e, 0xffffb21e, 0xffffb21e,
    0xffff3a24, 0xffff3a24
};
