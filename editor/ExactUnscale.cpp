/*
 * Searches near 1/scale for two factors whose successive products with the scale give exactly
 * 1.0f, then applies them to a graphics context as one or two uniform scale transforms.
 */
#include "editor/ExactUnscale.h"

#include <cmath>

namespace
{
    // Moves a nonzero value the given number of representable floats away from zero for positive
    // steps, or toward zero for negative steps.
    float stepped (float value, int steps)
    {
        for (; steps > 0; --steps)
            value = std::nextafter (value, 2.0f * value);
        for (; steps < 0; ++steps)
            value = std::nextafter (value, 0.0f);
        return value;
    }
}

bool ExactUnscale::find (float scale)
{
    for (int i = -4; i <= 4; ++i)
    {
        first = stepped (1.0f / scale, i);
        const float product = scale * first;

        for (int j = -4; j <= 4; ++j)
        {
            second = stepped (1.0f / product, j);
            if (product * second == 1.0f)
                return true;
        }
    }

    return false;
}

void ExactUnscale::applyTo (juce::Graphics& g) const
{
    g.addTransform (juce::AffineTransform::scale (first));
    if (second != 1.0f)
        g.addTransform (juce::AffineTransform::scale (second));
}
