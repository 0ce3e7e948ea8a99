#include "editor/PixelAlignedPicture.h"

#include <cmath>

namespace
{
    // A factor that undoes the scale exactly in single precision, so that the
    // copy reaches the device through a pure translation; 0 when there is none.
    float exactInverse (float scale)
    {
        auto candidate = 1.0f / scale;
        for (int i = 0; i < 4; ++i, candidate = std::nextafter (candidate, 0.0f))
            if (scale * candidate == 1.0f)
                return candidate;

        candidate = 1.0f / scale;
        for (int i = 0; i < 4; ++i, candidate = std::nextafter (candidate, 2.0f * candidate))
            if (scale * candidate == 1.0f)
                return candidate;

        return 0.0f;
    }
}

void PixelAlignedPicture::draw (juce::Graphics& g, const juce::Image& picture, float scale)
{
    auto& context = g.getInternalContext();

    if (! picture.isValid() || context.isVectorDevice() || scale <= 0.0f
        || context.getPhysicalPixelScaleFactor() != scale)
    {
        g.drawImageAt (picture, 0, 0);
        return;
    }

    if (copiedScale != scale || copiedFrom.getPixelData() != picture.getPixelData())
    {
        inverseScale = exactInverse (scale);
        copiedScale = scale;
        copiedFrom = picture;
        copy = {};

        if (inverseScale > 0.0f)
        {
            // Drawn as the component would draw it in full view: the same
            // transform, and a clip holding the whole picture.
            const auto area = picture.getBounds().toFloat().transformedBy (juce::AffineTransform::scale (scale))
                                  .getSmallestIntegerContainer();
            copy = juce::Image (juce::Image::ARGB, juce::jmax (1, area.getRight()), juce::jmax (1, area.getBottom()), true);
            juce::Graphics copyContext (copy);
            copyContext.addTransform (juce::AffineTransform::scale (scale));
            copyContext.drawImageAt (picture, 0, 0);
        }
    }

    if (! copy.isValid())
    {
        g.drawImageAt (picture, 0, 0);
        return;
    }

    g.drawImageTransformed (copy, juce::AffineTransform::scale (inverseScale));
}
