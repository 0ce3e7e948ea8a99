/*
 * Draws the panel's own artwork over the scaled background picture: a maker plate that glows when
 * hovered, the status line, an update badge while the shared checker reports a newer version, a
 * beta badge and the AUTO lamp. paint() reads hover and mode flags that the mouse handlers and the
 * timer set, and those handlers repaint only the affected areas. paintOverChildren() puts a value
 * readout beneath the knob the timer found hovered, so the readout lies above the knob images.
 */
#include "editor/FrontPanel.h"

#include "editor/FrontPanelLayout.h"
#include "editor/PanelFont.h"
#include "editor/PanelPalette.h"
#include "editor/VersionInfo.h"

namespace
{
    void drawMakerPlate (juce::Graphics& g, bool hovered)
    {
        const auto plate = FrontPanelLayout::makerPlateArea;

        if (hovered)
        {
            g.setColour (juce::Colour (0x1affd48a));
            // Layers three translucent fills, largest first: n = 3 expands the plate by 7.5 with a
            // corner of 12.5, and n = 1 by 2.5 with a corner of 7.5, so the overlap brightens
            // toward the plate.
            for (int n = 3; n >= 1; --n)
                g.fillRoundedRectangle (plate.expanded (2.5f * (float) n), 5.0f + 2.5f * (float) n);
        }

        g.setColour (juce::Colour (0x8c000000));
        // An offset copy underneath, two right and three down, gives the drop shadow.
        g.fillRoundedRectangle (plate.translated (2.0f, 3.0f), 5.0f);

        juce::ColourGradient face (juce::Colour (0xfff6dc9a), plate.getX(), plate.getY(),
                                   juce::Colour (0xff6e4e1c), plate.getRight(), plate.getBottom(), false);
        face.addColour (0.35, juce::Colour (0xffcfa456));
        face.addColour (0.65, juce::Colour (0xff9a7330));
        g.setGradientFill (face);
        g.fillRoundedRectangle (plate, 5.0f);

        g.setColour (juce::Colour (0xcc3a2810));
        g.drawRoundedRectangle (plate.reduced (3.5f), 3.5f, 1.2f);

        g.setFont (makePanelFont (17.0f, juce::Font::bold, 0.38f));
        // The lettering box is narrower than the plate, 24 units in from its left edge, which
        // leaves room for the screw heads at x 1322 and 1528.
        const juce::Rectangle<float> letters { 1334.0f, 720.0f, 182.0f, 34.0f };
        g.setColour (juce::Colour (0x8cfbe9be));
        // A light copy one unit lower goes down first, with the dark text on top, so the lettering
        // looks engraved.
        g.drawText ("MIRT AUDIO", letters.translated (0.0f, 1.2f), juce::Justification::centred, true);
        g.setColour (juce::Colour (0xff2a1a08));
        g.drawText ("MIRT AUDIO", letters, juce::Justification::centred, true);

        for (const auto x0 : { 1322.0f, 1528.0f })
        {
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xfff0d8a0), x0 - 4.0f, 733.0f,
                                                     juce::Colour (0xff5a4018), x0 + 4.0f, 741.0f, false));
            g.fillEllipse (x0 - 4.0f, 733.0f, 8.0f, 8.0f);
            g.setColour (juce::Colour (0xff2a1d0e));
            g.drawLine (x0 - 2.5f, 739.5f, x0 + 2.5f, 734.5f, 1.2f);
        }
    }

    void drawLamp (juce::Graphics& g, juce::Point<float> centre)
    {
        g.setColour (juce::Colour (0x59ffb347));
        g.fillEllipse (juce::Rectangle<float> (20.0f, 20.0f).withCentre (centre));
        g.setColour (amberColour);
        g.fillEllipse (juce::Rectangle<float> (10.0f, 10.0f).withCentre (centre));
    }

    void drawUpdateBadge (juce::Graphics& g, const juce::String& latestVersion)
    {
        const auto badge = FrontPanelLayout::updateBadgeArea;
        // The lamp's 20-wide halo, centred 8 units in, reaches x + 18, and the text starts after a
        // trim of 22, so the two do not overlap.
        drawLamp (g, { badge.getX() + 8.0f, badge.getCentreY() });
        g.setFont (makePanelFont (16.0f, juce::Font::plain, 0.14f));
        drawEngravedText (g, "UPDATE " + latestVersion, badge.withTrimmedLeft (22.0f).toNearestInt(),
                          juce::Justification::centredLeft, amberColour);
    }

    void drawBetaBadge (juce::Graphics& g)
    {
        const juce::Colour ink (0xd9ffc46b);
        g.setColour (juce::Colour (0x73000000));
        g.fillRoundedRectangle (1403.0f, 52.0f, 66.0f, 26.0f, 4.0f);
        g.setColour (juce::Colour (0xe60e0b09));
        g.fillRoundedRectangle (1402.0f, 50.0f, 66.0f, 26.0f, 4.0f);
        g.setColour (ink);
        g.drawRoundedRectangle (1402.5f, 50.5f, 65.0f, 25.0f, 4.0f, 1.2f);
        g.setFont (makePanelFont (15.0f, juce::Font::bold, 0.3f));
        g.drawText ("BETA", juce::Rectangle<float> (1403.5f, 50.5f, 66.0f, 26.0f), juce::Justification::centred, true);
    }

    void drawAutoLamp (juce::Graphics& g)
    {
        drawLamp (g, FrontPanelLayout::autoLampCentre);
        g.setFont (makePanelFont (17.0f, juce::Font::plain, 0.2f));
        drawEngravedText (g, "AUTO", FrontPanelLayout::autoLabelArea, juce::Justification::centredLeft, amberColour);
    }
}

juce::Rectangle<float> FrontPanel::getUpdateBadgeArea() { return FrontPanelLayout::updateBadgeArea; }
juce::Rectangle<float> FrontPanel::getMakerPlateArea() { return FrontPanelLayout::makerPlateArea; }

void FrontPanel::paintBackground (juce::Graphics& g)
{
    // The editor scales the panel uniformly through its transform.
    if (backgroundImage.isValid())
        scaledBackground.draw (g, backgroundImage, *this);
}

void FrontPanel::paint (juce::Graphics& g)
{
    paintBackground (g);

    drawMakerPlate (g, makerPlateHovered);

    g.setFont (makePanelFont (24.0f, juce::Font::plain, 0.08f));
    drawEngravedText (g, statusLine, FrontPanelLayout::statusLineArea, juce::Justification::centredRight, creamTextColour);

    if (isUpdateAvailable())
    {
        // The version is copied under the checker's lock and drawn after the lock is released, so
        // drawing never holds it.
        juce::String latestVersion;
        {
            const juce::ScopedLock lock (updateChecker->stateLock);
            latestVersion = updateChecker->latestVersion;
        }
        drawUpdateBadge (g, latestVersion);
    }

    if (isBetaBuild())
        drawBetaBadge (g);

    if (autoModeActive)
        drawAutoLamp (g);
}

void FrontPanel::paintOverChildren (juce::Graphics& g)
{
    if (hoveredKnob == nullptr || readoutText.isEmpty())
        return;

    const auto area = getReadoutArea (*hoveredKnob).toFloat();

    g.setColour (juce::Colour (0x8c000000));
    g.fillRoundedRectangle (area.translated (1.0f, 2.0f), 5.0f);
    g.setColour (juce::Colour (0xf00e0b09));
    g.fillRoundedRectangle (area, 5.0f);
    g.setColour (juce::Colour (0xccc9a666));
    // The outline is inset by half a unit and its size is clamped at zero, so a tiny area never
    // produces a negative rectangle.
    g.drawRoundedRectangle (area.getX() + 0.5f, area.getY() + 0.5f,
                            juce::jmax (area.getWidth() - 1.0f, 0.0f), juce::jmax (area.getHeight() - 1.0f, 0.0f),
                            5.0f, 1.1f);

    g.setColour (creamTextColour);
    g.setFont (makePanelFont (19.0f, juce::Font::plain, 0.04f));
    const juce::Rectangle<int> textArea ((int) area.getX() + 6, (int) area.getY(),
                                         juce::jmax ((int) area.getWidth() - 12, 0), (int) area.getHeight());
    // Draws one line, squeezing the text to as little as 80 % of its width before truncating it.
    g.drawFittedText (readoutText, textArea, juce::Justification::centred, 1, 0.8f);
}

juce::Rectangle<int> FrontPanel::getReadoutArea (const ImageKnob& knob) const
{
    const auto bounds = knob.getBounds();
    const auto centreX = bounds.getX() + bounds.getWidth() / 2;
    const auto centreY = bounds.getY() + bounds.getHeight() / 2;
    const auto diameter = static_cast<int> (knob.getProperties()["knobDiameter"]);
    // Returns a 130 by 30 box centred under the knob, its top diameter / 2 + 9 below the knob's
    // centre. The diameter comes from the knob's knobDiameter property. For the gain knob at
    // centre y 303, a stored diameter of 160 gives a top of 303 + 80 + 9 = 392.
    return { centreX - 65, centreY + diameter / 2 + 24 - 15, 130, 30 };
}
