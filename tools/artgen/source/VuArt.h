#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace artgen
{

// The needle meter's scale: dB, needle angle in degrees (0 straight up,
// clockwise positive) and the radius of the printed arc in face units, from a
// pivot at (885, 1730) of a face 1774 units wide.
struct VuScalePoint
{
    float db, angleDegrees, radius;
};

constexpr std::array<VuScalePoint, 11> vuScale {{
    { -20.0f, -27.336f, 1439.9f }, { -10.0f, -23.034f, 1454.3f }, { -7.0f, -16.918f, 1469.5f },
    {  -5.0f, -10.617f, 1482.7f }, {  -3.0f,  -4.939f, 1493.4f }, { -2.0f,   0.0f,   1497.0f },
    {  -1.0f,   5.406f, 1492.4f }, {   0.0f,  11.341f, 1484.0f }, {  1.0f,  16.915f, 1472.2f },
    {   2.0f,  23.207f, 1455.7f }, {   3.0f,  27.316f, 1438.6f },
}};

constexpr float vuFaceUnits = 1774.0f;
const juce::Point<float> vuPivot { 885.0f, 1730.0f };
const juce::Rectangle<float> vuGlass { 158.0f, 148.0f, 1459.0f, 590.0f };  // corner radius 46

// The meter's black bezel round the glass, in face units. Below it the face
// picture is transparent, so the COMPRESS / LIMIT lever under the meter sits on
// the panel's front.
const juce::Rectangle<float> vuBezel { 80.0f, 70.0f, 1614.0f, 739.0f };

// Needle angle in degrees for a level in dB, interpolated in linear amplitude
// between the scale points (the meter's own mapping).
float vuAngleFor (float db);

juce::Image drawVuFace();   // vu.png, 1100 x 550: bezel, glass window, scale arc, ticks, "VU"
juce::Image drawVuCover();  // vu_cover.png, 1100 x 550: the pivot housing on transparency

} // namespace artgen
