#pragma once

#include "editor/GlowWindowPicture.h"
#include "editor/GlowPictureCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

// A window onto a lit part of the hardware: a glow round the picture, spreading
// into the window's margin, the part unlit, and over it the part lit at an
// opacity that follows the level. Each window says what its level is and how
// it looks; the drawing and the repaint areas follow from the same geometry.
class GlowWindow : public juce::Component
{
public:
    struct GlowStop
    {
        double position;     // from the glow's centre (0) to its radius (1)
        float alphaPerLevel; // the stop's alpha at a level of 1
    };

    struct Look
    {
        const char* unlitPictureName;
        const char* litPictureName;
        float margin;                      // round the picture area, for the glow
        juce::Colour glowColour;
        juce::Point<float> glowCentre;     // in fractions of the picture area
        float glowRadius;                  // in fractions of the window's width
        std::array<GlowStop, 3> stops;     // the first at the centre; beyond the last it fades out
        int numStops;
        juce::Rectangle<float> glowEllipse; // the shape filled, in fractions of the window's size
        float litOpacityPerLevel;           // limited to 1
    };

    explicit GlowWindow (const Look& lookToUse);
    ~GlowWindow() override;

    void paint (juce::Graphics& g) override;

    // Repaints what changed in the window's picture since the last call (nothing
    // when the level has not moved far enough to change a pixel); the panel's
    // timer calls it after each write.
    void repaintIfChanged();

    // What lies beneath the window, painted in the coordinates of its parent.
    // With it the window is opaque and paints that itself, which lets it keep
    // the pictures it shows most often and copy them instead of drawing again.
    // Pictures kept with an earlier backdrop are forgotten.
    void setBackdrop (std::function<void (juce::Graphics&)> paintBackdrop);
    const std::function<void (juce::Graphics&)>& getBackdrop() const noexcept { return backdrop; }

    // How many pictures the window keeps as device pixels, for tests.
    int numKeptPictures() const noexcept { return keptPictures.numKept(); }

protected:
    // The level the picture follows, 0 to 1 in use.
    virtual float getLevel() const = 0;

    // For the constructor of a window, once its level is set: what its first
    // paint shows, which later repaints are measured against.
    void noteFirstPicture() { requestedPicture = picture(); }

private:
    float shownLevel() const;
    GlowWindowPicture picture() const;
    juce::Rectangle<float> pictureArea() const;
    juce::Point<float> glowCentre() const;
    float glowRadius() const;
    juce::Rectangle<float> glowReach() const;
    void paintPicture (juce::Graphics& g, const GlowWindowPicture& shown) const;

    const Look& look;
    juce::Image unlitImage, litImage;
    GlowWindowPicture requestedPicture; // the picture of the last repaint request
    std::function<void (juce::Graphics&)> backdrop;
    GlowPictureCache keptPictures;

    friend struct FrontPanelProbe; // tests draw without the backdrop and keep the kept pictures

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlowWindow)
};
