#include "EditorLiveView.h"

#if JUCE_WINDOWS

#include "HostedModule.h"
#include "ShownPixels.h"
#include "editor/FrontPanelLayout.h"

#include <cmath>

namespace
{
    struct PanelRegion
    {
        const char* name;
        juce::Rectangle<int> designArea;
    };

    // The preset name between the arrows; the right end of the status line,
    // clear of the badges to its left; the whole VU meter.
    const PanelRegion presetDisplay { "preset display", FrontPanelLayout::presetDisplayArea.reduced (48, 6) };
    const PanelRegion statusLine { "status line", FrontPanelLayout::statusLineArea.withTrimmedLeft (240) };
    const PanelRegion vuMeter { "VU meter", FrontPanelLayout::vuMeterBounds };

    // Pixel counts at the editor's opening size (0.7 of the design). Measured
    // under Wine: the lettering of "Default" covers about 100 pixels, of the
    // rate about 130; the needle leaving its rest changes about 250, a program
    // or rate change 90 to 290; a window that keeps up differs from a fresh
    // paint of itself in none.
    constexpr int minimumLettering = 60;
    constexpr int minimumChange = 40;
    constexpr int largestLag = 20;

    juce::Rectangle<int> inCapture (const juce::Image& capture, const PanelRegion& region)
    {
        const auto scale = (float) capture.getWidth() / (float) FrontPanelLayout::designWidth;
        return (region.designArea.toFloat() * scale).getSmallestIntegerContainer().getIntersection (capture.getBounds());
    }

    // Pixels of a region that two pictures show in clearly different colours.
    int differingPixels (const juce::Image& a, const juce::Image& b, const PanelRegion& region)
    {
        int count = 0;
        const auto area = inCapture (a, region);
        for (int y = area.getY(); y < area.getBottom(); ++y)
        {
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto p = a.getPixelAt (x, y);
                const auto q = b.getPixelAt (x, y);
                const auto channelDistance = juce::jmax (std::abs ((int) p.getRed() - (int) q.getRed()),
                                                         std::abs ((int) p.getGreen() - (int) q.getGreen()),
                                                         std::abs ((int) p.getBlue() - (int) q.getBlue()));
                if (channelDistance > 48)
                    ++count;
            }
        }
        return count;
    }

    // Pixels bright enough to be the panel's cream lettering on its dark ground.
    int letteringPixels (const juce::Image& image, const PanelRegion& region)
    {
        int count = 0;
        const auto area = inCapture (image, region);
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y).getPerceivedBrightness() > 0.5f)
                    ++count;
        return count;
    }

    // What the window shows now, and what it shows once made to paint all of
    // itself: a window that keeps up shows the same.
    struct ShownAndPainted
    {
        juce::Image shown, painted;
    };

    ShownAndPainted capture (juce::Component& editor)
    {
        ShownAndPainted result;
        result.shown = captureShownPixels (editor);
        paintWholeWindowNow (editor);
        result.painted = captureShownPixels (editor);
        return result;
    }

    bool showsWhatItPaints (const ShownAndPainted& pictures, const PanelRegion& region, const juce::String& when, CheckLog& log)
    {
        const auto lag = differingPixels (pictures.shown, pictures.painted, region);
        log.info (when + ", " + region.name + ": " + juce::String (lag) + " pixels behind a fresh paint");
        return log.expect (lag <= largestLag, when + ": the " + region.name + " on screen is not what the panel paints ("
                                                  + juce::String (lag) + " pixels differ): the window does not repaint");
    }

    void saveForInspection (const juce::Image& image, const juce::String& name, CheckLog& log)
    {
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile ("editor-" + name + ".png");
        file.deleteFile();
        juce::FileOutputStream out (file);
        if (out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out))
            log.info ("saved " + file.getFullPathName());
    }
}

void checkEditorShowsLiveState (juce::AudioPluginInstance& plugin, juce::AudioProcessorEditor& editor, CheckLog& log)
{
    const auto failuresBefore = log.failureCount();

    // A second after opening, in silence.
    HostedModule::processWhilePumping (plugin, 1000, 0.0f);
    const auto opened = capture (editor);
    if (! log.expect (opened.shown.isValid() && opened.painted.isValid(), "cannot read back the editor's window"))
        return;

    log.expect (plugin.getProgramName (plugin.getCurrentProgram()) == "Default", "the plug-in does not start on \"Default\"");
    for (const auto& region : { presetDisplay, statusLine })
    {
        const auto lettering = letteringPixels (opened.painted, region);
        log.info (juce::String ("opened, ") + region.name + ": " + juce::String (lettering) + " pixels of lettering");
        log.expect (lettering >= minimumLettering, juce::String ("the ") + region.name + " is blank");
        showsWhatItPaints (opened, region, "a second after opening", log);
    }

    // The needle leaves its rest with loud audio.
    HostedModule::processWhilePumping (plugin, 1000, 0.5f);
    const auto loud = captureShownPixels (editor);
    const auto needleMove = differingPixels (opened.painted, loud, vuMeter);
    log.info ("VU meter after a second of audio: " + juce::String (needleMove) + " pixels changed");
    log.expect (needleMove >= minimumChange, "the VU needle on screen does not move with audio");

    // The host changes the program and the rate: the displays follow.
    plugin.setCurrentProgram (1);
    plugin.prepareToPlay (44100.0, 512);
    HostedModule::processWhilePumping (plugin, 500, 0.5f);
    const auto changed = capture (editor);
    for (const auto& region : { presetDisplay, statusLine })
    {
        const auto change = differingPixels (opened.painted, changed.painted, region);
        log.info (juce::String ("after the change, ") + region.name + ": " + juce::String (change) + " pixels changed");
        log.expect (change >= minimumChange, juce::String ("the panel did not change its ") + region.name);
        showsWhatItPaints (changed, region, "after a program and rate change", log);
    }

    if (log.failureCount() != failuresBefore)
    {
        saveForInspection (opened.shown, "opened-shown", log);
        saveForInspection (opened.painted, "opened-painted", log);
        saveForInspection (loud, "loud-shown", log);
        saveForInspection (changed.shown, "changed-shown", log);
        saveForInspection (changed.painted, "changed-painted", log);
    }
}

#endif
