#pragma once

#include <algorithm>
#include <cmath>

// Topology-preserving (trapezoidal) filters. Coefficients are designed in double
// and stored as float; every corner is held below 0.45 of the rate so that none
// reaches Nyquist.

inline double prewarpedCorner (double cornerHz, double sampleRate) noexcept
{
    constexpr double pi = 3.141592653589793238;
    return std::tan (std::min (cornerHz, 0.45 * sampleRate) * pi / sampleRate);
}

// One-pole low-pass. The high band is x minus the output.
struct OnePoleFilter
{
    float G = 0.5f;
    float s = 0.0f;

    void setCutoff (double cornerHz, double sampleRate) noexcept
    {
        const double t = prewarpedCorner (cornerHz, sampleRate);
        G = (float) (t / (1.0 + t));
    }

    float process (float x) noexcept
    {
        const float v = (x - s) * G;
        const float y = v + s;
        s = y + v;
        return y;
    }
};

// Two-integrator state-variable filter; k is the damping (1/Q).
struct SvfFilter
{
    float g = 0.0f;
    float k = 1.4142135f;
    float h = 1.0f;
    float s1 = 0.0f;
    float s2 = 0.0f;

    struct Outputs { float hp, lp; };

    void setCutoff (double cornerHz, double sampleRate, float damping) noexcept
    {
        g = (float) prewarpedCorner (cornerHz, sampleRate);
        k = damping;
        h = 1.0f / ((g + k) * g + 1.0f);
    }

    Outputs process (float x) noexcept
    {
        const float hp = (x - (g + k) * s1 - s2) * h;
        const float p = g * hp;
        const float bp = p + s1;
        s1 = p + bp;
        const float q = g * bp;
        const float lp = q + s2;
        s2 = q + lp;
        return { hp, lp };
    }
};
