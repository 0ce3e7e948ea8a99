#pragma once

// The engine's per-block snapshot of the parameters, in engine units.
struct EngineParams
{
    float peakReduction = 40.0f; // 0..100
    float gainDb = 0.0f;
    bool limit = false;
    int cellType = 0;            // clamped by the engine
    int outputTube = 0;          // clamped by the engine
    float sidechainHz = 20.0f;   // 20.5 and below: off
    float emphasis = 0.0f;       // 0..1
    float mix = 1.0f;            // 0 = dry, 1 = wet
    float targetDb = 0.0f;       // 0 = level rider off
    int stereoMode = 0;          // 0 = Link, 1 = Dual, 2 = M/S
};

namespace StereoMode
{
    inline constexpr int link = 0, dual = 1, midSide = 2;
}
