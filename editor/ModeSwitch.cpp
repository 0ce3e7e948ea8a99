/*
 * Shows and sets the limit parameter as a lever. refresh reads the parameter and repaints only
 * when its state differs from isLimit; mouseUp writes a new value in one gesture, then refreshes;
 * paint draws both labels and the lever picture from isLimit alone. A null parameter leaves the
 * switch inert.
 */
#include "editor/ModeSwitch.h"

#include "editor/PanelFont.h"
#include "editor/PanelImages.h"
#include "editor/PanelPalette.h"

ModeSwitch::ModeSwitch (juce::RangedAudioParameter* limitParameter)
    : parameter (limitParameter),
      toggleUpImage (loadPanelImage ("toggle_up.png")),
      toggleDownImage (loadPanelImage ("toggle_down.png"))
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

ModeSwitch::~ModeSwitch() = default;

void ModeSwitch::refresh()
{
    if (parameter == nullptr)
        return;

    // A normalised value above 0.5 counts as LIMIT.
    const bool on = parameter->getValue() > 0.5f;

    if (on == isLimit)
        return;

    isLimit = on;
    repaint();
}

void ModeSwitch::mouseUp (const juce::MouseEvent& event)
{
    if (parameter == nullptr)
        return;

    // A release outside the switch does nothing, so dragging off cancels the click.
    if (event.x < 0 || event.y < 0 || event.x >= getWidth() || event.y >= getHeight())
        return;

    const float p = (float) event.x / (float) getWidth();
    float newValue;

    // The outer 38% on each side picks that side and the middle 24% flips: on a 100-wide switch a
    // release at x 70 gives 0.7 and selects LIMIT.
    if (p > 0.62f)
        newValue = 1.0f;
    else if (p < 0.38f)
        newValue = 0.0f;
    else
        newValue = isLimit ? 0.0f : 1.0f;

    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (newValue);
    parameter->endChangeGesture();
    // The lever follows the click at once instead of waiting for the next refresh call.
    refresh();
}

void ModeSwitch::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();

    // The lever spans 1.7 heights across the centre and each label takes half the rest less 6
    // pixels: 200 by 20 gives a 34 lever and 77-wide labels.
    const float lever = 1.7f * height;
    const float labelWidth = (width - lever) / 2.0f - 6.0f;
    const auto dimmedLabel = creamGoldColour.withAlpha (0.55f);

    g.setFont (makePanelFont (0.56f * height, juce::Font::plain, 0.16f));

    drawEngravedText (g, "COMPRESS", juce::Rectangle<float> (0.0f, 0.0f, labelWidth, height).toNearestInt(),
                      juce::Justification::centredRight, isLimit ? dimmedLabel : creamGoldColour);
    drawEngravedText (g, "LIMIT", juce::Rectangle<float> (width - labelWidth, 0.0f, labelWidth, height).toNearestInt(),
                      juce::Justification::centredLeft, isLimit ? creamGoldColour : dimmedLabel);

    const auto& picture = isLimit ? toggleDownImage : toggleUpImage;

    // Without the picture only the labels are shown.
    if (! picture.isValid())
        return;

    const auto pictureWidth = (float) picture.getWidth();
    const auto pictureHeight = (float) picture.getHeight();

    // A quarter turn anticlockwise: the up lever points left at COMPRESS and the
    // down lever right at LIMIT.
    const auto transform = juce::AffineTransform::translation (-pictureWidth / 2.0f, -pictureHeight / 2.0f)
                               .scaled (lever / pictureWidth)
                               .rotated (-1.5707964f)
                               .translated (width / 2.0f, height / 2.0f);

    g.setOpacity (1.0f);
    g.drawImageTransformed (picture, transform, false);
}
