/*
 * Checks how parseVersion reads a version text into three integers and how isNewerVersion compares
 * two such texts. The case tables cover surrounding whitespace, extra parts, suffixes, empty
 * parts, signs and text that is not a number. On a failure each loop prints the text it was
 * testing.
 */
#include "editor/VersionCompare.h"

#include <gtest/gtest.h>

TEST (VersionCompare, ParsesTheFirstThreeNumbers)
{
    struct Case { const char* text; std::array<int, 3> expected; };

    // Per the table, an empty part between dots reads as 0 and the parts after it keep their
    // places. A part that starts with a letter reads as 0, so "v1.2.3" becomes 0.2.3. A leading
    // minus is kept.
    const Case cases[] = {
        { "0.9.1", { 0, 9, 1 } },
        { "  0.10.0 \t", { 0, 10, 0 } },
        { "0.9.1.7", { 0, 9, 1 } },
        { "0.9.1-rc", { 0, 9, 1 } },
        { "1.0", { 1, 0, 0 } },
        { "2", { 2, 0, 0 } },
        { "1..2", { 1, 0, 2 } },
        { "v1.2.3", { 0, 2, 3 } },
        { "-1.2.3", { -1, 2, 3 } },
        { "", { 0, 0, 0 } },
        { "   ", { 0, 0, 0 } },
        { "banana", { 0, 0, 0 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (parseVersion (c.text), c.expected) << '"' << c.text << '"';
}

TEST (VersionCompare, NewerAgainstTheProgramVersion)
{
    struct Case { const char* candidate; bool newer; };

    const Case cases[] = {
        { "1.0", true },
        { "0.9.2", true },
        { " 0.10.0 ", true },   // numbers, not texts
        { "0.9.1", false },
        { "0.9.1.7", false },   // a fourth part is ignored
        { "0.9.1-rc", false },
        { "0.9.0", false },
        { "0.8.9", false },
        { "v1.0.0", false },    // a leading letter makes the major 0
        { "", false },
        { "   ", false },
        { "not a version", false },
    };

    // Every candidate is judged against a fixed program version of 0.9.1, so only strictly higher
    // versions count as newer.
    for (const auto& c : cases)
        EXPECT_EQ (isNewerVersion (c.candidate, "0.9.1"), c.newer) << '"' << c.candidate << '"';
}

TEST (VersionCompare, FirstDifferingPartDecides)
{
    // The major part decides before anything else, so 2.0.0 beats 1.99.99 even though its minor
    // and patch parts are smaller.
    EXPECT_TRUE (isNewerVersion ("2.0.0", "1.99.99"));
    EXPECT_FALSE (isNewerVersion ("1.99.99", "2.0.0"));
    EXPECT_TRUE (isNewerVersion ("1.2.10", "1.2.9"));
    EXPECT_FALSE (isNewerVersion ("1.2.3", "1.2.3"));
}
