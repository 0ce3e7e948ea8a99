#pragma once

#include <juce_core/juce_core.h>

#include <array>

// Koren triode model constants plus the stage each tube sits in.
struct TubeModel
{
    const char* name;
    const char* typeName;
    double mu;
    double ex;
    double kg1;
    double kp;
    double kvb;
    double supplyVolts;
    double plateLoadOhms;
    double cgkPf;
    double cgpPf;
};

// Row index = choice index of the "outputTube" parameter. The last row is also
// the output stage's fixed driver.
inline constexpr std::array<TubeModel, 6> tubeModels {{
    { "PUNCH",  "12BH7", 16.5,  1.35, 900,  100, 300, 250, 22000,  3.2, 2.6 },
    { "SMOOTH", "12AU7", 21.5,  1.3,  1180, 84,  300, 250, 22000,  1.6, 1.5 },
    { "LARGE",  "6SN7",  20,    1.4,  1400, 120, 300, 250, 47000,  2.6, 4.0 },
    { "AIR",    "ECC88", 28,    1.3,  330,  320, 300, 200, 22000,  3.3, 1.4 },
    { "CLEAN",  "12AT7", 60,    1.35, 460,  300, 300, 250, 47000,  2.2, 1.5 },
    { "ROCK",   "12AX7", 100,   1.4,  1060, 600, 300, 250, 100000, 1.6, 1.7 },
}};

inline constexpr int driverTubeIndex = 5;

// How hard the engine drives each tube's curve, as a share of |bias|.
inline constexpr std::array<float, 6> tubeDriveFactors { 0.065f, 0.55f, 0.4f, 0.3f, 0.4f, 1.0f };

// "PUNCH - 12BH7", ... in row order: the "Output Tube" parameter's choice list.
juce::StringArray makeTubeChoices();
