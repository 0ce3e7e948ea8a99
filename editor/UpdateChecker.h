#pragma once

#include "editor/MakerSite.h"
#include "editor/UpdateSettings.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>
#include <memory>

enum class UpdateStatus : std::int32_t
{
    idle = 0,         // no check yet in this instance, nothing newer remembered
    checking = 1,     // a check thread is running
    upToDate = 2,     // the last reply named a version that is not newer
    updateAvailable = 3,
    failed = 4        // the last check produced no usable reply
};

// Asks the maker's web service, on a background thread, whether a newer
// version exists, remembers the answer and the anonymous install number in the
// user settings file, and announces every status change with a change message
// (delivered asynchronously on the message thread: listeners read the state
// under stateLock in their callback).
//
// One instance is shared by all open editors (getSharedUpdateChecker).
class UpdateChecker : public juce::ChangeBroadcaster,
                      public juce::Thread
{
public:
    // siteRoot is the scheme, host and "/" of the site that serves the update
    // service; tests point it and the settings file elsewhere.
    explicit UpdateChecker (const juce::String& siteRoot = MakerSite::siteRoot,
                            const juce::PropertiesFile::Options& settingsOptions = makeSettingsOptions());
    ~UpdateChecker() override;

    // Starts a check unless one is running.
    void checkNow();

    // Stores the status and sends a change message, even when it is unchanged.
    // Any thread.
    void setStatus (UpdateStatus newStatus);

    // One check; the check thread only.
    void run() override;

    // The version this program compares replies against.
    static const char* const currentVersion;

    //==============================================================================
    juce::CriticalSection stateLock;   // status, latestVersion, downloadUrl, pluginFormat
    juce::CriticalSection streamLock;  // activeStream; never held together with stateLock

    UpdateStatus status = UpdateStatus::idle;
    juce::String latestVersion;
    juce::String downloadUrl;
    juce::String pluginFormat;         // wrapper type text, set by the front panel

    juce::String installId;            // written only before the instance is shared
    std::atomic<bool> autoCheck { true };
    std::atomic<juce::int64> lastCheckMs { 0 };

    juce::WebInputStream* activeStream = nullptr;  // not owned

private:
    const juce::String siteRoot;
    const juce::String serviceAddress;
    const juce::String defaultDownloadPage;
    const juce::PropertiesFile::Options settingsOptions;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdateChecker)
};

// The process-wide slot for the shared checker. It never owns the checker: the
// editors do, so the checker dies with the last editor that holds it.
struct SharedCheckerHolder
{
    juce::SpinLock lock;
    std::weak_ptr<UpdateChecker> checker;
};

// The checker that open editors share, or a new one (reading the settings
// afresh) when none is alive.
std::shared_ptr<UpdateChecker> getSharedUpdateChecker (SharedCheckerHolder& holder,
                                                       const juce::String& siteRoot = MakerSite::siteRoot,
                                                       const juce::PropertiesFile::Options& settingsOptions = makeSettingsOptions());

// Opens an address in the system's default browser; a failed launch is ignored.
void openUrl (const juce::String& address);
