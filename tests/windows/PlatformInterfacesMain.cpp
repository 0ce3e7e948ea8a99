// The program's own code where it meets Windows through the framework, run
// under Wine: the settings file in the user application-data folder, and the
// panel font (Georgia when Windows has it, else the embedded face, drawn
// through the Windows typeface code).
#include "CheckLog.h"

#include "editor/PanelFont.h"
#include "editor/UpdateSettings.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    void checkSettingsFolder (CheckLog& log)
    {
        const auto appData = juce::File (juce::SystemStats::getEnvironmentVariable ("APPDATA", {}));
        const auto settings = makeSettingsOptions().getDefaultFile();
        log.info ("settings file: " + settings.getFullPathName());
        log.expect (appData.isDirectory(), "no APPDATA folder");
        log.expect (settings == appData.getChildFile ("Mirt Audio").getChildFile ("Orvanta.settings"),
                    "settings file is not %APPDATA%\\Mirt Audio\\Orvanta.settings");
    }

    int inkedPixels (const juce::Font& font)
    {
        juce::Image image (juce::Image::ARGB, 400, 80, true, juce::SoftwareImageType());
        {
            juce::Graphics g (image);
            g.setColour (juce::Colours::white);
            g.setFont (font);
            g.drawText ("PEAK REDUCTION", image.getBounds(), juce::Justification::centred, false);
        }
        int inked = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() > 0x80)
                    ++inked;
        return inked;
    }

    void checkPanelFont (CheckLog& log)
    {
        const bool systemHasGeorgia = juce::Font::findAllTypefaceNames().contains ("Georgia");
        const auto family = panelFontFamily();
        log.info ("panel font: " + family + (systemHasGeorgia ? " (Windows has Georgia)" : " (Windows has no Georgia)"));
        if (systemHasGeorgia)
            log.expect (family == "Georgia", "Windows has Georgia but the panel uses " + family);
        else
            log.expect (family != "Georgia", "no Georgia on this system and no embedded face either");

        for (const int style : { juce::Font::plain, juce::Font::bold })
        {
            const auto font = makePanelFont (40.0f, style, 0.05f);
            if (style == juce::Font::plain)
                log.expect (font.getTypefacePtr()->getName() == family,
                            "panel font resolves to " + font.getTypefacePtr()->getName());
            log.expect (font.getStringWidthFloat ("PEAK REDUCTION") > 100.0f, "panel font measures no width");
            const auto inked = inkedPixels (font);
            log.info ("panel font " + juce::String (style == juce::Font::bold ? "bold" : "plain") + ": "
                      + juce::String (inked) + " inked pixels");
            log.expect (inked > 500, "panel font draws nothing");
        }
    }
}

int main()
{
    juce::ScopedJuceInitialiser_GUI juce;
    CheckLog log;
    checkSettingsFolder (log);
    checkPanelFont (log);
    log.info (log.failureCount() == 0 ? juce::String ("all checks passed")
                                      : juce::String (log.failureCount()) + " checks failed");
    return juce::jmin (log.failureCount(), 100);
}
