#include "editor/PixelAlignedPicture.h"

bool PixelAlignedPicture::remake (const juce::Image& picture, float scale, juce::Rectangle<int> inView)
{
    copiedScale = scale;
    copiedFrom = picture;
    copiedView = inView;
    copy = {};

    if (inView.isEmpty() || ! unscale.find (scale))
        return false;

    // Drawn as the component draws it with all of it in view: the same
    // transform, and a clip that ends where the view ends.
    copy = juce::Image (juce::Image::ARGB, inView.getRight(), inView.getBottom(), true);
    juce::Graphics copyContext (copy);
    copyContext.addTransform (juce::AffineTransform::scale (scale));
    copyContext.drawImageAt (picture, 0, 0);
    return true;
}

juce::Rectangle<int> PixelAlignedPicture::areaInView (const juce::Component& component)
{
    const auto* parent = component.getParentComponent();
    return parent == nullptr ? juce::Rectangle<int>()
                             : component.getBoundsInParent().getIntersection (parent->getLocalBounds());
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

    const auto inView = areaInView (component);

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

    // Only the part of the copy within the clip: the framework prepares a clip
    // table as large as the image it draws, which for the whole copy costs more
    // than copying the few pixels a small repaint needs.
    const auto needed = (g.getClipBounds().toFloat() * scale).getSmallestIntegerContainer().expanded (1)
                            .getIntersection (copy.getBounds());
    if (needed.isEmpty())
        return;

    juce::Graphics::ScopedSaveState unscaled (g);
    unscale.applyTo (g);
    g.drawImageAt (copy.getClippedImage (needed), needed.getX(), needed.getY());
}
