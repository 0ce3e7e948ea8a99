/*
 * Supplies the panel's drawing rules to the framework. The constructor loads the two knob pictures
 * once and sets the popup-menu colours. The framework then calls the overrides as it draws menus,
 * message boxes and rotary sliders. Menu fonts come from makePanelFont, and message boxes are
 * built as PanelDialog so they keep the desktop's size. drawRotarySlider reads each slider's
 * settings from its properties ("largeKnob", "knobDiameter", "dimmed"), so a control picks its
 * look by setting those properties rather than through a subclass.
 */
#include "editor/OrvantaLookAndFeel.h"

#include "editor/PanelDialog.h"
#include "editor/PanelFont.h"
#include "editor/PanelImages.h"

// Loaded once per look-and-feel. A picture that fails to decode comes back invalid, and
// drawRotarySlider then skips it through its isValid check.
OrvantaLookAndFeel::OrvantaLookAndFeel()
    : knobSmallImage (loadPanelImage ("knob_small.png")),
      knobLargeImage (loadPanelImage ("knob_large.png"))
{
    // These are what findColour returns later: drawPopupMenuSectionHeader reads headerTextColourId
    // from here.
    setColour (juce::PopupMenu::backgroundColourId,            juce::Colour (0xff16120f));
    setColour (juce::PopupMenu::textColourId,                  juce::Colour (0xffead6ab));
    setColour (juce::PopupMenu::headerTextColourId,            juce::Colour (0xffe2c27e));
    setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xff3d3220));
    setColour (juce::PopupMenu::highlightedTextColourId,       juce::Colour (0xfffff0d0));
}

OrvantaLookAndFeel::~OrvantaLookAndFeel() = default;

namespace
{
    // Shared by the item and header fonts, so headers and items match in size and spacing.
    constexpr float popupMenuFontHeight = 17.0f;
    constexpr float popupMenuKerning = 0.05f;
}

juce::Font OrvantaLookAndFeel::getPopupMenuFont()
{
    // Built at desktop size, because menus are not scaled with their control (see
    // shouldPopupMenuScaleWithTargetComponent).
    return makePanelFont (popupMenuFontHeight, juce::Font::plain, popupMenuKerning);
}

juce::Font OrvantaLookAndFeel::getPopupMenuSectionHeaderFont()
{
    // The framework asks for the item font boldened, which looks the face up by
    // name: the embedded face is not found that way and a sans face stands in.
    return makePanelFont (popupMenuFontHeight, juce::Font::bold, popupMenuKerning);
}

void OrvantaLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                     const juce::String& sectionName)
{
    // Placed as the framework places its headers.
    g.setFont (getPopupMenuSectionHeaderFont());
    g.setColour (findColour (juce::PopupMenu::headerTextColourId));
    // Text box starts 12 in, is 16 narrower and takes the top 80% of the area, set bottom-left.
    // For a 200 x 30 area: x + 12, width 184, height 24, one line.
    g.drawFittedText (sectionName, area.getX() + 12, area.getY(), area.getWidth() - 16,
                      (int) ((float) area.getHeight() * 0.8f), juce::Justification::bottomLeft, 1);
}

bool OrvantaLookAndFeel::shouldPopupMenuScaleWithTargetComponent (const juce::PopupMenu::Options&)
{
    // The editor zooms the panel to its width (0.4 at its smallest): a menu drawn
    // at its control's zoom would be unreadable. It still opens at the control.
    return false;
}

juce::AlertWindow* OrvantaLookAndFeel::createAlertWindow (const juce::String& title, const juce::String& message,
                                                          const juce::String& button1, const juce::String& button2,
                                                          const juce::String& button3,
                                                          juce::MessageBoxIconType iconType, int numButtons,
                                                          juce::Component* associatedComponent)
{
    // The framework's message box (buttons, keys and margins as its own look
    // makes them), as a window that keeps the desktop's size.
    auto* box = new PanelDialog (title, message, iconType, associatedComponent);

    // With a single button, both Escape and Return press it, and it returns 0.
    if (numButtons == 1)
    {
        box->addButton (button1, 0, juce::KeyPress (juce::KeyPress::escapeKey), juce::KeyPress (juce::KeyPress::returnKey));
    }
    else
    {
        // Each shortcut is the button text's first letter, lower-cased: "Replace" and "Cancel"
        // give r and c. When both letters are the same, the second button loses its shortcut, so
        // one key never stands for two buttons.
        const juce::KeyPress shortcut1 ((int) juce::CharacterFunctions::toLowerCase (button1[0]), 0, 0);
        juce::KeyPress shortcut2 ((int) juce::CharacterFunctions::toLowerCase (button2[0]), 0, 0);

        if (shortcut1 == shortcut2)
            shortcut2 = {};

        // Two buttons: the first returns 1 on Return and the second returns 0 on Escape. Three
        // buttons: the first two return 1 and 2, and the third is the Escape one returning 0.
        if (numButtons == 2)
        {
            box->addButton (button1, 1, juce::KeyPress (juce::KeyPress::returnKey), shortcut1);
            box->addButton (button2, 0, juce::KeyPress (juce::KeyPress::escapeKey), shortcut2);
        }
        else if (numButtons == 3)
        {
            box->addButton (button1, 1, shortcut1);
            box->addButton (button2, 2, shortcut2);
            box->addButton (button3, 0, juce::KeyPress (juce::KeyPress::escapeKey));
        }
    }

    // The box grows 50 each way around its centre. Children keep their local positions, so the new
    // space lands on the right and bottom edges.
    constexpr int margin = 50;
    box->setBounds (box->getBounds().withSizeKeepingCentre (box->getWidth() + margin, box->getHeight() + margin));

    // Moving only the TextButtons 25 right re-centres them across the wider box. Moving them 40
    // down puts 40 of the 50 new units above them and 10 below.
    for (auto* child : box->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            button->setBounds (button->getBounds() + juce::Point<int> (margin / 2, 40));

    return box;
}

void OrvantaLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                           float sliderPosProportional, float rotaryStartAngle,
                                           float rotaryEndAngle, juce::Slider& slider)
{
    const auto& properties = slider.getProperties();
    // A slider without these properties gets the small picture, undimmed, at the smaller side of
    // its bounds.
    const bool large = properties.getWithDefault ("largeKnob", false);

    const float cx = (float) x + 0.5f * (float) width;
    const float cy = (float) y + 0.5f * (float) height;

    // An explicit "knobDiameter" wins over the bounds. Otherwise, bounds of 80 x 60 give d = 60
    // and r = 30, centred in the bounds.
    const float d = properties.contains ("knobDiameter") ? (float) (double) properties["knobDiameter"]
                                                          : (float) juce::jmin (width, height);
    const float r = 0.5f * d;
    const float left = cx - r;
    const float top = cy - r;

    // Linear between the two angles: a position of 0.5 between -2.4 and 2.4 gives 0.
    const float angle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);
    const bool dimmed = properties.getWithDefault ("dimmed", false);

    // Four translucent passes overlap into a shadow falling down and to the right.
    for (int pass = 4; pass >= 1; --pass)
    {
        // Each pass n draws a circle of side 0.94d + 2n, offset by (0.03d - 0.2n, 0.03d + 0.7n).
        // For d = 100, pass 4 is 102 wide at (+2.2, +5.8) and pass 1 is 96 wide at (+2.8, +3.7).
        // The 0x21 alpha layers stack darkest where all four overlap.
        const auto n = (float) pass;
        const float side = juce::jmax (0.94f * d + 2.0f * n, 0.0f);
        g.setColour (juce::Colour (0x21000000));
        g.fillEllipse (left + 0.03f * d + 0.8f * n - n, top + 0.03f * d + 1.7f * n - n, side, side);
    }

    // Scaled so the picture's width equals d, and its height by the same factor.
    if (const auto& picture = large ? knobLargeImage : knobSmallImage; picture.isValid())
    {
        const auto pictureWidth = (float) picture.getWidth();
        const auto pictureHeight = (float) picture.getHeight();
        const float scale = d / pictureWidth;

        // Order matters: first move the picture's centre to the origin, then scale, then rotate
        // about that centre, and only then move it to the knob's centre.
        const auto transform = juce::AffineTransform::translation (-pictureWidth / 2.0f, -pictureHeight / 2.0f)
                                   .scaled (scale)
                                   .rotated (angle)
                                   .translated (cx, cy);

        // The shadow passes left a translucent colour as the fill. Images take the fill's alpha,
        // so without this reset the knob would be drawn see-through.
        g.setOpacity (1.0f);
        g.drawImageTransformed (picture, transform, false);
    }

    if (large)
    {
        // Radial fade from faint white up and to the left of the centre to clear just below the
        // centre, inset 2 units so it stays inside the picture's rim.
        juce::ColourGradient highlight (juce::Colour (0x1affffff), left + 0.3f * d, top + 0.22f * d,
                                        juce::Colour (0x00ffffff), cx, cy + 0.1f * d, true);
        const float side = juce::jmax (d - 4.0f, 0.0f);
        g.setGradientFill (highlight);
        g.fillEllipse (left + 2.0f, top + 2.0f, side, side);
    }

    // Drawn last, so it darkens the picture and the highlight alike.
    if (dimmed)
    {
        g.setColour (juce::Colour (0x73000000));
        g.fillEllipse (left, top, d, d);
    }
}
