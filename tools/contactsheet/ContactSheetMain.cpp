// Renders every control of the front panel in its main states, at panel size,
// into one PNG for review.

#include "editor/CellWindow.h"
#include "editor/EmbeddedResources.h"
#include "editor/ChoiceSelector.h"
#include "editor/ImageKnob.h"
#include "editor/LedLadder.h"
#include "editor/ModeSwitch.h"
#include "editor/OrvantaLookAndFeel.h"
#include "editor/PanelFont.h"
#include "editor/PanelPalette.h"
#include "editor/TubeWindow.h"
#include "editor/VersionInfo.h"
#include "editor/VuMeter.h"
#include "engine/OrvantaAudioProcessor.h"

#include <iostream>

namespace
{
    // Spacing in pixels between renders, between rows and round the sheet's edge; each row also
    // starts at this x.
    constexpr int gap = 24;
    // Band reserved under each render for its caption; the caption box itself starts 4 pixels
    // below the render and is 6 pixels shorter than this band.
    constexpr int captionHeight = 26;
    const juce::Colour sheetColour { 0xff1b1612 };
    const juce::Colour swatchColour { 0xff0e0b09 };

    // Lays renders out left to right in rows, each with a caption under it.
    class Sheet
    {
    public:
        explicit Sheet (int widthToUse) : width (widthToUse) {}

        // A heading always closes the current row, then takes a fixed 34-pixel band across the
        // sheet minus both margins, plus 8 pixels below it.
        void heading (const juce::String& text)
        {
            newRow();
            // rowHeight stays zero here because y has already moved past the heading, so the next
            // newRow() adds no extra gap under it.
            items.push_back ({ {}, text, { gap, y, width - 2 * gap, 34 }, true });
            y += 34 + 8;
        }

        // The component is painted at once into its own image, which is why callers can pass
        // short-lived locals and reconfigure or destroy them straight after. Its bounds must
        // already be set, since they fix the image size.
        void add (juce::Component& component, const juce::String& caption)
        {
            const auto size = component.getLocalBounds();

            // Wraps to a new row when the render would cross the right margin; a render wider than
            // the sheet is still placed alone at the start of a fresh row.
            if (x + size.getWidth() > width - gap)
                newRow();

            juce::Image image (juce::Image::ARGB, size.getWidth(), size.getHeight(), true);
            {
                juce::Graphics g (image);
                // Paints the component with its children; true makes it ignore the component's own
                // alpha level.
                component.paintEntireComponent (g, true);
            }

            items.push_back ({ image, caption, { x, y, size.getWidth(), size.getHeight() }, false });
            // The cursor advances by at least 120 pixels so narrow renders leave room for their
            // captions: the 41-wide LED ladder moves x by 120 + 24 = 144.
            x += juce::jmax (size.getWidth(), 120) + gap;
            // A row is as tall as its tallest render plus the caption band.
            rowHeight = juce::jmax (rowHeight, size.getHeight() + captionHeight);
        }

        // Closing the last row moves y below it, so the image height y + gap covers every row and
        // a bottom margin.
        juce::Image render()
        {
            newRow();
            juce::Image sheet (juce::Image::ARGB, width, y + gap, true);
            juce::Graphics g (sheet);
            g.fillAll (sheetColour);

            for (const auto& item : items)
            {
                if (item.isHeading)
                {
                    g.setFont (makePanelFont (26.0f, juce::Font::bold, 0.12f));
                    drawEngravedText (g, item.caption, item.area, juce::Justification::centredLeft, lightGoldColour);
                    continue;
                }

                // The dark swatch shows the component's full bounds wherever its own painting is
                // transparent.
                g.setColour (swatchColour);
                g.fillRect (item.area);
                g.drawImageAt (item.image, item.area.getX(), item.area.getY());

                g.setColour (creamTextColour.withAlpha (0.85f));
                g.setFont (makePanelFont (15.0f, juce::Font::plain, 0.04f));
                // The caption box starts half a gap left of the render and spans the same
                // at-least-120 width used for spacing, plus one gap; text that still does not fit
                // is cut short with an ellipsis.
                g.drawText (item.caption, item.area.getX() - gap / 2, item.area.getBottom() + 4,
                            juce::jmax (item.area.getWidth(), 120) + gap, captionHeight - 6,
                            juce::Justification::centredLeft, true);
            }

            return sheet;
        }

    private:
        // y only advances when the row holds a render, so a heading at the top or two headings in
        // a row do not leave empty gaps.
        void newRow()
        {
            if (rowHeight > 0)
                y += rowHeight + gap;

            x = gap;
            rowHeight = 0;
        }

        struct Item
        {
            juce::Image image;
            juce::String caption;
            juce::Rectangle<int> area;
            bool isHeading;
        };

        int width;
        // Layout cursor: top-left of the next render, and the height of the tallest render in the
        // current row.
        int x = gap, y = gap, rowHeight = 0;
        std::vector<Item> items;
    };

    // Takes the value in the parameter's own units and maps it with convertTo0to1 into the
    // normalised range that setValueNotifyingHost expects. The id must name a parameter of the
    // processor, since the pointer is dereferenced unchecked.
    void setParameter (OrvantaAudioProcessor& processor, const char* id, float value)
    {
        auto* parameter = processor.apvts.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    // Each state sets the parameter before its knob is built, so the knob shows that value when
    // painted.
    void addKnobs (Sheet& sheet, OrvantaAudioProcessor& processor, OrvantaLookAndFeel& lookAndFeel)
    {
        sheet.heading ("Knobs");

        // value is in the parameter's own units (dB, Hz, percent or choice index); large and
        // diameter go straight to the knob's constructor.
        struct State { const char* id; int diameter; bool large; float value; bool dimmed; const char* caption; };
        const State states[] = {
            { "peakReduction", 160, true,  0.0f,   false, "PEAK REDUCTION 0" },
            { "peakReduction", 160, true,  50.0f,  false, "PEAK REDUCTION 50" },
            { "peakReduction", 160, true,  100.0f, false, "PEAK REDUCTION 100" },
            { "peakReduction", 160, true,  40.0f,  true,  "PEAK RED. dimmed" },
            { "gain",          160, true,  12.0f,  false, "GAIN +12 dB" },
            { "sidechainHpf",  80,  false, 20.0f,  false, "SC HPF OFF" },
            { "sidechainHpf",  80,  false, 90.0f,  false, "SC HPF 90 Hz" },
            { "emphasis",      80,  false, 100.0f, false, "EMPHASIS 100 %" },
            { "mix",           98,  false, 100.0f, false, "MIX 100 %" },
            { "target",        98,  false, 6.0f,   false, "TARGET -6 dB" },
            { "stereoMode",    98,  false, 0.0f,   false, "STEREO Link" },
            { "stereoMode",    98,  false, 2.0f,   false, "STEREO M/S" },
        };

        for (const auto& state : states)
        {
            setParameter (processor, state.id, state.value);
            ImageKnob knob (processor.apvts, state.id, state.diameter, state.large);
            knob.setLookAndFeel (&lookAndFeel);
            // Bounds are 24 pixels wider and taller than the knob's diameter, leaving 12 pixels on
            // each side.
            knob.setBounds (0, 0, state.diameter + 24, state.diameter + 24);

            // Gives the stereoMode knob a 120-degree sweep from 5π/3 to 7π/3, centred on straight
            // up, and true stops it at the ends.
            if (juce::String (state.id) == "stereoMode")
                knob.setRotaryParameters (juce::MathConstants<float>::pi * 5.0f / 3.0f,
                                          juce::MathConstants<float>::pi * 7.0f / 3.0f, true);

            if (state.dimmed)
                knob.getProperties().set ("dimmed", true);

            sheet.add (knob, state.caption);
            // The look-and-feel is detached before the local knob goes out of scope at the end of
            // the iteration.
            knob.setLookAndFeel (nullptr);
        }
    }

    void addMeters (Sheet& sheet)
    {
        sheet.heading ("VU meter");

        struct State { float db; const char* label; const char* caption; };
        const State states[] = {
            { -20.0f,  "GAIN REDUCTION", "-20 dB" },
            { 0.0f,    "OUTPUT  +4",     "0 dB" },
            { 3.0f,    "OUTPUT  +10",    "+3 dB" },
            { -100.0f, "GAIN REDUCTION", "below the lower limit (-22 dB)" },
        };

        for (const auto& state : states)
        {
            VuMeter meter;
            meter.setBounds (0, 0, 550, 275);
            meter.setLabel (state.label);

            for (int i = 0; i < 120; ++i)
                meter.setValue (state.db);

            sheet.add (meter, state.caption);
        }

        sheet.heading ("LED ladder, cell window, tube window");

        struct LadderState { float levelDb; int clipHold; const char* caption; };
        // clipHold is set to 30 only in the last state, which also uses a mid level of -12 dB.
        for (const auto& state : { LadderState { -80.0f, 0, "-80" }, LadderState { -20.0f, 0, "-20" },
                                   LadderState { -6.0f, 0, "-6" }, LadderState { -0.5f, 0, "-0.5" },
                                   LadderState { -12.0f, 30, "clip hold" } })
        {
            LedLadder ladder;
            ladder.setBounds (0, 0, 41, 262);
            ladder.levelDb = state.levelDb;
            ladder.clipHold = state.clipHold;
            sheet.add (ladder, state.caption);
        }

        for (float glow : { 0.0f, 0.5f, 1.0f })
        {
            CellWindow cell;
            cell.setBounds (0, 0, 314, 355);
            cell.glowLevel = glow;
            // juce::String (glow, 1) formats to one decimal place, giving captions such as "cell
            // glow 0.5".
            sheet.add (cell, "cell glow " + juce::String (glow, 1));
        }

        struct TubeState { float glow, flicker; const char* caption; };
        for (const auto& state : { TubeState { 0.0f, 1.0f, "tube cold" }, TubeState { 0.25f, 1.0f, "tube idle 0.25" },
                                   TubeState { 1.0f, 0.95f, "tube full" } })
        {
            TubeWindow tube;
            tube.setBounds (0, 0, 171, 320);
            tube.tubeGlow = state.glow;
            tube.tubeFlicker = state.flicker;
            sheet.add (tube, state.caption);
        }
    }

    void addSelectors (Sheet& sheet, OrvantaAudioProcessor& processor)
    {
        sheet.heading ("Choice selectors and COMPRESS / LIMIT lever");

        // Both parameters must be choice parameters: the casts' results are dereferenced below
        // without a null check.
        auto* cellType = dynamic_cast<juce::AudioParameterChoice*> (processor.apvts.getParameter ("cellType"));
        auto* outputTube = dynamic_cast<juce::AudioParameterChoice*> (processor.apvts.getParameter ("outputTube"));

        for (int index : { 0, 3 })
        {
            // The choice index is passed as a float in parameter units and mapped to 0..1 by
            // setParameter; the caption then reads the chosen name back from the parameter.
            setParameter (processor, "cellType", (float) index);
            ChoiceSelector selector (cellType, "CELL", true);
            selector.setBounds (0, 0, 134, 30);
            sheet.add (selector, "CELL " + cellType->getCurrentChoiceName());
        }

        for (int index : { 0, 5 })
        {
            setParameter (processor, "outputTube", (float) index);
            ChoiceSelector selector (outputTube, "OUTPUT TUBE", false);
            selector.setBounds (0, 0, 85, 33);
            sheet.add (selector, "TUBE " + outputTube->getCurrentChoiceName());
        }

        for (bool limit : { false, true })
        {
            setParameter (processor, "limit", limit ? 1.0f : 0.0f);
            ModeSwitch lever (processor.apvts.getParameter ("limit"));
            lever.setBounds (0, 0, 350, 32);
            lever.refresh();
            sheet.add (lever, limit ? "LIMIT" : "COMPRESS");
        }
    }
}

// Takes exactly one argument, the output PNG path; exits with 2 on wrong usage, 1 if the file
// cannot be written and 0 on success.
int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: orvanta_contactsheet <output.png>\n";
        return 2;
    }

    // The GUI initialiser must exist before any component, font or image is created, and lives
    // until main returns.
    juce::ScopedJuceInitialiser_GUI framework;

    // One processor supplies every parameter; the sections run in order and each leaves its
    // parameters at the last value it set.
    OrvantaAudioProcessor processor;
    OrvantaLookAndFeel lookAndFeel;
    Sheet sheet (2400);

    int size = 0;
    // Only vu.png is looked up, and the heading reports whether it was found.
    const bool hasPictures = findEmbeddedResource ("vu.png", size) != nullptr;
    sheet.heading ("Orvanta " + versionDisplayString() + " - panel controls (font: " + panelFontFamily()
                   + (hasPictures ? ", embedded pictures)" : ", pictures not embedded: blank stand-ins)"));
    addKnobs (sheet, processor, lookAndFeel);
    addMeters (sheet);
    addSelectors (sheet, processor);

    // A relative argument is resolved against the current working directory.
    const juce::File output (juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (argv[1])));
    output.getParentDirectory().createDirectory();
    // The old file is removed first because FileOutputStream writes onto the end of an existing
    // file instead of replacing it.
    output.deleteFile();

    juce::FileOutputStream stream (output);

    // Short-circuit evaluation means the sheet is rendered only after the stream has opened.
    if (! stream.openedOk() || ! juce::PNGImageFormat().writeImageToStream (sheet.render(), stream))
    {
        std::cerr << "could not write " << output.getFullPathName() << "\n";
        return 1;
    }

    std::cout << "wrote " << output.getFullPathName() << "\n";
    return 0;
}
