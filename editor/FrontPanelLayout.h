#pragma once

#include <juce_graphics/juce_graphics.h>

// Fixed geometry of the front panel, in the units of the 1942 x 809 panel picture.
namespace FrontPanelLayout
{
    inline constexpr int designWidth = 1942;
    inline constexpr int designHeight = 809;

    struct KnobPlacement
    {
        const char* parameterId;
        int diameter;
        bool large;
        int centreX, centreY;

        // A square of side diameter + 24 centred on the knob.
        juce::Rectangle<int> bounds() const
        {
            const auto side = diameter + 24;
            return { centreX - side / 2, centreY - side / 2, side, side };
        }
    };

    // In the order of the panel's knob members (and of its knob list).
    inline constexpr KnobPlacement knobPlacements[] = {
        { "peakReduction", 160, true,  1093, 303 },
        { "gain",          160, true,  1407, 303 },
        { "sidechainHpf",   80, false,  254, 602 },
        { "emphasis",       80, false,  597, 602 },
        { "mix",            98, false,  955, 594 },
        { "target",         98, false, 1311, 594 },
        { "stereoMode",     98, false, 1678, 594 },
    };

    // Stereo mode has three positions: a 120 degree sweep centred on the top.
    inline constexpr float stereoModeRotaryStart = 5.0f * juce::MathConstants<float>::pi / 3.0f;
    inline constexpr float stereoModeRotaryEnd = 7.0f * juce::MathConstants<float>::pi / 3.0f;

    inline const juce::Rectangle<int> cellArea { 110, 157, 214, 255 };
    inline const juce::Rectangle<int> tubeArea { 1619, 166, 91, 240 };
    inline const juce::Rectangle<int> presetDisplayArea { 710, 703, 522, 69 };

    // The windows get a margin around their picture areas for the glow. Nothing
    // the panel draws itself, and no control behind them, may lie under a
    // window: the windows paint only the panel's picture beneath themselves.
    inline constexpr int cellWindowMargin = 50;
    inline constexpr int tubeWindowMargin = 40;

    inline const juce::Rectangle<int> cellSelectorBounds { 150, 357, 134, 30 };
    inline const juce::Rectangle<int> tubeSelectorBounds { 1622, 369, 85, 33 };
    inline const juce::Rectangle<int> vuMeterBounds { 368, 138, 550, 275 };
    inline const juce::Rectangle<int> ledLadderBounds { 1780, 144, 41, 262 };
    inline const juce::Rectangle<int> modeSwitchBounds { 468, 400, 350, 32 };
    inline const juce::Rectangle<int> abSwitchBounds { 378, 721, 88, 32 };

    // Drawn by the panel itself.
    inline const juce::Rectangle<float> makerPlateArea { 1310.0f, 720.0f, 230.0f, 34.0f };
    inline const juce::Rectangle<int> makerPlateRepaintArea { 1302, 712, 246, 50 };
    inline const juce::Rectangle<float> updateBadgeArea { 1480.0f, 50.0f, 190.0f, 26.0f };
    inline const juce::Rectangle<int> updateBadgeRepaintArea { 1476, 46, 198, 34 };
    inline const juce::Rectangle<int> statusLineArea { 1440, 44, 400, 36 };
    inline const juce::Rectangle<int> autoLabelArea { 1073, 397, 80, 30 };
    inline const juce::Rectangle<int> autoRepaintArea { 1033, 397, 120, 30 };
    inline const juce::Point<float> autoLampCentre { 1059.0f, 412.0f };
}
