/*
 * Fills the constants used by exp2Pair and tanhPair, each value in both lanes, in the order
 * PairConstants declares its members.
 */
#include "engine/FastMaths.h"

namespace fastmaths::detail
{
    namespace
    {
        constexpr __m128d both (double value) { return __m128d { value, value }; }
    }

    const PairConstants pairConstants {
        both (0x1.8p52 / 32.0),
        both (exp2C1), both (exp2C2), both (exp2C3), both (exp2C4), both (exp2C5),
        both (1.0),
        both (-10.0), both (10.0), both (2.0 / ln2), // tanh's range and its exp2 scale
    };
}
