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
    struct LedGeometry
    {
        float pitch, d, r, cx, x0;

        explicit LedGeometry (const juce::Component& ladder)
        {
            const auto width = (float) ladder.getWidth();
            pitch = (float) ladder.getHeight() / (float) LedLadder::numLeds;
            d = juce::jmin (0.78f * pitch, 0.62f * width);
            r = d / 2.0f;
            cx = width / 2.0f;
            x0 = cx - r;
        }

        float centreY (const juce::Component& ladder, int index) const
        {
            return (float) ladder.getHeight() - ((float) index + 0.5f) * pitch;
        }
    };
}

juce::Rectangle<float> LedLadder::haloArea (int index) const noexcept
{
    const LedGeometry led (*this);
    return juce::Rectangle<float> (led.x0, led.centreY (*this, index) - led.r, led.d, led.d).expanded (0.8f * led.d);
}

void LedLadder::repaintChangedLeds()
{
    const auto mask = litMask();
    const auto changed = mask ^ requestedMask;
    requestedMask = mask;

    // A lit LED's halo spreads over its neighbours; its picture lies within
    // that reach whether lit or not, so only those areas can change.
    for (int i = 0; i < numLeds; ++i)
        if ((changed & (1u << i)) != 0)
            repaint (haloArea (i).expanded (1.0f).getSmallestIntegerContainer());
}

void LedLadder::paint (juce::Graphics& g)
{
    const LedGeometry led (*this);
    const float pitch = led.pitch;
    const float d = led.d;
    const float r = led.r;
    const float cx = led.cx;
    const float x0 = led.x0;
    const float height = (float) getHeight();

    // Bottom up, each LED complete before the next: a lit LED's halo lies over the
    // lens below it and under the lens above it.
    for (int i = 0; i < numLeds; ++i)
    {
        const float cy = height - ((float) i + 0.5f) * pitch;
        const float y0 = cy - r;
        const juce::Colour c (ledColours[(size_t) i]);
        const bool lit = isLit (i);
        const juce::Rectangle<float> lens (x0, y0, d, d);

        if (lit)
        {
            g.setGradientFill (juce::ColourGradient (c.withAlpha (0.45f), cx, cy,
                                                     c.withAlpha (0.0f), cx + 1.3f * d, cy, true));
            g.fillEllipse (lens.expanded (0.8f * d));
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
