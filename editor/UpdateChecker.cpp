/*
 * Checks the maker's web service for a newer version and keeps the outcome both in memory and in
 * the user settings file. The constructor reads the stored state and at once reports
 * updateAvailable if the last stored reply was newer. checkNow marks the status as checking and
 * starts the thread. run sends one GET request and parses the JSON reply. It stores the version
 * and link under stateLock, writes them to the settings file and then announces the status. The
 * destructor and run share streamLock so that a running request can be cancelled.
 * getSharedUpdateChecker hands every editor the same live instance.
 */
#include "editor/UpdateChecker.h"

#include "editor/VersionCompare.h"


const char* const UpdateChecker::currentVersion = JucePlugin_VersionString;

namespace
{
    const char* const autoCheckKey = "updateAutoCheck";
    const char* const lastCheckKey = "updateLastCheck";
    const char* const latestVersionKey = "updateLatestVersion";
    const char* const installIdKey = "installId";
    const char* const downloadUrlKey = "updateUrl";

    constexpr int connectionTimeoutMs = 6000;
    constexpr int maxRedirects = 3;
    constexpr int stopTimeoutMs = 4000;

    bool isValidInstallId (const juce::String& id)
    {
        // Accepts exactly 32 lowercase hex digits; a shorter, uppercase or missing id fails and is
        // replaced.
        return id.length() == 32 && id.containsOnly ("0123456789abcdef");
    }

    juce::String makeInstallId()
    {
        // One generator per thread, seeded by the framework on first use.
        thread_local juce::Random random;

        juce::String id;

        // Four 32-bit values, each padded to 8 hex digits, make 32 characters; without the padding
        // a value such as 0x1f would shorten the id and fail isValidInstallId.
        for (int i = 0; i < 4; ++i)
            id << juce::String::toHexString ((juce::uint32) random.nextInt()).paddedLeft ('0', 8);

        return id;
    }
}

UpdateChecker::UpdateChecker (const juce::String& root, const juce::PropertiesFile::Options& options)
    : juce::Thread ("Orvanta update check"),
      siteRoot (root),
      serviceAddress (MakerSite::addressOnSite (root, MakerSite::updateServicePath)),
      defaultDownloadPage (MakerSite::addressOnSite (root, MakerSite::downloadPagePath)),
      settingsOptions (options)
{
    // The trailing slash makes run's startsWith test match a whole host, not a host that merely
    // begins with the same letters.
    jassert (siteRoot.endsWithChar ('/'));

    juce::PropertiesFile settings (settingsOptions);

    autoCheck = settings.getBoolValue (autoCheckKey, true);
    // A missing key reads as an empty string and so as 0.
    lastCheckMs = settings.getValue (lastCheckKey).getLargeIntValue();
    latestVersion = settings.getValue (latestVersionKey);
    installId = settings.getValue (installIdKey);

    // Writing the new id straight away lets every later instance reuse it instead of making
    // another one.
    if (! isValidInstallId (installId))
    {
        installId = makeInstallId();
        settings.setValue (installIdKey, installId);
        settings.saveIfNeeded();
    }

    downloadUrl = settings.getValue (downloadUrlKey, defaultDownloadPage);

    // Known without a request, from the last stored reply. Nobody listens yet.
    if (isNewerVersion (latestVersion, currentVersion))
        status = UpdateStatus::updateAvailable;
}

UpdateChecker::~UpdateChecker()
{
    // The exit flag is set before the stream is cancelled, so run either finds its stream
    // cancelled or sees the flag before it connects.
    signalThreadShouldExit();

    {
        const juce::ScopedLock sl (streamLock);

        if (activeStream != nullptr)
            activeStream->cancel();
    }

    // Waits up to 4000 ms for run to return before the thread is killed.
    stopThread (stopTimeoutMs);
}

void UpdateChecker::checkNow()
{
    // A second call during a check sends no second "checking" message.
    if (isThreadRunning())
        return;

    setStatus (UpdateStatus::checking);
    startThread (juce::Thread::Priority::low);
}

void UpdateChecker::setStatus (UpdateStatus newStatus)
{
    {
        const juce::ScopedLock sl (stateLock);
        status = newStatus;
    }

    sendChangeMessage();
}

void UpdateChecker::run()
{
    juce::String format;

    {
        const juce::ScopedLock sl (stateLock);
        // The front panel may write pluginFormat from the message thread, so it is copied under
        // the lock.
        format = pluginFormat;
    }

    const auto request = juce::URL (serviceAddress)
                             .withParameter ("v", currentVersion)
                             .withParameter ("f", format)
                             .withParameter ("id", installId);

    juce::String body;

    {
        juce::WebInputStream stream (request, false);
        stream.withConnectionTimeout (connectionTimeoutMs)
              .withNumRedirectsToFollow (maxRedirects);

        bool published = false;

        {
            // The exit request is tested under the same lock the destructor
            // cancels under: either the destructor sees this stream and cancels
            // it, or this thread sees the request and never connects. Without
            // it, a stream published just after the cancel would hang until
            // its own time-out and the thread would be killed.
            const juce::ScopedLock sl (streamLock);

            if (! threadShouldExit())
            {
                activeStream = &stream;
                published = true;
            }
        }

        // If the connection fails, the status is not 200, or the stream was never published, body
        // stays empty.
        if (published && stream.connect (nullptr) && stream.getStatusCode() == 200)
            body = stream.readEntireStreamAsString();

        // The pointer is cleared before the stream is destroyed at the end of this scope, so the
        // destructor cannot cancel a dead stream.
        const juce::ScopedLock sl (streamLock);
        activeStream = nullptr;
    }

    // When the checker is being destroyed, nothing is stored or announced.
    if (threadShouldExit())
        return;

    // An empty or malformed body parses to a void value whose fields read as empty strings, so it
    // ends as failed.
    const auto reply = juce::JSON::parse (body);
    const auto version = reply["version"].toString();
    auto url = reply["url"].toString();

    if (version.isEmpty())
    {
        setStatus (UpdateStatus::failed);
        return;
    }

    // Never open a link off the maker's site.
    if (! url.startsWith (siteRoot))
        url = defaultDownloadPage;

    // Only a usable reply updates the time of the last check; failed checks leave it unchanged.
    lastCheckMs = juce::Time::currentTimeMillis();

    {
        const juce::ScopedLock sl (stateLock);
        latestVersion = version;
        downloadUrl = url;
    }

    {
        // The settings are opened afresh, so values other instances wrote are re-read before these
        // three keys are saved.
        juce::PropertiesFile settings (settingsOptions);
        settings.setValue (lastCheckKey, juce::String (lastCheckMs.load()));
        settings.setValue (latestVersionKey, version);
        settings.setValue (downloadUrlKey, url);
        settings.saveIfNeeded();
    }

    setStatus (isNewerVersion (version, currentVersion) ? UpdateStatus::updateAvailable
                                                        : UpdateStatus::upToDate);
}

//==============================================================================
std::shared_ptr<UpdateChecker> getSharedUpdateChecker (SharedCheckerHolder& holder,
                                                       const juce::String& siteRoot,
                                                       const juce::PropertiesFile::Options& settingsOptions)
{
    // Looking up and creating under one lock stops two editors that open together from making two
    // checkers.
    const juce::SpinLock::ScopedLockType sl (holder.lock);

    // lock() returns null once the last editor has released the checker.
    if (auto existing = holder.checker.lock())
        return existing;

    // Not make_shared: the weak reference must not keep the object's memory.
    std::shared_ptr<UpdateChecker> created (new UpdateChecker (siteRoot, settingsOptions));
    holder.checker = created;
    return created;
}

void openUrl (const juce::String& address)
{
    // The launch result is discarded.
    juce::URL (address).launchInDefaultBrowser();
}
