#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

// The needle meter. It smooths the level it is given, draws the face with its
// numerals and mode label, the needle and its shadow, the pivot housing over the
// needle and a faint glint on the glass. Drawn in the 1774-unit space of the
// face art, scaled to the component's width.
class VuMeter : public juce::Component
{
public:
    VuMeter();
    ~VuMeter() override;

    // Moves the needle 35 % of the way towards the level, limited to [-22, 3.6] dB,
    // and repaints the strips that the needle (and its shadow) left and entered;
    // a needle that has not turned repaints nothing.
    void setValue (float db);
    void setLabel (const juce::String& text);

    float getValueDb() const noexcept { return valueDb; }
    const juce::String& getLabel() const noexcept { return label; }

    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    std::function<void()> onClick;

    static constexpr float faceWidth = 1774.0f;
    static constexpr float needleLength = 1465.0f;
    static const juce::Point<float> pivot;
    static const juce::Rectangle<float> glassArea;

private:
    // The needle is drawn twice, its shadow first: each layer a tapering quad
    // standing on the pivot, widths in pixels, the shadow moved by an offset.
    struct NeedleLayer
    {
        float baseWidth, tipWidth;
        juce::Point<float> pixelOffset;
        juce::Colour colour;
    };
    static const NeedleLayer needleLayers[2];

    float scale() const noexcept;
    std::array<juce::Point<float>, 4> needleCorners (const NeedleLayer& layer) const;
    juce::Path makeNeedlePath (const NeedleLayer& layer) const;
    juce::AffineTransform needleTransform (float angleRadians, juce::Point<float> pixelOffset) const;
    void repaintNeedle (float angleRadians);
    void drawNumerals (juce::Graphics& g) const;
    void drawLabel (juce::Graphics& g) const;
    void drawGlint (juce::Graphics& g) const;

    juce::Image faceImage;
    juce::Image coverImage;
    float valueDb = 0.0f;
    juce::String label;
    float requestedAngle; // the needle angle of the last repaint request, radians

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VuMeter)
};
