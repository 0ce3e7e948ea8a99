#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

void ignoreXErrors(); // XErrors.cpp: kept apart, Xlib's macros clash with gtest

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    ignoreXErrors();
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
