#include "editor/LedLadder.h"

LedLadder::LedLadder()
{
    setInterceptsMouseClicks (false, false);
}

bool LedLadder::isLit (int index) const noexcept
{
    return levelDb >= ledThresholdsDb[(size_t) index] || (index == numLeds - 1 && clipHold > 0);
}

juce::uint32 LedLadder::litMask() const noexcept
{
    juce::uint32 mask = 0;
    for (int i = 0; i < numLeds; ++i)
        mask |= isLit (i) ? (1u << i) : 0u;
    return mask;
}

namespace
{
    // Where each LED sits in a ladder of a given size: round lenses stacked
    // bottom up, one per pitch, each with a halo reaching 0.8 diameters round it.
    struct LedGeometry
    {
        float pitch, d, r, cx, x0, height;

        explicit LedGeometry (const juce::Component& ladder)
        {
            const auto width = (float) ladder.getWidth();
            height = (float) ladder.getHeight();
            pitch = height / (float) LedLadder::numLeds;
            d = juce::jmin (0.78f * pitch, 0.62f * width);
            r = d / 2.0f;
            cx = width / 2.0f;
            x0 = cx - r;
        }

        float centreY (int index) const { return height - ((float) index + 0.5f) * pitch; }
        juce::Rectangle<float> lens (int index) const { return { x0, centreY (index) - r, d, d }; }
        juce::Rectangle<float> halo (int index) const { return lens (index).expanded (0.8f * d); }
    };
}

void LedLadder::repaintChangedLeds()
{
    const auto mask = litMask();
    const auto changed = mask ^ requestedMask;
    requestedMask = mask;

    // A lit LED's halo spreads over its neighbours; its picture lies within
    // that reach whether lit or not, so only those areas can change.
    const LedGeometry led (*this);
    for (int i = 0; i < numLeds; ++i)
        if ((changed & (1u << i)) != 0)
            repaint (led.halo (i).expanded (1.0f).getSmallestIntegerContainer());
}

void LedLadder::paint (juce::Graphics& g)
{
    const LedGeometry led (*this);
    const float d = led.d;
    const float r = led.r;
    const float cx = led.cx;

    // Bottom up, each LED complete before the next: a lit LED's halo lies over the
    // lens below it and under the lens above it.
    for (int i = 0; i < numLeds; ++i)
    {
        const float cy = led.centreY (i);
        const juce::Colour c (ledColours[(size_t) i]);
        const bool lit = isLit (i);
        const auto lens = led.lens (i);

        if (lit)
        {
            g.setGradientFill (juce::ColourGradient (c.withAlpha (0.45f), cx, cy,
                                                     c.withAlpha (0.0f), cx + 1.3f * d, cy, true));
            g.fillEllipse (led.halo (i));
        }

        const auto inner = lit ? c.brighter (0.6f) : c.darker (2.6f).withMultipliedSaturation (0.7f);
        const auto outer = lit ? c.darker (0.3f) : c.darker (4.0f);
        g.setGradientFill (juce::ColourGradient (inner, cx - 0.15f * d, cy - 0.2f * d,
                                                 outer, cx + r, cy + r, true));
        g.fillEllipse (lens);

        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.drawEllipse (lens, 1.0f);

        g.setColour (juce::Colours::white.withAlpha (lit ? 0.55f : 0.18f));
        g.fillEllipse (juce::Rectangle<float> (0.32f * d, 0.22f * d).withCentre ({ cx - 0.12f * d, cy - 0.2f * d }));
    }
}
