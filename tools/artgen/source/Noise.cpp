/*
 * Two seeded noise sources whose tables are filled once in their constructors from juce::Random
 * and only read afterwards. LatticeNoise blends lattice values bilinearly with a smooth fade, and
 * fractal sums shifted octaves of it; CellularNoise places one jittered point in each integer cell
 * and reports the nearest and second-nearest distances with the nearest cell's index.
 */
#include "Noise.h"

#include <cmath>

namespace artgen
{

namespace
{
    float smooth (float t) noexcept { return t * t * (3.0f - 2.0f * t); }
}

LatticeNoise::LatticeNoise (juce::int64 seed)
{
    juce::Random random (seed);

    for (auto& v : values)
        v = random.nextFloat();
}

float LatticeNoise::at (float x, float y) const noexcept
{
    const auto fx = std::floor (x), fy = std::floor (y);
    const auto ix = (int) fx, iy = (int) fy;
    // The fade makes the blend flat at lattice points, hiding the grid; the result stays within
    // the range of the stored values.
    const auto tx = smooth (x - fx), ty = smooth (y - fy);

    const auto top    = lattice (ix, iy)     + (lattice (ix + 1, iy)     - lattice (ix, iy))     * tx;
    const auto bottom = lattice (ix, iy + 1) + (lattice (ix + 1, iy + 1) - lattice (ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

float LatticeNoise::fractal (float x, float y, int octaves, float gain) const noexcept
{
    float sum = 0.0f, amplitude = 1.0f, total = 0.0f, frequency = 1.0f;

    for (int i = 0; i < octaves; ++i)
    {
        // Each octave is shifted so that the lattice points do not line up.
        sum += amplitude * at (x * frequency + 31.7f * (float) i, y * frequency + 17.3f * (float) i);
        total += amplitude;
        amplitude *= gain;
        frequency *= 2.0f;
    }

    // Dividing by the total weight keeps the range of at: three octaves at gain 0.5 weigh 1, 0.5
    // and 0.25 out of 1.75.
    return sum / total;
}

CellularNoise::CellularNoise (juce::int64 seed)
{
    juce::Random random (seed);

    for (auto& v : offsets)
        v = random.nextFloat();
}

CellularNoise::Sample CellularNoise::at (float x, float y) const noexcept
{
    const auto cx = (int) std::floor (x), cy = (int) std::floor (y);
    Sample s;
    // Large starting values, so the first point found replaces them.
    s.nearest = s.second = 1.0e9f;

    for (int dy = -1; dy <= 1; ++dy)
    {
        for (int dx = -1; dx <= 1; ++dx)
        {
            const auto gx = cx + dx, gy = cy + dy;
            // Cells wrap every 256, negatives too through the mask; each cell owns two consecutive
            // offsets, x then y, each in [0, 1).
            const auto index = (size_t) (((gy & 255) * 256 + (gx & 255)) * 2);
            const auto px = (float) gx + offsets[index];
            const auto py = (float) gy + offsets[index + 1];
            const auto d = std::sqrt ((px - x) * (px - x) + (py - y) * (py - y));

            // A distance equal to nearest goes to second, so the first cell found keeps the index.
            if (d < s.nearest)
            {
                s.second = s.nearest;
                s.nearest = d;
                s.cell = (int) (index / 2);
            }
            else if (d < s.second)
            {
                s.second = d;
            }
        }
    }

    return s;
}

} // namespace artgen
