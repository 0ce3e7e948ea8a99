/*
 * Tests the about overlay by painting it into images and measuring bright ink in fixed rectangles,
 * by reading its child buttons, and by sending it bare mouse releases. The fixture ties a 1942 by
 * 809 panel to an UpdateChecker with temporary settings. announce writes the version under the
 * checker's lock, sets the status and refreshes the panel directly. One test instead pumps
 * messages until the panel reacts by itself. A last test checks that highlighting a PlateButton
 * changes only its rim.
 */
#include "editor/AboutPanel.h"

#include "MessagePump.h"
#include "TemporarySettings.h"

#include <gtest/gtest.h>

namespace
{
    // What the pixels of one rectangle show: how wide the bright ink spreads
    // and the colour of its brightest pixel.
    struct Ink
    {
        // Stays 0 when no pixel in the area is bright enough to count as ink.
        int width = 0;
        juce::Colour brightest;
    };

    Ink inkIn (const juce::Image& image, juce::Rectangle<int> area)
    {
        Ink ink;
        // left starts past the end and right before the start, so with no ink the width comes out
        // negative and clamps to 0. For statusLine, 560 - 1381 + 1 = -820.
        int left = area.getRight(), right = area.getX() - 1;
        float best = 0.0f;

        for (int y = area.getY(); y < area.getBottom(); ++y)
        {
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto c = image.getPixelAt (x, y);

                // Only brightness above 0.35 counts as ink for the width, but the brightest colour
                // is tracked over every pixel.
                if (c.getBrightness() > 0.35f)
                {
                    left = juce::jmin (left, x);
                    right = juce::jmax (right, x);
                }

                if (c.getBrightness() > best)
                {
                    best = c.getBrightness();
                    ink.brightest = c;
                }
            }
        }

        ink.width = juce::jmax (0, right - left + 1);
        return ink;
    }

    bool isAmber (juce::Colour c) { return c.getRed() > 230 && c.getBlue() < 110; }
    // Cream's red band stops at 215, below amber's 230, so no colour passes both checks.
    bool isCream (juce::Colour c) { return c.getRed() > 140 && c.getRed() < 215 && c.getBlue() > 100; }

    // These are panel coordinates, valid for the 1942 by 809 bounds the fixture sets.
    const juce::Rectangle<int> statusLine { 561, 584, 820, 26 };
    const juce::Rectangle<int> betaNote { 581, 432, 780, 30 };

    void releaseAt (juce::Component& component, float x, float y)
    {
        const juce::Point<float> at (x, y);
        const auto now = juce::Time::getCurrentTime();
        // The event sits in the panel's own coordinates, with the panel as both the event and the
        // original component, and a single click.
        const juce::MouseEvent event (juce::Desktop::getInstance().getMainMouseSource(), at, {},
                                      juce::MouseInputSource::defaultPressure,
                                      juce::MouseInputSource::defaultOrientation,
                                      juce::MouseInputSource::defaultRotation,
                                      juce::MouseInputSource::defaultTiltX,
                                      juce::MouseInputSource::defaultTiltY,
                                      &component, &component, now, at, now, 1, false);
        component.mouseUp (event);
    }
}

class AboutPanelTest : public ::testing::Test
{
protected:
    AboutPanelTest()
    {
        panel.setBounds (0, 0, 1942, 809);
        panel.onClose = [this] { ++closeRequests; };
    }

    // The version is written first and under stateLock, so it is in place when the status change
    // is seen.
    void announce (UpdateStatus status, const juce::String& version = {})
    {
        {
            const juce::ScopedLock sl (checker.stateLock);
            checker.latestVersion = version;
        }

        checker.setStatus (status);
        // Refreshing directly means no wait for the checker's change message.
        panel.refresh();
    }

    juce::Image render()
    {
        juce::Image image (juce::Image::ARGB, panel.getWidth(), panel.getHeight(), true);
        juce::Graphics g (image);
        panel.paintEntireComponent (g, false);
        return image;
    }

    // Children 0, 1 and 2 are used as the site, check and update buttons.
    juce::Button& button (int index) { return *dynamic_cast<juce::Button*> (panel.getChildComponent (index)); }

    TemporarySettings settings;
    UpdateChecker checker { "https://site.test/", settings.options() };
    AboutPanel panel { checker, "VST3" };
    int closeRequests = 0;
};

TEST_F (AboutPanelTest, StatusLineShowsEveryStatusInWords)
{
    announce (UpdateStatus::idle);
    const auto idle = inkIn (render(), statusLine);
    EXPECT_EQ (idle.width, 0) << "idle draws no status text";

    announce (UpdateStatus::checking);
    const auto checking = inkIn (render(), statusLine);
    announce (UpdateStatus::upToDate, "0.9.1");
    const auto upToDate = inkIn (render(), statusLine);
    announce (UpdateStatus::failed);
    const auto failed = inkIn (render(), statusLine);
    announce (UpdateStatus::updateAvailable, "0.9.2");
    const auto available = inkIn (render(), statusLine);

    for (const auto* ink : { &checking, &upToDate, &failed })
    {
        EXPECT_GT (ink->width, 100);
        EXPECT_TRUE (isCream (ink->brightest)) << ink->brightest.toDisplayString (true);
    }

    // "Checking for updates…" < "You have the latest version." < "Couldn't reach <host>. Check ...".
    EXPECT_LT (checking.width, upToDate.width);
    EXPECT_LT (upToDate.width, failed.width);

    EXPECT_GT (available.width, 100);
    // Only an available update is drawn amber; the other statuses are drawn cream.
    EXPECT_TRUE (isAmber (available.brightest)) << available.brightest.toDisplayString (true);
}

TEST_F (AboutPanelTest, BetaNoteIsDrawnUnderTheDescription)
{
    EXPECT_TRUE (isAmber (inkIn (render(), betaNote).brightest));
}

TEST_F (AboutPanelTest, UpdateButtonReplacesCheckButtonOnlyWithAnUpdate)
{
    auto& site = button (0);
    auto& check = button (1);
    auto& update = button (2);

    EXPECT_EQ (site.getButtonText(), MakerSite::host);
    EXPECT_EQ (check.getButtonText(), "Check for updates");
    EXPECT_EQ (site.getBounds(), juce::Rectangle<int> (661, 527, 300, 50));
    EXPECT_EQ (check.getBounds(), juce::Rectangle<int> (981, 527, 300, 50));
    // The update button takes the check button's exact place, so the two swap rather than sit side
    // by side.
    EXPECT_EQ (update.getBounds(), check.getBounds());

    EXPECT_TRUE (site.isVisible());
    EXPECT_TRUE (check.isVisible());
    EXPECT_FALSE (update.isVisible());

    // Live: the change message alone brings the overlay up to date.
    {
        const juce::ScopedLock sl (checker.stateLock);
        checker.latestVersion = "0.9.2";
    }
    checker.setStatus (UpdateStatus::updateAvailable);
    // This waits up to 2000 ms for the change message to reach the panel, with no explicit
    // refresh.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return update.isVisible(); }, 2000));
    EXPECT_FALSE (check.isVisible());
    EXPECT_EQ (update.getButtonText(), "Get version 0.9.2");

    checker.setStatus (UpdateStatus::upToDate);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return check.isVisible(); }, 2000));
    EXPECT_FALSE (update.isVisible());

    // announce refreshes directly, so visibility can be checked at once.
    for (auto status : { UpdateStatus::idle, UpdateStatus::checking, UpdateStatus::failed })
    {
        announce (status);
        EXPECT_TRUE (check.isVisible());
        EXPECT_FALSE (update.isVisible());
    }
}

TEST_F (AboutPanelTest, ClicksOutsideTheCardOrOnTheCloseBoxClose)
{
    struct Case { float x, y; bool closes; const char* where; };

    // The cases bracket each boundary. The card's right edge lies between x 1420.9 and 1421, and
    // its bottom edge between y 684.4 and 684.5. A release on an edge already closes. The close
    // box closes from corner to centre, but not to its right at x 1409.
    const Case cases[] = {
        { 700.0f, 300.0f, false, "inside the card" },
        { 521.0f, 124.5f, false, "card's top-left corner" },
        { 1420.9f, 300.0f, false, "just inside the right edge" },
        { 700.0f, 684.4f, false, "just inside the bottom edge" },
        { 1409.0f, 150.0f, false, "right of the close box" },
        { 100.0f, 100.0f, true, "dimmed area" },
        { 1421.0f, 300.0f, true, "on the card's right edge" },
        { 700.0f, 684.5f, true, "on the card's bottom edge" },
        { 1366.0f, 137.0f, true, "close box corner, outside the drawn cross" },
        { 1387.0f, 158.5f, true, "close box centre" },
    };

    for (const auto& c : cases)
    {
        // The count is reset per case, so each expectation counts that release alone.
        closeRequests = 0;
        releaseAt (panel, c.x, c.y);
        EXPECT_EQ (closeRequests, c.closes ? 1 : 0) << c.where;
    }

    panel.onClose = nullptr;
    releaseAt (panel, 100.0f, 100.0f);  // nothing to call, nothing happens
}

TEST_F (AboutPanelTest, CheckButtonStartsOneCheck)
{
    // Nothing listens on port 1 of the loopback, so the check ends in failure.
    TemporarySettings ownSettings;
    UpdateChecker unreachable ("http://127.0.0.1:1/", ownSettings.options());
    AboutPanel overlay (unreachable, "Standalone");
    overlay.setBounds (0, 0, 1942, 809);

    // Child 1 is the check button, clicked as a user would click it.
    dynamic_cast<juce::Button*> (overlay.getChildComponent (1))->triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&]
    {
        const juce::ScopedLock sl (unreachable.stateLock);
        // The check counts as done only when the status is failed and the worker thread has also
        // stopped. Both are read under stateLock.
        return unreachable.status == UpdateStatus::failed && ! unreachable.isThreadRunning();
    }, 5000));
}

TEST (PlateButton, HighlightRaisesOnlyTheRim)
{
    PlateButton plate ("Check for updates");
    plate.setSize (300, 50);

    // The same button is drawn twice, differing only in the highlight flag.
    const auto draw = [&] (bool highlighted)
    {
        juce::Image image (juce::Image::ARGB, 300, 50, true);
        juce::Graphics g (image);
        plate.paintButton (g, highlighted, false);
        return image;
    };

    const auto normal = draw (false);
    const auto lit = draw (true);
    // inside is the button inset by 5 pixels on every side. Every changed pixel must lie in that
    // border band, which holds 300 * 50 - 290 * 40 = 3400 pixels.
    const juce::Rectangle<int> inside (5, 5, 290, 40);
    int rimChanges = 0;

    for (int y = 0; y < 50; ++y)
    {
        for (int x = 0; x < 300; ++x)
        {
            if (normal.getPixelAt (x, y) == lit.getPixelAt (x, y))
                continue;

            EXPECT_FALSE (inside.contains (x, y)) << x << ", " << y;
            ++rimChanges;
        }
    }

    // More than 500 changed pixels shows that the rim as a whole lights up, not just a few stray
    // pixels.
    EXPECT_GT (rimChanges, 500);
    // Pixel (150, 2) sits in the middle of the top rim.
    EXPECT_GT (lit.getPixelAt (150, 2).getBrightness(), normal.getPixelAt (150, 2).getBrightness());
    EXPECT_EQ (plate.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
}
