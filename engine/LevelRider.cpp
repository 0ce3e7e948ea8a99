#include "engine/LevelerEngine.h"

// The level rider steers the detector level so that the average gain reduction
// approaches "Target": it measures the cells' gain in windows of 64 oversampled
// samples, adapts only while there is signal, fast for the first five seconds of
// signal and slowly afterwards, with a limited slew.

void LevelerEngine::resetRider() noexcept
{
    riderActive = false;
    riderAverageGrDb = riderPeak = riderSlowPeak = riderTime = 0.0f;
    windowMinGain = 1.0f;
    windowCount = 0;
    riderPeakDecay = (float) std::exp (-1.0 / (0.3 * oversampledRate)); // 300 ms peak decay
}

void LevelerEngine::engageOrReleaseRider() noexcept
{
    if (params.targetDb > 0.0f)
    {
        if (! riderActive)
        {
            riderActive = true;
            riderAverageGrDb = 0.0f;
            riderTime = 0.0f;
            riderThresholdDb = detectorLevelDb (params.peakReduction);
        }
    }
    else
    {
        riderActive = false;
    }
}

void LevelerEngine::completeRiderWindow() noexcept
{
    const float dt = 64.0f / (float) oversampledRate;
    const float grDb = windowMinGain > 0.0f ? std::max (20.0f * std::log10 (windowMinGain), -60.0f) : -60.0f;
    windowMinGain = 1.0f;
    windowCount = 0;

    const float fall = std::pow (10.0f, -dt / 20.0f); // 1 dB per second
    riderSlowPeak = std::max (fall * riderSlowPeak, riderPeak);

    const bool signal = riderPeak > 0.003f && riderPeak > 0.125f * riderSlowPeak;
    if (! riderActive || ! signal)
        return;

    const bool early = riderTime < 5.0f;
    riderTime = riderTime + dt;

    const float tau = early ? 0.7f : 3.0f;
    riderAverageGrDb = (-grDb - riderAverageGrDb) * dt / tau + riderAverageGrDb;

    const float gain = early ? 1.0f : 0.12f;
    const float slew = early ? 6.0f : 3.0f;
    const float step = std::clamp (gain * (params.targetDb - riderAverageGrDb) * dt, -slew * dt, slew * dt);
    riderThresholdDb = std::clamp (riderThresholdDb + step, -20.0f, 60.0f);
}
