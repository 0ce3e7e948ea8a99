/*
 * Builds the tube choice list, one entry per tubeModels row.
 */
#include "engine/TubeModels.h"

juce::StringArray makeTubeChoices()
{
    juce::StringArray choices;
    for (const auto& row : tubeModels)
        choices.add (juce::String (row.name) + " - " + row.typeName);
    return choices;
}
