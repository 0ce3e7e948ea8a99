#include "editor/PixelAlignedPicture.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace
{
    // A picture of noise, so that any difference in resampling shows.
    juce::Image noisePicture (int width, int height)
    {
        juce::Image image (juce::Image::RGB, width, height, false);
        juce::Random random (7);
        const juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                data.setPixelColour (x, y, juce::Colour ((juce::uint32) random.nextInt() | 0xff000000u));
        return image;
    }

    // Draws the picture at (0, 0), through the copy or directly.
    struct PictureComponent : public juce::Component
    {
        PictureComponent (const juce::Image& p, bool c) : picture (p), throughCopy (c) { setSize (p.getWidth(), p.getHeight()); }

        void paint (juce::Graphics& g) override
        {
            if (throughCopy)
                aligned.draw (g, picture, *this);
            else
                g.drawImageAt (picture, 0, 0);
        }

        juce::Image picture;
        bool throughCopy;
        PixelAlignedPicture aligned;
    };

    // The component scaled inside an unscaled parent of the given width, as the
    // editor holds the panel.
    juce::Image renderScaled (PictureComponent& component, int width, juce::Rectangle<int> clip)
    {
        juce::Component parent;
        const float scale = (float) width / (float) component.getWidth();
        parent.setSize (width, juce::roundToInt ((float) component.getHeight() * scale));
        parent.addAndMakeVisible (component);
        component.setTransform (juce::AffineTransform::scale (scale));

        juce::Image image (juce::Image::ARGB, parent.getWidth(), parent.getHeight(), true);
        {
            juce::Graphics g (image);
            g.reduceClipRegion (clip);
            parent.paintEntireComponent (g, true);
        }
        parent.removeChildComponent (&component);
        return image;
    }

    int differingPixels (const juce::Image& a, const juce::Image& b)
    {
        int count = 0;
        const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                count += da.getPixelColour (x, y) != db.getPixelColour (x, y) ? 1 : 0;
        return count;
    }
}

TEST (PixelAlignedPicture, DrawsWhatThePictureItselfDrawsInFullView)
{
    const auto picture = noisePicture (1942, 809); // the panel's size

    // The editor's scales at its default, smallest and largest widths, and some in between.
    for (const int width : { 1359, 776, 1942, 777, 975, 1001, 1617 })
    {
        // Among them widths whose scale has no single exact inverse (777) and
        // widths at which the scaled picture reaches one pixel past the view (975).
        SCOPED_TRACE (width);
        PictureComponent direct (picture, false), copied (picture, true);
        const juce::Rectangle<int> everything (0, 0, 4000, 4000);
        const auto expected = renderScaled (direct, width, everything);
        EXPECT_EQ (differingPixels (renderScaled (copied, width, everything), expected), 0);
        EXPECT_TRUE (copied.aligned.getCopy().isValid());

        // A later partial repaint copies the same pixels into its area.
        const juce::Rectangle<int> part (17, 9, 60, 41);
        const auto partial = renderScaled (copied, width, part);
        const juce::Image::BitmapData dp (partial, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData de (expected, juce::Image::BitmapData::readOnly);
        int differing = 0;
        for (int y = part.getY(); y < part.getBottom(); ++y)
            for (int x = part.getX(); x < part.getRight(); ++x)
                differing += dp.getPixelColour (x, y) != de.getPixelColour (x, y) ? 1 : 0;
        EXPECT_EQ (differing, 0);
    }
}

TEST (PixelAlignedPicture, DrawsDirectlyWhereTheContextHasAnotherScale)
{
    // A snapshot of the component alone (or a host's own scaling) is not the
    // scale the copy is made for: the picture is drawn as it is, and no copy made.
    const auto picture = noisePicture (120, 80);
    PictureComponent copied (picture, true);
    juce::Component parent;
    parent.setSize (200, 200);
    parent.addAndMakeVisible (copied);
    copied.setTransform (juce::AffineTransform::scale (0.7f));
    const auto image = copied.createComponentSnapshot (copied.getLocalBounds(), true, 1.0f);
    EXPECT_FALSE (copied.aligned.getCopy().isValid());
    EXPECT_EQ (image.getPixelAt (10, 10), picture.getPixelAt (10, 10));
    parent.removeChildComponent (&copied);
}
