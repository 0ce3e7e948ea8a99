/*
 * Shows a choice parameter as a selector with arrows. The current choice is split at '-' into
 * large main text and smaller subtext. A release in the outer fifth on either side steps the
 * choice, wrapping round at the ends, and a release in the middle opens a menu. refresh repaints
 * only when the index differs from lastIndex. setIndex writes the new value inside a single change
 * gesture. Menu results arrive later through a SafePointer into handleMenuResult. Each method
 * returns early when the parameter is null.
 */
#include "editor/ChoiceSelector.h"

#include "editor/PanelFont.h"
#include "editor/PanelMenu.h"
#include "editor/PanelPalette.h"

ChoiceSelector::ChoiceSelector (juce::AudioParameterChoice* parameterToUse, const juce::String& titleText, bool isFramed)
    : parameter (parameterToUse), title (titleText), framed (isFramed)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

ChoiceSelector::~ChoiceSelector() = default;

void ChoiceSelector::refresh()
{
    if (parameter == nullptr)
        return;

    const int index = parameter->getIndex();

    if (index == lastIndex)
        return;

    lastIndex = index;
    repaint();
}

void ChoiceSelector::setIndex (int i)
{
    if (parameter == nullptr || parameter->choices.isEmpty())
        return;

    const int n = parameter->choices.size();
    // C++ % keeps the sign of the dividend, so adding n makes the result wrap in both directions.
    // With n = 3, i = -1 gives (3 - 1) % 3 = 2, and i = 3 gives (3 + 0) % 3 = 0.
    const int j = (n + (i % n)) % n;

    // The begin and end calls make the host record the step as one gesture.
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) j));
    parameter->endChangeGesture();
    refresh();
}

juce::PopupMenu ChoiceSelector::createMenu() const
{
    juce::PopupMenu menu;

    if (parameter == nullptr)
        return menu;

    menu.addSectionHeader (title);

    const int current = parameter->getIndex();

    for (int i = 0; i < parameter->choices.size(); ++i)
        menu.addItem (i + 1, parameter->choices[i].replace (" - ", "   "), true, i == current);

    return menu;
}

void ChoiceSelector::handleMenuResult (juce::Component::SafePointer<ChoiceSelector> selector, int result)
{
    // A null selector means it was deleted while the menu was open; a result of 0 means the menu
    // was dismissed.
    if (selector == nullptr || result <= 0)
        return;

    selector->setIndex (result - 1);
}

void ChoiceSelector::showMenu()
{
    if (parameter == nullptr)
        return;

    showPanelMenu (createMenu(), *this, getLocalBounds().toFloat(), PanelMenuWidth::fitItems,
                   juce::ModalCallbackFunction::create ([safeThis = juce::Component::SafePointer<ChoiceSelector> (this)] (int result)
                   {
                       handleMenuResult (safeThis, result);
                   }));
}

void ChoiceSelector::mouseEnter (const juce::MouseEvent&)
{
    repaint();
}

void ChoiceSelector::mouseExit (const juce::MouseEvent&)
{
    repaint();
}

void ChoiceSelector::mouseUp (const juce::MouseEvent& event)
{
    // Only x counts, inside or not: a drag out to either side still steps that way.
    if (parameter == nullptr)
        return;

    // With width 200, x = 30 gives p = 0.15 and steps back, while x = 170 gives p = 0.85 and steps
    // forward. A release anywhere in between opens the menu.
    const float p = (float) event.x / (float) getWidth();

    if (p < 0.22f)
        setIndex (parameter->getIndex() - 1);
    else if (p > 0.78f)
        setIndex (parameter->getIndex() + 1);
    else
        showMenu();
}

juce::Path ChoiceSelector::makeArrowPath (juce::Rectangle<float> area, bool pointsRight)
{
    const auto centre = area.getCentre();
    // The triangle's half-height s is 28 percent of the area's smaller side. Its base sits 0.5 s
    // behind the centre and its tip 0.6 s ahead, so the arrow leans towards where it points.
    const float s = 0.28f * juce::jmin (area.getWidth(), area.getHeight());
    const float back = pointsRight ? -0.5f * s : 0.5f * s;
    const float tip = pointsRight ? 0.6f * s : -0.6f * s;

    juce::Path arrow;
    arrow.addTriangle (centre.x + back, centre.y - s,
                       centre.x + back, centre.y + s,
                       centre.x + tip, centre.y);
    return arrow;
}

void ChoiceSelector::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const bool hovered = isMouseOver (false);

    if (framed)
    {
        g.setColour (juce::Colours::black.withAlpha (0.55f));
        g.fillRoundedRectangle (0.0f, 1.5f, width, height, 4.0f);

        g.setColour (nearBlackColour.withAlpha (0.92f));
        g.fillRoundedRectangle (0.0f, 0.0f, width, height, 4.0f);

        g.setColour (hovered ? goldTrimColour : goldTrimColour.withAlpha (0.7f));
        g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (width - 1.0f, 0.0f), juce::jmax (height - 1.0f, 0.0f), 4.0f, 1.1f);
    }

    if (parameter == nullptr || parameter->choices.isEmpty())
        return;

    // The index is clamped into the choices' range before it is used to pick a label.
    const int index = juce::jlimit (0, parameter->choices.size() - 1, parameter->getIndex());
    const auto tokens = juce::StringArray::fromTokens (parameter->choices[index], "-", "");
    const auto mainText = tokens[0].trim();
    const auto subText = tokens.size() >= 2 ? tokens[1].trim() : juce::String();

    auto column = getLocalBounds().toFloat();
    // Each arrow takes 16 percent of the width from its own side, limited to the space left.
    const auto leftArrowArea = column.removeFromLeft (juce::jmin (0.16f * width, column.getWidth()));
    const auto rightArrowArea = column.removeFromRight (juce::jmin (0.16f * width, column.getWidth()));

    g.setColour (hovered ? juce::Colour (0xffe8d09b) : lightGoldColour.withAlpha (0.75f));
    g.fillPath (makeArrowPath (leftArrowArea, false));
    g.fillPath (makeArrowPath (rightArrowArea, true));

    // The main text gets the top 54 percent of the height. The subtext gets the remaining 46
    // percent, with its font at 0.95 of that.
    const auto mainArea = column.removeFromTop (juce::jmin (height, 0.54f * height));

    g.setColour (lightGoldColour);
    g.setFont (makePanelFont (0.5f * height, juce::Font::bold, 0.06f));
    // The main text may be squeezed sideways down to 0.6 of its width to fit on one line; the
    // subtext below may go down to 0.7.
    g.drawFittedText (mainText, mainArea.toNearestInt(), juce::Justification::centredBottom, 1, 0.6f);

    g.setColour (creamTextColour.withAlpha (0.85f));
    g.setFont (makePanelFont (0.95f * (height - mainArea.getHeight()), juce::Font::plain, 0.08f));
    g.drawFittedText (subText, column.toNearestInt(), juce::Justification::centredTop, 1, 0.7f);
}
