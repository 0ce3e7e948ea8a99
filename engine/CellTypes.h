#pragma once

#include <juce_core/juce_core.h>

#include <array>

// One optical cell model: how fast the panel lights, how long it lets go,
// and how the photoresistor turns light into gain reduction.
struct CellType
{
    const char* name;
    const char* typeName;
    double envAttackMs, envReleaseMs;
    double panelAttackMs, panelReleaseMs;
    double slowAttackMs, slowReleaseMs;
    double slowWeight;
    double gamma;
    double sensitivity;
    double memoryChargeSeconds, memoryDischargeSeconds;
    double memoryReleaseFactor;
};

// Row index = choice index of the "cellType" parameter.
inline constexpr std::array<CellType, 4> cellTypes {{
    { "NEW",   "TYPE B", 0.2, 1.5, 23, 15,  320, 860,  0.35, 1.3,  1.0,  8,  40, 0.7 },
    { "AGED",  "TYPE B", 0.3, 2.0, 45, 70,  300, 2500, 0.5,  1.0,  0.85, 6,  60, 1.5 },
    { "EARLY", "TYPE A", 0.4, 2.5, 80, 150, 500, 3500, 0.55, 0.95, 0.8,  10, 80, 1.5 },
    { "FAST",  "MODERN", 0.1, 2.0, 10, 22,  107, 420,  0.15, 1.5,  1.2,  5,  20, 0.35 },
}};

// "NEW - TYPE B", ... in row order: the "Cell" parameter's choice list.
juce::StringArray makeCellChoices();
