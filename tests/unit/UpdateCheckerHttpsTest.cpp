// One real HTTPS exchange, certificate checks on: a throw-away CA made with
// openssl signs the local service's certificate. The framework gives curl no CA
// of its own, so the CA has to sit in the system store for the length of the
// test; that is done only on a CI machine running as root, and undone after.

#include "editor/UpdateChecker.h"

#include "LocalUpdateService.h"
#include "TemporarySettings.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{
    bool run (const juce::StringArray& command)
    {
        juce::ChildProcess process;

        if (! process.start (command))
            return false;

        process.readAllProcessOutput();
        return process.waitForProcessToFinish (60000) && process.getExitCode() == 0;
    }

    // A CA (limited to localhost and 127.0.0.1) and a server certificate it signed.
    struct ThrowAwayCertificates
    {
        ThrowAwayCertificates()
        {
            folder.createDirectory();
            const auto path = [this] (const char* name) { return folder.getChildFile (name).getFullPathName(); };

            folder.getChildFile ("server.ext").replaceWithText ("subjectAltName=DNS:localhost,IP:127.0.0.1\n"
                                                                "basicConstraints=CA:FALSE\n"
                                                                "keyUsage=critical,digitalSignature\n"
                                                                "extendedKeyUsage=serverAuth\n");

            ok = run ({ "openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                        "-nodes", "-keyout", path ("ca.key"), "-out", path ("ca.crt"), "-days", "1",
                        "-subj", "/CN=Orvanta throw-away test CA",
                        "-addext", "basicConstraints=critical,CA:TRUE",
                        "-addext", "keyUsage=critical,keyCertSign,cRLSign",
                        "-addext", "nameConstraints=critical,permitted;DNS:localhost,permitted;IP:127.0.0.1/255.255.255.255" })
              && run ({ "openssl", "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                        "-keyout", path ("server.key"), "-out", path ("server.csr"), "-subj", "/CN=localhost" })
              && run ({ "openssl", "x509", "-req", "-in", path ("server.csr"), "-CA", path ("ca.crt"),
                        "-CAkey", path ("ca.key"), "-CAcreateserial", "-days", "1",
                        "-extfile", path ("server.ext"), "-out", path ("server.crt") });
        }

        ~ThrowAwayCertificates() { folder.deleteRecursively(); }

        juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getNonexistentChildFile ("orvanta-ca", {}, false);
        bool ok = false;
    };

    // The CA in the system store (the bundle curl reads) while this object
    // lives. The store's hooks (a Java key store, say) are left out: only the
    // bundle needs the CA, and they take seconds.
    struct TrustedInSystemStore
    {
        explicit TrustedInSystemStore (const juce::File& caCertificate)
        {
            noHooks.createDirectory();
            installed.getParentDirectory().createDirectory();
            ok = caCertificate.copyFileTo (installed) && updateStore();
        }

        ~TrustedInSystemStore()
        {
            // The store's update rebuilds the bundle but leaves the links it
            // made for a removed certificate: take those out by hand.
            const juce::File links ("/etc/ssl/certs");
            const auto pemName = installed.getFileNameWithoutExtension() + ".pem";

            for (const auto& link : links.findChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles, false))
                if (link.isSymbolicLink()
                    && (link.getFileName() == pemName || link.getNativeLinkedTarget().endsWith (pemName)))
                    link.deleteFile();

            installed.deleteFile();
            updateStore();
            noHooks.deleteRecursively();
        }

        bool updateStore() { return run ({ "update-ca-certificates", "--hooksdir", noHooks.getFullPathName() }); }

        juce::File noHooks = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                 .getNonexistentChildFile ("orvanta-no-hooks", {}, false);

        juce::File installed { "/usr/local/share/ca-certificates/orvanta-throw-away-test-ca-"
                               + juce::String ((int) getpid()) + ".crt" };
        bool ok = false;
    };

    UpdateStatus statusOf (UpdateChecker& checker)
    {
        const juce::ScopedLock sl (checker.stateLock);
        return checker.status;
    }
}

TEST (UpdateCheckerHttps, VerifiedExchangeStoresOnlyLinksOnTheSecureSite)
{
    if (juce::SystemStats::getEnvironmentVariable ("CI", {}) != "true" || geteuid() != 0)
        GTEST_SKIP() << "Needs CI=true and root: it adds a throw-away CA to the system certificate "
                        "store for the length of the test.";

    ThrowAwayCertificates certificates;
    ASSERT_TRUE (certificates.ok) << "openssl could not make the test certificates";

    TrustedInSystemStore trust (certificates.folder.getChildFile ("ca.crt"));
    ASSERT_TRUE (trust.ok) << "update-ca-certificates failed";

    LocalUpdateService service (certificates.folder.getChildFile ("server.crt"),
                                certificates.folder.getChildFile ("server.key"));
    ASSERT_TRUE (service.isRunning());

    struct Case { const char* replyCase; bool keepsItsUrl; };
    const Case cases[] = { { "newer", true }, { "plainhttp", false }, { "uppercase", false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.replyCase);
        TemporarySettings settings;
        const auto root = service.siteRoot (c.replyCase, "localhost");

        UpdateChecker checker (root, settings.options());

        {
            const juce::ScopedLock sl (checker.stateLock);
            checker.pluginFormat = "Standalone";
        }

        checker.checkNow();
        ASSERT_TRUE (checker.waitForThreadToExit (10000));

        const auto expectedUrl = c.keepsItsUrl ? root + "orvanta/get-0.9.2" : root + "orvanta/#download";
        EXPECT_EQ (statusOf (checker), UpdateStatus::updateAvailable);
        EXPECT_EQ (checker.latestVersion, "0.9.2");
        EXPECT_EQ (checker.downloadUrl, expectedUrl);
        EXPECT_EQ (settings.read()["updateUrl"], expectedUrl);
        const auto requests = service.requests();
        ASSERT_FALSE (requests.isEmpty());
        EXPECT_EQ (requests[requests.size() - 1],
                   juce::String ("/") + c.replyCase + "/api/orvanta/latest?v=0.9.1&f=Standalone&id=" + checker.installId);
    }
}

TEST (UpdateCheckerHttps, UntrustedCertificateFails)
{
    // Needs no system change: the CA is made but never trusted.
    ThrowAwayCertificates certificates;
    ASSERT_TRUE (certificates.ok) << "openssl could not make the test certificates";

    LocalUpdateService service (certificates.folder.getChildFile ("server.crt"),
                                certificates.folder.getChildFile ("server.key"));
    ASSERT_TRUE (service.isRunning());

    TemporarySettings settings;
    UpdateChecker checker (service.siteRoot ("newer", "localhost"), settings.options());
    checker.checkNow();
    ASSERT_TRUE (checker.waitForThreadToExit (10000));

    EXPECT_EQ (statusOf (checker), UpdateStatus::failed);
    EXPECT_EQ (settings.read()["updateLatestVersion"], "");
}
