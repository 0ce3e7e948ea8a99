#pragma once

#include <juce_core/juce_core.h>
#include <array>

namespace artgen
{

// Smooth value noise on a periodic 256 x 256 lattice, filled once from a
// seeded generator so every run draws the same texture.
class LatticeNoise
{
public:
    explicit LatticeNoise (juce::int64 seed);

    // 0..1, smooth, period 256 in both directions.
    float at (float x, float y) const noexcept;

    // Sum of octaves, each twice the frequency and `gain` times the amplitude
    // of the one before; normalised back to 0..1.
    float fractal (float x, float y, int octaves, float gain = 0.5f) const noexcept;

private:
    float lattice (int x, int y) const noexcept { return values[(size_t) ((y & 255) * 256 + (x & 255))]; }

    std::array<float, 256 * 256> values {};
};

// Cellular noise: distances to the nearest and second nearest of one random
// point per unit cell (period 256). F2 - F1 is small along the cell borders,
// which is what creases a pebbled grain.
class CellularNoise
{
public:
    explicit CellularNoise (juce::int64 seed);

    struct Sample
    {
        float nearest = 0.0f, second = 0.0f;
        int cell = 0;
    };

    Sample at (float x, float y) const noexcept;

private:
    std::array<float, 256 * 256 * 2> offsets {};
};

} // namespace artgen
