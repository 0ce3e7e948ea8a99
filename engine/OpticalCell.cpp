#include "engine/OpticalCell.h"

double msToCoefficient (double ms, double sampleRate) noexcept
{
    return std::exp (-1.0 / (std::max (ms, 0.01) * 0.001 * sampleRate));
}

void OpticalCell::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    envelope = panelLight = slowLight = memory = 0.0f;
    releaseUpdateCounter = 0;
    setType (type != nullptr ? *type : cellTypes[0]);
}

void OpticalCell::setType (const CellType& row) noexcept
{
    type = &row;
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
    const double fill = (double) std::clamp (memory, 0.0f, 1.0f);
    slowReleaseCoeff = (float) msToCoefficient ((fill * type->memoryReleaseFactor + 1.0) * type->slowReleaseMs, sampleRate);
}
