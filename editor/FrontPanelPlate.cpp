/*
 * Turns the maker plate and the update badge into click targets and builds the About overlay.
 * Mouse movement tracks hover over the plate to switch the cursor and repaint the plate's glow. A
 * click on the plate opens a menu whose result is handled in a static function through a safe
 * pointer. A click on the badge opens the checker's download link. Strings read from the checker
 * are copied under its state lock.
 */
#include "editor/FrontPanel.h"

#include "editor/FrontPanelLayout.h"
#include "editor/MakerSite.h"
#include "editor/PanelFont.h"
#include "editor/PanelMenu.h"
#include "editor/PanelPalette.h"
#include "editor/VersionInfo.h"

namespace
{
    // Item ids start at 1 because a popup menu reports 0 when it is dismissed without a choice,
    // and 0 falls to the default case.
    enum PlateMenuItem
    {
        aboutItem = 1,
        checkForUpdatesItem = 2,
        automaticCheckItem = 3,
        getUpdateItem = 4,
        visitSiteItem = 5
    };

    juce::String copyDownloadUrl (UpdateChecker& checker)
    {
        const juce::ScopedLock lock (checker.stateLock);
        return checker.downloadUrl;
    }
}

void FrontPanel::mouseMove (const juce::MouseEvent& event)
{
    const auto overPlate = getMakerPlateArea().contains (event.position);
    // The badge counts as a target only while an update is available, which matches when paint()
    // draws it.
    const auto overBadge = isUpdateAvailable() && getUpdateBadgeArea().contains (event.position);

    setMouseCursor (overPlate || overBadge ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);

    // Repaints only when the hover state changes, so moving within the plate or elsewhere on the
    // panel causes no repaint.
    if (overPlate != makerPlateHovered)
    {
        makerPlateHovered = overPlate;
        repaint (FrontPanelLayout::makerPlateRepaintArea);
    }
}

void FrontPanel::mouseExit (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::NormalCursor);

    if (makerPlateHovered)
    {
        makerPlateHovered = false;
        repaint (FrontPanelLayout::makerPlateRepaintArea);
    }
}

void FrontPanel::mouseUp (const juce::MouseEvent& event)
{
    if (getMakerPlateArea().contains (event.position))
        showPlateMenu();
    else if (isUpdateAvailable() && getUpdateBadgeArea().contains (event.position))
        openUrl (copyDownloadUrl (*updateChecker));
}

juce::PopupMenu FrontPanel::createPlateMenu()
{
    juce::PopupMenu menu;
    menu.addSectionHeader ("ORVANTA " + versionDisplayString().toUpperCase());
    menu.addItem (aboutItem, juce::String::fromUTF8 ("About Orvanta\xe2\x80\xa6"));

    // Offers the download when an update is known and a fresh check otherwise, never both.
    if (isUpdateAvailable())
    {
        juce::String latestVersion;
        {
            const juce::ScopedLock lock (updateChecker->stateLock);
            latestVersion = updateChecker->latestVersion;
        }
        menu.addItem (getUpdateItem, "Get version " + latestVersion + " (free update)");
    }
    else
    {
        menu.addItem (checkForUpdatesItem, "Check for updates");
    }

    menu.addItem (automaticCheckItem, "Check for updates automatically", true, updateChecker->autoCheck.load());
    menu.addSeparator();
    menu.addItem (visitSiteItem, juce::String ("Visit ") + MakerSite::host);
    menu.setLookAndFeel (&lookAndFeel);
    return menu;
}

void FrontPanel::showPlateMenu()
{
    // The callback holds only a safe pointer, so a result that arrives after the panel is gone is
    // dropped in handlePlateMenuResult.
    showPanelMenu (createPlateMenu(), *this, getMakerPlateArea(), PanelMenuWidth::fitItems,
                   juce::ModalCallbackFunction::create ([safePanel = juce::Component::SafePointer<juce::Component> (this)] (int result)
                   {
                       handlePlateMenuResult (safePanel, result);
                   }));
}

void FrontPanel::handlePlateMenuResult (juce::Component::SafePointer<juce::Component> panel, int result)
{
    // A deleted panel leaves the safe pointer null, so the cast yields nullptr and the handler
    // ends.
    auto* self = dynamic_cast<FrontPanel*> (panel.getComponent());
    if (self == nullptr)
        return;

    auto& checker = *self->updateChecker;

    switch (result)
    {
        case aboutItem:
            self->showAbout();
            break;

        case checkForUpdatesItem:
            checker.checkNow();
            self->showAbout();
            break;

        case automaticCheckItem:
        {
            // Flips the shared flag and writes the new value to the settings file at once. The
            // choice therefore outlives the session, and every panel sharing this checker sees it.
            const auto enabled = ! checker.autoCheck.load();
            checker.autoCheck.exchange (enabled);
            juce::PropertiesFile settings (makeSettingsOptions());
            settings.setValue ("updateAutoCheck", enabled);
            settings.saveIfNeeded();
            break;
        }

        case getUpdateItem:
            openUrl (copyDownloadUrl (checker));
            break;

        case visitSiteItem:
            openUrl (MakerSite::siteRoot);
            break;

        default:
            break;
    }
}

void FrontPanel::showAbout()
{
    // Falls back to the name VST3 when the processor reports no wrapper type.
    const auto formatName = processor.wrapperType != juce::AudioProcessor::wrapperType_Undefined
                                ? juce::AudioProcessor::getWrapperTypeDescription (processor.wrapperType)
                                : juce::String ("VST3");

    // A second call replaces an open overlay, which deletes the old one.
    aboutPanel = std::make_unique<AboutPanel> (*updateChecker, formatName);
    aboutPanel->setBounds (getLocalBounds());
    addAndMakeVisible (*aboutPanel);

    // Closing is posted, so the overlay is never destroyed inside its own click handler.
    aboutPanel->onClose = [safePanel = juce::Component::SafePointer<juce::Component> (this)]
    {
        juce::MessageManager::callAsync ([safePanel]
                                         {
                                             if (auto* self = dynamic_cast<FrontPanel*> (safePanel.getComponent()))
                                                 self->closeAbout();
                                         });
    };
}

void FrontPanel::closeAbout()
{
    // Deleting the overlay also takes it out of the panel, because a JUCE component leaves its
    // parent when it is destroyed.
    aboutPanel.reset();
}
