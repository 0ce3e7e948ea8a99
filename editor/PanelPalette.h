/*
 * Named colours shared by the panel's drawing code. Each is one inline constant, so every file
 * that includes this uses the same object.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

// The front panel's colours, 0xAARRGGBB. Shadows are black and highlights white.
inline const juce::Colour creamTextColour  { 0xffead6ab };
inline const juce::Colour creamGoldColour  { 0xffe8d09e };
inline const juce::Colour goldTrimColour   { 0xffc9a666 };
inline const juce::Colour lightGoldColour  { 0xffe2c27e };
inline const juce::Colour vuInkColour      { 0xff1e140c };
inline const juce::Colour cellGlowColour   { 0xff5dffc8 };
inline const juce::Colour amberColour      { 0xffffc46b };
inline const juce::Colour amberHaloColour  { 0xffffb347 };
inline const juce::Colour nearBlackColour  { 0xff0e0b09 };
