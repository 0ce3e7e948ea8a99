/*
 * Checks each of the six tube curves against fixed figures: the solved bias, small-signal gain,
 * Miller corner and drive product. It also checks that each curve's table is zero at the bias,
 * never decreasing and clamped at its ends. getTubeCurve must return shared curves and clamp
 * out-of-range rows to the first or last.
 */
#include "engine/TubeCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
    double smallSignalGain (const TubeModel& model, double bias)
    {
        // A central difference over ±0.005 around the bias, taken as the first value minus the
        // second, so a plate voltage that falls as the grid rises gives a positive gain; a 0.1
        // drop across 0.01 gives 10.
        return (plateVoltage (model, bias - 0.005) - plateVoltage (model, bias + 0.005)) / 0.01;
    }
}

TEST (TubeCurve, SolvedFiguresOfEveryRow)
{
    struct Expected { double bias, gain, millerKHz, driveProduct; };
    const Expected expected[] = {
        { -8.028072, 11.3214, 96.104, 0.5218 },
        { -5.520399, 12.4113, 155.928, 3.0362 },
        { -6.744869, 13.7748, 54.884, 2.6979 },
        { -3.716508, 22.2198, 94.568, 1.1150 },
        { -2.108966, 38.5631, 55.021, 0.8436 },
        { -0.890973, 64.7265, 29.878, 0.8910 },
    };

    for (int row = 0; row < 6; ++row)
    {
        const auto& model = tubeModels[(size_t) row];
        const auto& curve = *getTubeCurve (row);
        const auto& e = expected[row];
        SCOPED_TRACE (model.name);

        EXPECT_NEAR (curve.bias, e.bias, 5e-6);
        // Tolerance zero: the stored bias must be exactly what findBias computes.
        EXPECT_NEAR (curve.bias, findBias (model), 0.0);
        EXPECT_NEAR (smallSignalGain (model, curve.bias), e.gain, 5e-4);
        EXPECT_NEAR (curve.millerHz / 1000.0, e.millerKHz, 5e-4);
        EXPECT_NEAR ((float) std::abs (curve.bias) * tubeDriveFactors[(size_t) row], e.driveProduct, 5e-5);

        // The plate sits at 0.6 of the supply: 150 V, or 120 V for the 200 V row.
        EXPECT_NEAR (plateVoltage (model, curve.bias), 0.6 * model.supplyVolts, 1e-6);
    }
}

TEST (TubeCurve, TableIsZeroAtBiasMonotonicAndSaturates)
{
    for (int row = 0; row < 6; ++row)
    {
        const auto& curve = *getTubeCurve (row);
        ASSERT_EQ (curve.table.size(), (size_t) TubeCurve::tableSize);
        // The bias entry is exactly zero and lookup (0) returns it, so silence in gives silence
        // out.
        EXPECT_EQ (curve.table[TubeCurve::biasIndex], 0.0f);
        EXPECT_EQ (lookup (curve, 0.0f), 0.0f);
        for (size_t i = 1; i < curve.table.size(); ++i)
            ASSERT_GE (curve.table[i], curve.table[i - 1]) << "row " << row << " entry " << i;
    }

    const auto& driver = *getTubeCurve (driverTubeIndex);
    EXPECT_NEAR (driver.table.front(), -1.545, 1e-3);
    EXPECT_NEAR (driver.table.back(), 1.664, 1e-3);
    EXPECT_NEAR (lookup (driver, -1.0f), -0.884675, 1e-6);
    EXPECT_NEAR (lookup (driver, 1.0f), 1.057, 1e-3);
}

TEST (TubeCurve, LookupClampsItsRangeAndRejectsNonFinite)
{
    const auto& curve = *getTubeCurve (2);
    const float inf = std::numeric_limits<float>::infinity();

    EXPECT_EQ (lookup (curve, -80.0f), curve.table.front());
    EXPECT_EQ (lookup (curve, -500.0f), curve.table.front());
    EXPECT_NEAR (lookup (curve, 80.0f), curve.table.back(), 1e-3 * std::abs (curve.table.back()));
    EXPECT_EQ (lookup (curve, 80.0f), lookup (curve, 1.0e6f));
    // Non-finite input returns 0 rather than a table end.
    EXPECT_EQ (lookup (curve, inf), 0.0f);
    EXPECT_EQ (lookup (curve, -inf), 0.0f);
    EXPECT_EQ (lookup (curve, std::numeric_limits<float>::quiet_NaN()), 0.0f);

    // Linear interpolation between neighbouring entries.
    const float step = 160.0f / 8192.0f;
    // Each entry spans 160/8192 of the ±80 range, so zero sits at entry 4096 and 10.5 steps above
    // it lies halfway between entries 4106 and 4107.
    const float midway = lookup (curve, step * 10.5f);
    EXPECT_NEAR (midway, 0.5f * (curve.table[4106] + curve.table[4107]), 2e-5f);
}

TEST (TubeCurve, ListIsSharedAndIndexClamped)
{
    // Indices below 0 clamp to row 0 and indices above 5 clamp to row 5; equal pointers show that
    // the curves are shared rather than rebuilt.
    EXPECT_EQ (getTubeCurve (-1), getTubeCurve (0));
    EXPECT_EQ (getTubeCurve (6), getTubeCurve (5));
    EXPECT_EQ (getTubeCurve (3), getTubeCurve (3));
    EXPECT_NE (getTubeCurve (3), getTubeCurve (4));
}
