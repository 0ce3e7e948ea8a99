#pragma once

// Per-sample step of the level rider, inlined into LevelerEngine's sample loop;
// the once-per-window work lives in LevelRider.cpp.

#include "engine/LevelerEngine.h"

inline void LevelerEngine::updateRider (float gmin, float peak) noexcept
{
    ++windowCount;
    windowMinGain = std::min (gmin, windowMinGain);
    riderPeak = std::max (riderPeakDecay * riderPeak, peak);

    if (windowCount >= 64)
        completeRiderWindow();
}
