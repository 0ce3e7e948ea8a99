#pragma once

#include <array>

// The VU meter's printed scale, in the face art's units: each point's level, the
// needle angle there (degrees, 0 = straight up, clockwise positive) and the
// scale arc's distance from the pivot along that angle.
struct VuScalePoint
{
    float db;
    float angleDegrees;
    float radius;
};

inline constexpr std::array<VuScalePoint, 11> vuScale {{
    { -20.0f, -27.336f, 1439.9f },
    { -10.0f, -23.034f, 1454.3f },
    {  -7.0f, -16.918f, 1469.5f },
    {  -5.0f, -10.617f, 1482.7f },
    {  -3.0f,  -4.939f, 1493.4f },
    {  -2.0f,   0.0f,   1497.0f },
    {  -1.0f,   5.406f, 1492.4f },
    {   0.0f,  11.341f, 1484.0f },
    {   1.0f,  16.915f, 1472.2f },
    {   2.0f,  23.207f, 1455.7f },
    {   3.0f,  27.316f, 1438.6f },
}};

// Needle angle in degrees for a level in dB: linear in amplitude between scale
// points, continued linearly in dB beyond the two ends.
float vuNeedleAngleDegrees (float db);

inline constexpr float vuDegreesToRadians = 0.017453292f;
