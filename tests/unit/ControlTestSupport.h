#pragma once

#include "editor/PanelImages.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <vector>

namespace controls_test
{
    // Paints a component (and its look-and-feel) into a transparent image of its size.
    inline juce::Image render (juce::Component& component)
    {
        juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()),
                           juce::jmax (1, component.getHeight()), true);
        juce::Graphics g (image);
        component.paintEntireComponent (g, true);
        return image;
    }

    // Keeps a render and, if the test has failed by the end of its scope, saves it
    // as a PNG under the test output folder to be looked at.
    class RenderArtefact
    {
    public:
        RenderArtefact (juce::String nameToUse, juce::Image imageToKeep)
            : name (std::move (nameToUse)), image (std::move (imageToKeep)) {}

        ~RenderArtefact()
        {
            const auto file = juce::File (ORVANTA_TEST_OUTPUT_DIR).getChildFile (name + ".png");
            file.deleteFile(); // nothing stale from an earlier run

            if (! ::testing::Test::HasFailure() || ! image.isValid())
                return;

            file.getParentDirectory().createDirectory();

            if (juce::FileOutputStream out (file); out.openedOk())
            {
                juce::PNGImageFormat().writeImageToStream (image, out);
                ADD_FAILURE() << "render saved to " << file.getFullPathName();
            }
        }

        const juce::Image& get() const noexcept { return image; }

    private:
        juce::String name;
        juce::Image image;
    };

    // Stands in for an embedded picture while it is in scope, so drawing tests do
    // not depend on the art. Declare it before the component that loads the picture.
    class PictureOverride
    {
    public:
        PictureOverride (const juce::String& fileName, const juce::Image& imageToUse) : image (imageToUse)
        {
            juce::ImageCache::releaseUnusedImages();
            const auto key = panelImageCacheKey (fileName);
            EXPECT_FALSE (juce::ImageCache::getFromHashCode (key).isValid()) << "an earlier override is still in use";
            juce::ImageCache::addImageToCache (image, key);
        }

        ~PictureOverride()
        {
            image = {};
            juce::ImageCache::releaseUnusedImages();
        }

    private:
        juce::Image image; // keeps the override in the cache while in scope
    };

    inline juce::Image solidPicture (const juce::String& fileName, juce::Colour colour)
    {
        const auto bounds = panelImageBounds (fileName);
        juce::Image image (juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), true);
        image.clear (image.getBounds(), colour);
        return image;
    }

    inline juce::Image transparentPicture (const juce::String& fileName)
    {
        return solidPicture (fileName, juce::Colours::transparentBlack);
    }

    inline juce::MouseEvent mouseEventAt (juce::Component& component, float x, float y)
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), { x, y }, {},
                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                 juce::MouseInputSource::defaultTiltY, &component, &component, now, { x, y }, now, 1, false };
    }

    // Counts the repaint requests a visible component makes from now on. The
    // component owns the probe; the counter must go before the component does.
    class RepaintCounter
    {
    public:
        explicit RepaintCounter (juce::Component& componentToWatch) : component (componentToWatch)
        {
            component.setVisible (true);
            component.setCachedComponentImage (new Probe (count));
            count = 0;
        }

        ~RepaintCounter() { component.setCachedComponentImage (nullptr); }

        int count = 0;

    private:
        struct Probe : public juce::CachedComponentImage
        {
            explicit Probe (int& c) : counter (c) {}
            void paint (juce::Graphics&) override {}
            bool invalidateAll() override { ++counter; return false; }
            bool invalidate (const juce::Rectangle<int>&) override { ++counter; return false; }
            void releaseResources() override {}
            int& counter;
        };

        juce::Component& component;
    };

    // Records what reaches the host from one parameter: gesture starts and ends,
    // and each new normalised value, in order.
    class ParameterRecorder : public juce::AudioProcessorParameter::Listener
    {
    public:
        explicit ParameterRecorder (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
        ~ParameterRecorder() override { parameter.removeListener (this); }

        void parameterValueChanged (int, float newValue) override { events.push_back ("value " + juce::String (newValue, 4)); }
        void parameterGestureChanged (int, bool starting) override { events.push_back (starting ? "begin" : "end"); }

        std::vector<juce::String> events;

    private:
        juce::AudioProcessorParameter& parameter;
    };

    // Premultiplied channel values of a pixel, 0 to 255.
    inline float premultipliedRed (juce::Colour c)   { return c.getFloatAlpha() * (float) c.getRed(); }
    inline float premultipliedGreen (juce::Colour c) { return c.getFloatAlpha() * (float) c.getGreen(); }
    inline float premultipliedBlue (juce::Colour c)  { return c.getFloatAlpha() * (float) c.getBlue(); }

    // The largest value of some pixel measure over an area of the image.
    template <typename Measure>
    float maxOver (const juce::Image& image, juce::Rectangle<int> area, Measure measure)
    {
        float best = 0.0f;
        area = area.getIntersection (image.getBounds());

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                best = juce::jmax (best, measure (image.getPixelAt (x, y)));

        return best;
    }

    inline float alphaOf (juce::Colour c) { return (float) c.getAlpha(); }
}
