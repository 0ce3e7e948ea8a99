/*
 * Shows the About overlay: a dimmed backdrop and a fixed 900 by 560 card centred in the component,
 * holding the title, version line, description, update status and three plate buttons. The panel
 * listens to an UpdateChecker. Each broadcast calls refresh, which copies latestVersion and status
 * under the checker's stateLock, chooses whether the check or the update button is visible, sets
 * statusText and statusColour, then repaints. paint only reads those cached fields. The destructor
 * unregisters from the checker, so the checker has to be alive at that point.
 */
#include "editor/AboutPanel.h"

#include "editor/MakerSite.h"
#include "editor/PanelFont.h"
#include "editor/PanelPalette.h"
#include "editor/VersionInfo.h"

#include <cmath>

namespace
{
    // An alpha of 0xbf is about 75 percent opacity and 0x80 is about 50 percent.
    const juce::Colour dimCreamText = creamTextColour.withAlpha ((juce::uint8) 0xbf);
    const juce::Colour faintCreamText = creamTextColour.withAlpha ((juce::uint8) 0x80);

    // These bytes are UTF-8, so they go through String::fromUTF8 before drawing, as the footer
    // does.
    const char* const separator = "  \xc2\xb7  ";  // UTF-8

    const char* const description =
        "An electroluminescent panel and a photoresistor, simulated from the physics of the cell: "
        "a release that depends on what came before, cells with their own character, and real tube "
        "stages behind them. Designed and built by a single independent developer.";

    const char* const privacyNote =
        "The update check sends only the version, the plugin format and an anonymous install number.";

    const char* const footer = "\xc2\xa9 2026 Mirt Audio. All rights reserved.";  // UTF-8

    // All About text uses the plain weight; only the height and the letter spacing change.
    juce::Font aboutFont (float height, float kerningFactor)
    {
        return makePanelFont (height, juce::Font::plain, kerningFactor);
    }

    // nearbyint follows the current rounding mode, which by default rounds ties to even, so 460.5
    // becomes 460 and 461.5 becomes 462.
    int roundHalfToEven (float value)
    {
        return (int) std::nearbyint (value);
    }
}

AboutPanel::AboutPanel (UpdateChecker& checkerToFollow, juce::String wrapperTypeText)
    : checker (&checkerToFollow),
      formatName (std::move (wrapperTypeText)),
      siteButton (MakerSite::host),
      checkButton ("Check for updates"),
      updateButton ({})
{
    addAndMakeVisible (siteButton);
    addAndMakeVisible (checkButton);
    addAndMakeVisible (updateButton);

    // The site button always opens the fixed root address. The update button reads downloadUrl at
    // click time, so it uses whatever the checker holds at that moment.
    siteButton.onClick = [] { openUrl (MakerSite::siteRoot); };

    checkButton.onClick = [this] { checker->checkNow(); };

    updateButton.onClick = [this]
    {
        juce::String address;

        {
            // The address is copied under the lock and opened after the lock is released, so
            // openUrl never runs while stateLock is held.
            const juce::ScopedLock sl (checker->stateLock);
            address = checker->downloadUrl;
        }

        openUrl (address);
    };

    // The panel registers first and then refreshes at once, so it shows the checker's current
    // state before any broadcast arrives.
    checker->addChangeListener (this);
    refresh();
}

AboutPanel::~AboutPanel()
{
    checker->removeChangeListener (this);
}

juce::Rectangle<float> AboutPanel::getCardBounds() const
{
    // The card does not scale with the overlay; if the overlay is smaller than 900 by 560, the
    // card runs past its edges.
    return { (float) getWidth() / 2.0f - 450.0f, (float) getHeight() / 2.0f - 280.0f, 900.0f, 560.0f };
}

juce::Rectangle<float> AboutPanel::getCloseBoxBounds() const
{
    const auto card = getCardBounds();
    // The close box is 44 px square and sits 12 px in from the card's top and right edges: right -
    // 56 + 44 = right - 12.
    return { card.getRight() - 56.0f, card.getY() + 12.0f, 44.0f, 44.0f };
}

void AboutPanel::resized()
{
    // The two 300 by 50 buttons sit 20 px apart around the centre, spanning cx - 310 to cx - 10
    // and cx + 10 to cx + 310. Their top is 157 px above the card's bottom.
    const auto cx = (int) ((float) getWidth() / 2.0f);
    const auto bottom = (int) ((float) getHeight() / 2.0f + 280.0f);
    const auto top = bottom - 157;

    siteButton.setBounds (cx - 310, top, 300, 50);
    checkButton.setBounds (cx + 10, top, 300, 50);
    // The update button shares the check button's bounds, and refresh keeps only one of the two
    // visible.
    updateButton.setBounds (checkButton.getBounds());
}

void AboutPanel::paint (juce::Graphics& g)
{
    const auto card = getCardBounds();

    g.fillAll (juce::Colour (0x9e000000));

    g.setColour (juce::Colour (0x99000000));
    g.fillRoundedRectangle (card.translated (4.0f, 8.0f), 12.0f);

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff1e1914), card.getX(), card.getY(),
                                             juce::Colour (0xff0d0b09), card.getX(), card.getBottom(), false));
    g.fillRoundedRectangle (card, 12.0f);

    g.setColour (goldTrimColour);
    g.drawRoundedRectangle (card.reduced (1.0f), 12.0f, 2.0f);

    g.setColour (goldTrimColour.withAlpha ((juce::uint8) 0x59));
    g.drawRoundedRectangle (card.reduced (9.0f), 8.0f, 1.0f);

    // Insetting the 44 px box by 12 px on each side leaves a 20 by 20 cross.
    const auto cross = getCloseBoxBounds().reduced (12.0f);
    g.setColour (creamGoldColour.withAlpha ((juce::uint8) 0xcc));
    g.drawLine (cross.getX(), cross.getY(), cross.getRight(), cross.getBottom(), 2.0f);
    g.drawLine (cross.getX(), cross.getBottom(), cross.getRight(), cross.getY(), 2.0f);

    // The 780 px column starts 60 px inside the 900 px card, leaving 60 px margins on both sides.
    // Its first 44 px are skipped as top space.
    juce::Rectangle<int> column (roundHalfToEven (card.getX() + 60.0f), roundHalfToEven (card.getY()), 780, 560);
    column.removeFromTop (44);

    g.setFont (aboutFont (58.0f, 0.18f));
    g.setColour (creamTextColour);
    g.drawText ("ORVANTA", column.removeFromTop (66), juce::Justification::centred, true);

    g.setFont (aboutFont (19.0f, 0.38f));
    g.setColour (creamGoldColour);
    g.drawText ("OPTICAL LEVELING AMPLIFIER", column.removeFromTop (30), juce::Justification::centred, true);

    g.setFont (aboutFont (19.0f, 0.06f));
    g.setColour (dimCreamText);
    const auto dot = juce::String::fromUTF8 (separator);
    g.drawText ("Version " + versionDisplayString() + dot + formatName + dot + "by Mirt Audio",
                column.removeFromTop (34), juce::Justification::centred, true);

    column.removeFromTop (22);

    const auto descriptionRow = column.removeFromTop (112);
    g.setFont (aboutFont (21.0f, 0.02f));
    g.setColour (creamTextColour);
    // Up to four lines fit in the 112 px row. A minimum scale of 1.0 means the text is never
    // squeezed sideways.
    g.drawFittedText (description, descriptionRow, juce::Justification::centredTop, 4, 1.0f);

    // The beta line goes in the 30 px directly beneath the description row, a band the column has
    // not used yet.
    if (isBetaBuild())
    {
        g.setFont (aboutFont (18.0f, 0.04f));
        g.setColour (amberColour);
        g.drawText (juce::String ("This is a beta. Found something odd? Write to ") + MakerSite::contactAddress,
                    descriptionRow.withY (descriptionRow.getBottom()).withHeight (30),
                    juce::Justification::centred, true);
    }

    // The status, privacy and footer rows are 820 px wide, starting 40 px inside the card. Status
    // sits 100 px above the bottom, the privacy note 26 px below it, and the footer 42 px above
    // the bottom.
    const auto lineX = (int) card.getX() + 40;
    const auto cardBottom = (int) card.getBottom();
    const juce::Rectangle<int> statusRow (lineX, cardBottom - 100, 820, 26);

    g.setFont (aboutFont (18.0f, 0.04f));
    g.setColour (statusColour);
    g.drawText (statusText, statusRow, juce::Justification::centred, true);

    g.setFont (aboutFont (14.0f, 0.04f));
    g.setColour (faintCreamText);
    g.drawText (privacyNote, statusRow.translated (0, 26), juce::Justification::centred, true);

    g.setFont (aboutFont (15.0f, 0.06f));
    g.setColour (faintCreamText);
    g.drawText (juce::String::fromUTF8 (footer), juce::Rectangle<int> (lineX, cardBottom - 42, 820, 26), juce::Justification::centred, true);
}

void AboutPanel::mouseUp (const juce::MouseEvent& event)
{
    const auto point = event.position;

    // Clicks inside the card, except on the close box, are swallowed here. Clicks on the dimmed
    // area or the close box call onClose if one is set.
    if (getCardBounds().contains (point) && ! getCloseBoxBounds().contains (point))
        return;

    if (onClose)
        onClose();
}

void AboutPanel::changeListenerCallback (juce::ChangeBroadcaster*)
{
    refresh();
}

void AboutPanel::refresh()
{
    juce::String version;
    UpdateStatus status;

    {
        const juce::ScopedLock sl (checker->stateLock);
        version = checker->latestVersion;
        status = checker->status;
    }

    const auto available = status == UpdateStatus::updateAvailable;
    checkButton.setVisible (! available);
    updateButton.setVisible (available);
    // The update button's text is set every time, even while the button is hidden.
    updateButton.setButtonText ("Get version " + version);

    // Each status picks its text and colour here; only updateAvailable uses the amber halo colour.
    switch (status)
    {
        case UpdateStatus::idle:
            statusText = {};
            statusColour = dimCreamText;
            break;

        case UpdateStatus::checking:
            statusText = juce::String::fromUTF8 ("Checking for updates\xe2\x80\xa6");
            statusColour = dimCreamText;
            break;

        case UpdateStatus::upToDate:
            statusText = "You have the latest version.";
            statusColour = dimCreamText;
            break;

        case UpdateStatus::updateAvailable:
            statusText = "Version " + version + " is available. It's free.";
            statusColour = amberHaloColour;
            break;

        case UpdateStatus::failed:
            statusText = juce::String ("Couldn't reach ") + MakerSite::host
                       + ". Check your connection and try again.";
            statusColour = dimCreamText;
            break;
    }

    repaint();
}
