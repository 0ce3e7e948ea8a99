#include "editor/PixelAlignedPicture.h"

#include <cmath>

namespace
{
    float stepped (float value, int steps)
    {
        for (; steps > 0; --steps)
            value = std::nextafter (value, 2.0f * value);
        for (; steps < 0; ++steps)
            value = std::nextafter (value, 0.0f);
        return value;
    }

    // Factors whose product with the scale is exactly 1 in single precision,
    // applied one after the other as the context composes them, so that the copy
    // reaches the device through a pure translation. Not every scale has a single
    // such factor; a second one mends the last bit.
    bool findUndoFactors (float scale, float& first, float& second)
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
}

bool PixelAlignedPicture::remake (const juce::Image& picture, float scale, juce::Rectangle<int> inView)
{
    copiedScale = scale;
    copiedFrom = picture;
    copiedView = inView;
    copy = {};

    if (inView.isEmpty() || ! findUndoFactors (scale, undoScale, undoRest))
        return false;

    // Drawn as the component draws it with all of it in view: the same
    // transform, and a clip that ends where the view ends.
    copy = juce::Image (juce::Image::ARGB, inView.getRight(), inView.getBottom(), true);
    juce::Graphics copyContext (copy);
    copyContext.addTransform (juce::AffineTransform::scale (scale));
    copyContext.drawImageAt (picture, 0, 0);
    return true;
}

void PixelAlignedPicture::draw (juce::Graphics& g, const juce::Image& picture, const juce::Component& component)
{
    auto& context = g.getInternalContext();
    const float scale = component.getTransform().mat00;
    const auto* parent = component.getParentComponent();

    if (! picture.isValid() || parent == nullptr || context.isVectorDevice() || scale <= 0.0f
        || context.getPhysicalPixelScaleFactor() != scale || component.getPosition() != juce::Point<int>())
    {
        g.drawImageAt (picture, 0, 0);
        return;
    }

    const auto inView = component.getBoundsInParent().getIntersection (parent->getLocalBounds());

    if ((copiedScale != scale || copiedView != inView || copiedFrom.getPixelData() != picture.getPixelData())
        && ! remake (picture, scale, inView))
    {
        g.drawImageAt (picture, 0, 0);
        return;
    }

    if (! copy.isValid())
    {
        g.drawImageAt (picture, 0, 0);
        return;
    }

    juce::Graphics::ScopedSaveState unscaled (g);
    g.addTransform (juce::AffineTransform::scale (undoScale));
    if (undoRest != 1.0f)
        g.addTransform (juce::AffineTransform::scale (undoRest));
    g.drawImageAt (copy, 0, 0);
}
