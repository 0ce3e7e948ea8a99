/*
 * Builds a compile-time gain table for each cell type and turns a type's millisecond and second
 * times into one-pole coefficients at the cell's rate. prepare stores the rate, clears the
 * envelopes and memory, then reruns setType, because every coefficient depends on the rate.
 * refreshSlowRelease later rewrites the slow release coefficient from the memory fill.
 */
#include "engine/OpticalCell.h"

#include <iterator>

namespace
{
    // Built from the single-precision gamma and sensitivity that the plain form uses.
    constexpr fastmaths::GainTable makeGainTable (const CellType& row)
    {
        return fastmaths::makeGainTable ((double) (float) row.gamma, (double) (float) row.sensitivity);
    }

    constexpr fastmaths::GainTable gainTables[] = {
        makeGainTable (cellTypes[0]), makeGainTable (cellTypes[1]), makeGainTable (cellTypes[2]), makeGainTable (cellTypes[3]),
    };
    // One table per row, so the index found in setType always has a table.
    static_assert (std::size (gainTables) == cellTypes.size());
}

double msToCoefficient (double ms, double sampleRate) noexcept
{
    // Times below 0.01 ms are raised to it, so zero or negative times never divide by zero; 10 ms
    // at 48000 Hz gives exp(-1/480), about 0.99792.
    return std::exp (-1.0 / (std::max (ms, 0.01) * 0.001 * sampleRate));
}

void OpticalCell::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    envelope = panelLight = slowLight = memory = light = 0.0f;
    releaseUpdateCounter = 0;
    // A cell that has never been typed takes the first row.
    setType (type != nullptr ? *type : cellTypes[0]);
}

void OpticalCell::setType (const CellType& row) noexcept
{
    type = &row;
    weight = (float) row.slowWeight;
    gamma = (float) row.gamma;
    sensitivity = (float) row.sensitivity;
    linearConductance = row.gamma == 1.0;
    gainTable = nullptr;
    // Matched by address, so a row that is not an element of cellTypes leaves gainTable null.
    for (size_t i = 0; i < cellTypes.size(); ++i)
        if (&cellTypes[i] == &row)
            gainTable = &gainTables[i];
    envAttackCoeff = (float) msToCoefficient (row.envAttackMs, sampleRate);
    envReleaseCoeff = (float) msToCoefficient (row.envReleaseMs, sampleRate);
    panelAttackCoeff = (float) msToCoefficient (row.panelAttackMs, sampleRate);
    panelReleaseCoeff = (float) msToCoefficient (row.panelReleaseMs, sampleRate);
    slowAttackCoeff = (float) msToCoefficient (row.slowAttackMs, sampleRate);
    memoryChargeCoeff = (float) msToCoefficient (1000.0 * row.memoryChargeSeconds, sampleRate);
    memoryDischargeCoeff = (float) msToCoefficient (1000.0 * row.memoryDischargeSeconds, sampleRate);
    releaseUpdateCounter = 0;
    slowReleaseCoeff = (float) msToCoefficient (row.slowReleaseMs, sampleRate);
}

// A fuller memory stretches the slow release by up to (1 + memoryReleaseFactor).
void OpticalCell::refreshSlowRelease() noexcept
{
    releaseUpdateCounter = 32;
    // Clamping the fill keeps the stretch within the stated bound: fill 0.5 with factor 2 doubles
    // slowReleaseMs.
    const double fill = (double) std::clamp (memory, 0.0f, 1.0f);
    slowReleaseCoeff = (float) msToCoefficient ((fill * type->memoryReleaseFactor + 1.0) * type->slowReleaseMs, sampleRate);
}
