/*
 * Runs a Python HTTP or HTTPS service script as a child process for one test, learns its port from
 * a file the script writes, and exposes URLs and the logged request targets. The constructor
 * launches python3 with file paths inside a fresh temporary folder, then polls for the port file.
 * The destructor kills the process and deletes the folder, so the request log is lost with the
 * object.
 */
#pragma once

#include <juce_core/juce_core.h>

// The update service stand-in (update_service_stub.py) running on 127.0.0.1
// for the life of this object. Each reply case has its own site root.
class LocalUpdateService
{
public:
    // With a certificate and key the service speaks HTTPS only.
    explicit LocalUpdateService (const juce::File& certificate = {}, const juce::File& key = {})
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getNonexistentChildFile ("orvanta-service", {}, false)),
          https (certificate != juce::File())
    {
        // The folder must exist before the script writes its port and log files into it.
        folder.createDirectory();
        const auto portFile = folder.getChildFile ("port");

        juce::StringArray command { "python3",
                                    juce::File (ORVANTA_SOURCE_DIR).getChildFile ("tests/unit/update_service_stub.py")
                                        .getFullPathName(),
                                    "--port-file", portFile.getFullPathName(),
                                    "--log-file", logFile().getFullPathName() };

        // HTTPS depends on the certificate alone; an empty key is passed on as it is.
        if (https)
            command.addArray ({ "--cert", certificate.getFullPathName(), "--key", key.getFullPathName() });

        // If the start fails, port stays 0 and isRunning reports false.
        if (! process.start (command, 0))
            return;

        // Polls every 10 ms for at most about 10 s, and stops early if the process has exited.
        for (int waited = 0; waited < 10000 && process.isRunning(); waited += 10)
        {
            if (portFile.existsAsFile())
            {
                // A port file that does not parse as a number yields 0, which isRunning treats as
                // not running.
                port = portFile.loadFileAsString().getIntValue();
                break;
            }

            juce::Thread::sleep (10);
        }
    }

    ~LocalUpdateService()
    {
        process.kill();
        folder.deleteRecursively();
    }

    bool isRunning() const { return port > 0; }

    // <scheme>://<host>:<port>/<replyCase>/
    juce::String siteRoot (const juce::String& replyCase, const juce::String& host = "127.0.0.1") const
    {
        return juce::String (https ? "https" : "http") + "://" + host + ":" + juce::String (port)
               + "/" + replyCase + "/";
    }

    // Request targets received so far, oldest first.
    juce::StringArray requests() const
    {
        juce::StringArray lines;
        // The log holds one request target per line; blank lines are dropped, so a missing or
        // empty log gives an empty array.
        lines.addLines (logFile().loadFileAsString());
        lines.removeEmptyStrings();
        return lines;
    }

private:
    juce::File logFile() const { return folder.getChildFile ("requests.log"); }

    juce::File folder;
    bool https;
    juce::ChildProcess process;
    int port = 0;
};
