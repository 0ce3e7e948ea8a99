// The update checker against a real local service over plain HTTP: the reply
// rules, what is stored, the request itself, and cancelling a hung request.

#include "editor/UpdateChecker.h"

#include "LocalUpdateService.h"
#include "MessagePump.h"
#include "TemporarySettings.h"

#include <gtest/gtest.h>

namespace
{
    // Reads status under stateLock, the same lock the check thread's state sits behind, so the
    // read cannot race a write from that thread.
    UpdateStatus statusOf (UpdateChecker& checker)
    {
        const juce::ScopedLock sl (checker.stateLock);
        return checker.status;
    }

    // Records the status each change message finds.
    struct ListenerLog : juce::ChangeListener
    {
        // Registers at construction and keeps the pointer, so detach can unregister early and the
        // destructor then has nothing left to do.
        explicit ListenerLog (UpdateChecker& c) : checker (&c) { checker->addChangeListener (this); }
        ~ListenerLog() override { detach(); }

        // Unregisters at most once: clearing the pointer turns a second call, from the destructor
        // after an explicit detach, into a no-op. The hang test detaches before destroying the
        // checker so no callback reaches an object being torn down.
        void detach()
        {
            if (checker != nullptr)
                checker->removeChangeListener (this);

            checker = nullptr;
        }

        // Runs on the message thread when a change message is delivered, so it records the status
        // at delivery time rather than at the broadcast; broadcasts that arrive close together may
        // reach it as one call.
        void changeListenerCallback (juce::ChangeBroadcaster*) override { seen.push_back (statusOf (*checker)); }

        UpdateChecker* checker;
        std::vector<UpdateStatus> seen;
    };

    // The ASSERT only leaves this helper, not the calling test. Five seconds bounds how long the
    // check thread may live.
    void runOneCheck (UpdateChecker& checker)
    {
        checker.checkNow();
        ASSERT_TRUE (checker.waitForThreadToExit (5000));
    }

    // Settings as an earlier successful check would have left them. The install id is 32
    // lower-case hex characters, so the constructor keeps it and the file is not rewritten before
    // the test takes its copy.
    juce::StringPairArray previousReply (const juce::String& root)
    {
        juce::StringPairArray values;
        values.set ("updateLastCheck", "1000");
        values.set ("updateLatestVersion", "0.9.1");
        values.set ("updateUrl", root + "orvanta/old");
        values.set ("installId", "00112233445566778899aabbccddeeff");
        return values;
    }
}

class UpdateCheckerService : public ::testing::Test
{
protected:
    // A fatal failure in SetUp stops gtest from running the test body, so no test runs against a
    // service that never started.
    void SetUp() override { ASSERT_TRUE (service.isRunning()) << "python3 could not start the local service"; }

    LocalUpdateService service;
    TemporarySettings settings;
};

TEST_F (UpdateCheckerService, ReplyWithAVersionIsStoredAndAnnounced)
{
    struct Case
    {
        const char* replyCase;
        UpdateStatus expected;
        const char* version;
        bool keepsItsUrl;
    };

    // Each reply case is a path prefix the local service answers differently. keepsItsUrl says
    // whether the reply's own link survives; otherwise the checker falls back to root +
    // "orvanta/#download".
    const Case cases[] = {
        { "newer", UpdateStatus::updateAvailable, "0.9.2", true },
        { "same", UpdateStatus::upToDate, "0.9.1", false },       // no url: the default page
        { "foreign", UpdateStatus::updateAvailable, "0.9.2", false },
        { "uppercase", UpdateStatus::updateAvailable, "0.9.2", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.replyCase);
        // A fresh settings file per case, so one case's stored reply or install id cannot leak
        // into the next.
        TemporarySettings caseSettings;
        const auto root = service.siteRoot (c.replyCase);
        // Taken before construction, so lastCheckMs must fall between this value and the clock
        // read after the check.
        const auto before = juce::Time::currentTimeMillis();

        UpdateChecker checker (root, caseSettings.options());
        ListenerLog log (checker);
        runOneCheck (checker);
        // Change messages arrive asynchronously; waiting until the last recorded status is the
        // expected one rides out the earlier checking message.
        ASSERT_TRUE (pumpMessagesUntil ([&] { return ! log.seen.empty() && log.seen.back() == c.expected; }, 2000));

        const auto expectedUrl = c.keepsItsUrl ? root + "orvanta/get-0.9.2" : root + "orvanta/#download";
        EXPECT_EQ (statusOf (checker), c.expected);
        EXPECT_EQ (checker.latestVersion, c.version);
        EXPECT_EQ (checker.downloadUrl, expectedUrl);
        EXPECT_GE (checker.lastCheckMs.load(), before);
        EXPECT_LE (checker.lastCheckMs.load(), juce::Time::currentTimeMillis());

        const auto stored = caseSettings.read();
        EXPECT_EQ (stored["updateLatestVersion"], c.version);
        EXPECT_EQ (stored["updateUrl"], expectedUrl);
        // The stored time is the same number as the in-memory one, written as decimal text.
        EXPECT_EQ (stored["updateLastCheck"], juce::String (checker.lastCheckMs.load()));
        EXPECT_EQ (stored["installId"], checker.installId);
    }
}

TEST_F (UpdateCheckerService, UnusableReplyFailsAndStoresNothing)
{
    // Each case makes the service answer with something unusable: a missing page, nothing at all,
    // non-JSON, JSON without a version or with an empty one, or an array.
    const char* cases[] = { "notfound", "empty", "notjson", "noversion", "emptyversion", "array" };

    for (const auto* replyCase : cases)
    {
        SCOPED_TRACE (replyCase);
        const auto root = service.siteRoot (replyCase);
        TemporarySettings caseSettings;
        caseSettings.write (previousReply (root));
        const auto before = caseSettings.file().loadFileAsString();

        UpdateChecker checker (root, caseSettings.options());
        runOneCheck (checker);

        EXPECT_EQ (statusOf (checker), UpdateStatus::failed);
        // Still the 1000 from previousReply: a failed check keeps the earlier last-check time.
        EXPECT_EQ (checker.lastCheckMs.load(), 1000);
        EXPECT_EQ (checker.latestVersion, "0.9.1");
        EXPECT_EQ (checker.downloadUrl, root + "orvanta/old");
        // Compared as raw text, so any change to the stored values would show up.
        EXPECT_EQ (caseSettings.file().loadFileAsString(), before);
    }
}

TEST_F (UpdateCheckerService, NoServiceListeningFails)
{
    // Port 1 on the loopback refuses at once.
    UpdateChecker checker ("http://127.0.0.1:1/", settings.options());
    runOneCheck (checker);
    EXPECT_EQ (statusOf (checker), UpdateStatus::failed);
}

TEST_F (UpdateCheckerService, RequestCarriesVersionFormatAndInstallNumberInOrder)
{
    // "same" answers with the running version, so the check ends without anything further to set
    // up.
    UpdateChecker checker (service.siteRoot ("same"), settings.options());

    {
        const juce::ScopedLock sl (checker.stateLock);
        checker.pluginFormat = "VST3";
    }

    runOneCheck (checker);

    // A second check may start once the first has ended; the wrapper type is
    // read afresh for it, and sent even when empty.
    {
        const juce::ScopedLock sl (checker.stateLock);
        checker.pluginFormat = {};
    }

    runOneCheck (checker);

    const auto requests = service.requests();
    ASSERT_EQ (requests.size(), 2);
    // The first request carries version, format and install id in that order.
    EXPECT_EQ (requests[0], "/same/api/orvanta/latest?v=0.9.1&f=VST3&id=" + checker.installId);

    // The second request's format is empty, so only the parameter names are compared: f must still
    // sit between v and id.
    const auto query = requests[1].fromFirstOccurrenceOf ("?", false, false);
    juce::StringArray names;

    for (const auto& pair : juce::StringArray::fromTokens (query, "&", ""))
        names.add (pair.upToFirstOccurrenceOf ("=", false, false));

    EXPECT_EQ (names, juce::StringArray ({ "v", "f", "id" })) << requests[1];
}

TEST_F (UpdateCheckerService, HungRequestIsCancelledByTheDestructorAndWritesNothing)
{
    settings.write (previousReply ("x"));
    const auto before = settings.file().loadFileAsString();

    // Held in a unique_ptr so the test can time its destruction with reset.
    auto checker = std::make_unique<UpdateChecker> (service.siteRoot ("hang"), settings.options());
    ListenerLog log (*checker);

    checker->checkNow();
    // The first change message reports checking as soon as the thread starts.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return ! log.seen.empty(); }, 2000));
    EXPECT_EQ (log.seen.front(), UpdateStatus::checking);

    // The service has the request and will never answer it.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return service.requests().size() == 1; }, 3000));

    // Asking again while the check runs changes nothing and sends nothing.
    checker->checkNow();
    // Gives any stray change message time to arrive before the log is counted.
    pumpMessagesFor (100);
    EXPECT_EQ (log.seen.size(), 1u);
    EXPECT_EQ (statusOf (*checker), UpdateStatus::checking);
    EXPECT_TRUE (checker->isThreadRunning());
    EXPECT_EQ (service.requests().size(), 1);

    // Detached first so no callback reads a checker that is being destroyed.
    log.detach();
    const auto start = juce::Time::getMillisecondCounterHiRes();
    // The destructor has to end the running request; timing it shows the cancel did so, not a
    // time-out.
    checker.reset();
    const auto destroyMs = juce::Time::getMillisecondCounterHiRes() - start;

    // The cancel, not the 4000 ms stop time-out, ends the request.
    EXPECT_LT (destroyMs, 2500.0);
    // The hung request never got a reply, so nothing was written.
    EXPECT_EQ (settings.file().loadFileAsString(), before);
}
