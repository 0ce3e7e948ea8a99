#pragma once

#include <atomic>

// Meter exchange cells: the audio thread accumulates with these once per block,
// the panel timer takes and resets a cell with exchange (0.0f).
// A value that is not beyond the stored one writes nothing.
inline void accumulateMax (std::atomic<float>& cell, float value) noexcept
{
    auto stored = cell.load();
    while (value > stored && ! cell.compare_exchange_weak (stored, value)) {}
}

inline void accumulateMin (std::atomic<float>& cell, float value) noexcept
{
    auto stored = cell.load();
    while (value < stored && ! cell.compare_exchange_weak (stored, value)) {}
}

inline float takeAndReset (std::atomic<float>& cell) noexcept
{
    return cell.exchange (0.0f);
}
