// The program's own code where it meets Windows through the framework, run
// under Wine: user presets in the Documents folder, the settings file in the
// user application-data folder, and the panel font (Georgia when Windows has
// it, else the embedded face, drawn through the Windows typeface code).
#include "CheckLog.h"

#include "editor/PanelFont.h"
#include "editor/UpdateSettings.h"
#include "engine/OrvantaAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    // Checks that makeSettingsOptions' default file is the Orvanta.settings file inside the vendor
    // folder under the APPDATA folder.
    void checkSettingsFolder (CheckLog& log)
    {
        // If APPDATA is unset the path is empty, and the isDirectory check below reports it.
        const auto appData = juce::File (juce::SystemStats::getEnvironmentVariable ("APPDATA", {}));
        const auto settings = makeSettingsOptions().getDefaultFile();
        log.info ("settings file: " + settings.getFullPathName());
        log.expect (appData.isDirectory(), "no APPDATA folder");
        log.expect (settings == appData.getChildFile ("Mirt Audio").getChildFile ("Orvanta.settings"),
                    "settings file is not %APPDATA%\\Mirt Audio\\Orvanta.settings");
    }

    // Saves, lists and loads a user preset in the Wine prefix's own Documents
    // folder, under a name that Windows does not allow as it stands.
    void checkUserPresets (CheckLog& log)
    {
        OrvantaAudioProcessor processor;
        const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
        const auto folder = processor.getUserPresetFolder();
        log.info ("user preset folder: " + folder.getFullPathName());
        // The preset folder must be Presets under the product and vendor folders inside Documents.
        log.expect (folder == documents.getChildFile ("Mirt Audio").getChildFile ("Orvanta").getChildFile ("Presets"),
                    "user presets are not in Documents\\Mirt Audio\\Orvanta\\Presets");

        auto* gain = processor.apvts.getParameter ("gain");
        // Without the gain parameter the rest of this check cannot run, so it stops after logging
        // the failure.
        if (! log.expect (gain != nullptr, "no gain parameter"))
            return;
        // Stores a normalised 0.8 so the preset has a known Gain that loading must bring back
        // after the reset below.
        gain->setValueNotifyingHost (0.8f);

        const juce::String name ("Wine check: A/B?");
        // getUserPresetFile decides the file name. The checks only require the file to land in the
        // preset folder and to be listed.
        const auto file = processor.getUserPresetFile (name);
        log.expect (processor.saveUserPreset (name), "saving a user preset failed");
        log.info ("user preset file: " + file.getFileName());
        log.expect (file.existsAsFile() && file.getParentDirectory() == folder, "the preset file is not in the preset folder");
        log.expect (processor.getUserPresetFiles().contains (file), "the saved preset is not listed");

        gain->setValueNotifyingHost (gain->getDefaultValue());
        log.expect (processor.loadUserPreset (file), "loading the user preset failed");
        log.expect (std::abs (gain->getValue() - 0.8f) < 1.0e-6f, "the loaded preset did not restore Gain");
        // Removes the preset so the Documents folder is left as it was found.
        file.deleteFile();
    }

    // Draws PEAK REDUCTION in white, centred on a clear 400 x 80 image, and counts pixels above
    // half opacity. A font that draws nothing gives 0.
    int inkedPixels (const juce::Font& font)
    {
        juce::Image image (juce::Image::ARGB, 400, 80, true, juce::SoftwareImageType());
        {
            // Closing this scope ends the Graphics before the pixels are read.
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
        // Whether Windows has Georgia decides the expectation: the panel must use Georgia when it
        // is installed, and another face when it is not.
        const bool systemHasGeorgia = juce::Font::findAllTypefaceNames().contains ("Georgia");
        const auto family = panelFontFamily();
        log.info ("panel font: " + family + (systemHasGeorgia ? " (Windows has Georgia)" : " (Windows has no Georgia)"));
        if (systemHasGeorgia)
            log.expect (family == "Georgia", "Windows has Georgia but the panel uses " + family);
        else
            log.expect (family != "Georgia", "no Georgia on this system and no embedded face either");

        // Both plain and bold must measure and draw text. Only plain is checked to resolve to the
        // family name.
        for (const int style : { juce::Font::plain, juce::Font::bold })
        {
            const auto font = makePanelFont (40.0f, style, 0.05f);
            if (style == juce::Font::plain)
                log.expect (font.getTypefacePtr()->getName() == family,
                            "panel font resolves to " + font.getTypefacePtr()->getName());
            // At height 40, PEAK REDUCTION narrower than 100 pixels means the face gives no usable
            // glyph widths.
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
    // The framework must stay initialised for the whole run, because fonts, images and special
    // folders depend on it.
    juce::ScopedJuceInitialiser_GUI juce;
    CheckLog log;
    // A failed check only logs and the run continues, so one failing area does not hide the
    // others.
    checkUserPresets (log);
    checkSettingsFolder (log);
    checkPanelFont (log);
    log.info (log.failureCount() == 0 ? juce::String ("all checks passed")
                                      : juce::String (log.failureCount()) + " checks failed");
    // The exit code is the number of failures, capped at 100, so 0 means everything passed.
    return juce::jmin (log.failureCount(), 100);
}
