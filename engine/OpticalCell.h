#pragma once

#include "engine/CellTypes.h"
#include "engine/EngineMaths.h"

#include <algorithm>
#include <cmath>

// One-pole smoothing coefficient for a time constant; below 0.01 ms counts as 0.01 ms.
double msToCoefficient (double ms, double sampleRate) noexcept;

// Electroluminescent panel lit by the detector, read by a photoresistor whose
// conductance pulls the gain down. A slow light path releases more slowly the
// more light the cell has recently seen (its memory).
struct OpticalCell
{
    const CellType* type = nullptr;
    double sampleRate = 44100.0;
    float lightExponent = 5.0f;
    float envelope = 0.0f;
    float panelLight = 0.0f;
    float slowLight = 0.0f;
    float memory = 0.0f;
    float light = 0.0f;           // currentLight() as of the last processSample, kept for the meters
    float weight = 0.0f, gamma = 1.0f, sensitivity = 0.0f; // the type's values in single precision
    bool linearConductance = false; // gamma of 1: the power is the identity
    const fastmaths::GainTable* gainTable = nullptr; // the type's gain by light, for the fast maths
    float envAttackCoeff = 0.0f, envReleaseCoeff = 0.0f;
    float panelAttackCoeff = 0.0f, panelReleaseCoeff = 0.0f;
    float slowAttackCoeff = 0.0f, slowReleaseCoeff = 0.0f;
    float memoryChargeCoeff = 0.0f, memoryDischargeCoeff = 0.0f;
    int releaseUpdateCounter = 0;

    void prepare (double newSampleRate) noexcept;
    void setType (const CellType& row) noexcept;

    // The light the present envelope drives, bent toward lightCeiling (below the
    // top of the fast cell gain's table).
    template <typename Maths = EngineMaths>
    float currentLight() const noexcept { return lightOf<Maths> (envelope, lightExponent); }

    template <typename Maths = EngineMaths>
    static float lightOf (float env, float exponent) noexcept
    {
        return Maths::bentLight (Maths::lightPower (std::min (50.0f, env), exponent));
    }

    // Gain in (0, 1] for one detector sample.
    template <typename Maths = EngineMaths>
    float processSample (float x) noexcept
    {
        const float a = std::abs (x);
        follow (envelope, a, envAttackCoeff, envReleaseCoeff);
        light = currentLight<Maths>();
        follow (panelLight, light, panelAttackCoeff, panelReleaseCoeff);

        if (--releaseUpdateCounter <= 0)
            refreshSlowRelease();

        follow (slowLight, light, slowAttackCoeff, slowReleaseCoeff);

        const float l = (1.0f - weight) * panelLight + weight * slowLight;
        follow (memory, l, memoryChargeCoeff, memoryDischargeCoeff);

        return Maths::cellGain (l, gamma, sensitivity, linearConductance, gainTable);
    }

    static void follow (float& s, float target, float rising, float falling) noexcept
    {
        s = (s - target) * (target > s ? rising : falling) + target;
    }

    void refreshSlowRelease() noexcept;
};
