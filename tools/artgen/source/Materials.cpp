/*
 * Paints two procedural surfaces straight into an image's pixels, each set by its seed and area.
 * paintLeather builds a height field from warped cellular noise in a first pass, then lights it
 * from the top left in a second pass using each pixel's diagonal neighbours. paintWalnut colours
 * each pixel in one pass from wandering sine grain, fibre noise and a brightness roll across the
 * area's width. Leather samples noise in coordinates relative to the area, walnut in image
 * coordinates, so walnut areas side by side with one seed join up.
 */
#include "Materials.h"

#include "Noise.h"

#include <cmath>
#include <vector>

namespace artgen
{

namespace
{
    float smoothStep (float edge0, float edge1, float x) noexcept
    {
        // Needs edge1 to differ from edge0; gives 0 below edge0, 1 above edge1 and an S-curve
        // between.
        const auto t = juce::jlimit (0.0f, 1.0f, (x - edge0) / (edge1 - edge0));
        return t * t * (3.0f - 2.0f * t);
    }

    juce::uint8 channel (float v) noexcept
    {
        // Rounds to nearest, then clamps, so 255.6 gives 255 and -3 gives 0.
        return (juce::uint8) juce::jlimit (0, 255, (int) std::lround (v));
    }
}

void paintLeather (juce::Image& image, juce::Rectangle<int> area, juce::int64 seed)
{
    const LatticeNoise warp (seed), mottle (seed + 1), fine (seed + 2);
    const CellularNoise pebbles (seed + 3);

    const auto w = area.getWidth(), h = area.getHeight();
    std::vector<float> height ((size_t) (w * h));

    // Pebble height: rounded tops inside each cell, creases along the borders,
    // pebbles of slightly different size and height.
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const auto fx = (float) x, fy = (float) y;
            // About one pebble per 6.5 px, shifted by up to 0.55 cells by slow noise; the second
            // warp sample is offset by (91, 37) so u and v wander independently.
            const auto u = fx / 6.5f + 1.1f * (warp.at (fx / 45.0f, fy / 45.0f) - 0.5f);
            const auto v = fy / 6.5f + 1.1f * (warp.at (fx / 45.0f + 91.0f, fy / 45.0f + 37.0f) - 0.5f);
            const auto s = pebbles.at (u, v);
            // crease is 0 on a cell border, where the two nearest points are equally far, and
            // reaches 1 once the nearest is 0.32 closer than the second.
            const auto crease = smoothStep (0.0f, 0.32f, s.second - s.nearest);
            const auto dome = 1.0f - 0.55f * s.nearest * s.nearest;
            // Top 8 bits of the cell index times a fixed odd multiplier give a per-pebble number
            // from 0 to 255, so lift runs from 0.8 to 1.0.
            const auto lift = 0.8f + 0.2f * (float) (((juce::uint32) s.cell * 2654435761u) >> 24) / 255.0f;
            height[(size_t) (y * w + x)] = crease * dome * lift + 0.12f * fine.at (fx / 1.7f, fy / 1.7f);
        }
    }

    juce::Image::BitmapData pixels (image, area.getX(), area.getY(), w, h, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const auto at = [&] (int px, int py)
            {
                return height[(size_t) (juce::jlimit (0, h - 1, py) * w + juce::jlimit (0, w - 1, px))];
            };

            const auto hv = at (x, y);
            // Slopes facing the top left catch the light.
            const auto slope = (at (x - 1, y - 1) - at (x + 1, y + 1)) * 0.5f;
            const auto light = juce::jlimit (-1.0f, 1.0f, -slope * 2.4f);
            const auto blotch = mottle.fractal ((float) x / 140.0f, (float) y / 140.0f, 3) - 0.5f;

            const auto base = 17.0f + 9.0f * hv + 7.0f * blotch;
            // Lit slopes gain up to 15 levels, shaded ones lose up to 9. Example: hv 1, blotch 0
            // and light 0.5 give value 33.5 and colour (38, 34, 30).
            const auto lit = light > 0.0f ? 15.0f * light : 9.0f * light;
            const auto value = base + lit;

            pixels.setPixelColour (x, y, juce::Colour (channel (value * 1.10f + 1.0f),
                                                       channel (value * 1.0f),
                                                       channel (value * 0.90f)));
        }
    }
}

void paintWalnut (juce::Image& image, juce::Rectangle<int> area, juce::int64 seed)
{
    const LatticeNoise flow (seed), fibres (seed + 1), figure (seed + 2);
    const auto w = area.getWidth(), h = area.getHeight();

    juce::Image::BitmapData pixels (image, area.getX(), area.getY(), w, h, juce::Image::BitmapData::writeOnly);

    const juce::Colour dark (0xff2a160b), mid (0xff5a341c), light (0xff8a5a34);

    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const auto fx = (float) (x + area.getX()), fy = (float) (y + area.getY());

            // Growth lines run down the board and wander a little.
            const auto wander = 14.0f * (flow.fractal (fx / 60.0f, fy / 420.0f, 4) - 0.5f)
                              + 5.0f * (figure.at (fx / 12.0f, fy / 90.0f) - 0.5f);
            // Period about 11.4 px across; cubing narrows the peaks, which become dark growth
            // lines once subtracted in shade.
            const auto line = 0.5f + 0.5f * std::sin ((fx + wander) * 0.55f);
            const auto growth = std::pow (line, 3.0f);
            const auto fibre = fibres.at (fx / 0.9f, fy / 26.0f);
            const auto shade = juce::jlimit (0.0f, 1.0f, 0.55f - 0.45f * growth + 0.35f * (fibre - 0.5f)
                                                          + 0.25f * (figure.fractal (fx / 25.0f, fy / 160.0f, 3) - 0.5f));

            // shade 0.25 gives halfway from dark to mid, 0.75 halfway from mid to light.
            auto colour = shade < 0.5f ? dark.interpolatedWith (mid, shade * 2.0f)
                                       : mid.interpolatedWith (light, (shade - 0.5f) * 2.0f);

            // The cheek's front is rounded: lacquer sheen on the side facing the
            // light, both edges falling away into shade.
            const auto across = ((float) x + 0.5f) / (float) w;
            const auto sheen = std::exp (-std::pow ((across - 0.3f) / 0.12f, 2.0f));
            // Brightness peaks at 42% across and falls to about 0.755 at the left edge and 0.45 at
            // the right; the sheen centres at 30%.
            const auto roll = 1.0f - 0.55f * std::pow (std::abs (across - 0.42f) / 0.58f, 2.5f);
            colour = colour.withMultipliedBrightness (roll)
                           .interpolatedWith (juce::Colour (0xffe9c9a0), 0.22f * sheen);

            pixels.setPixelColour (x, y, colour);
        }
    }
}

} // namespace artgen
