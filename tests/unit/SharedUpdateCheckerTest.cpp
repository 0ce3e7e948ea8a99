/*
 * Checks that getSharedUpdateChecker gives every caller the same checker while one is held, and
 * that the holder's weak reference lets the checker die with its last owner. It also checks that
 * the next call builds a new checker from the settings as they are at that point.
 */
#include "editor/UpdateChecker.h"

#include "TemporarySettings.h"

#include <gtest/gtest.h>

TEST (SharedUpdateChecker, OpenEditorsShareOneCheckerThatDiesWithTheLast)
{
    TemporarySettings settings;
    SharedCheckerHolder holder;
    const juce::String root = "https://site.test/";

    auto first = getSharedUpdateChecker (holder, root, settings.options());
    auto second = getSharedUpdateChecker (holder, root, settings.options());

    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first, second);
    EXPECT_EQ (first.use_count(), 2);   // the holder owns nothing

    std::weak_ptr<UpdateChecker> watch = first;
    first.reset();
    EXPECT_FALSE (watch.expired());
    second.reset();
    EXPECT_TRUE (watch.expired());
    EXPECT_TRUE (holder.checker.expired());

    // The next editor gets a new checker that reads the settings afresh.
    {
        // Ending this scope destroys the file object, which writes the value out before the third
        // checker reads the settings.
        juce::PropertiesFile file (settings.options());
        file.setValue ("updateLatestVersion", "0.9.2");
    }

    auto third = getSharedUpdateChecker (holder, root, settings.options());
    ASSERT_NE (third, nullptr);
    EXPECT_EQ (third->status, UpdateStatus::updateAvailable);
}
