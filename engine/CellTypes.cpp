/*
 * Builds the Cell parameter's choice list from each row's name and type name.
 */
#include "engine/CellTypes.h"

juce::StringArray makeCellChoices()
{
    juce::StringArray choices;
    for (const auto& row : cellTypes)
        choices.add (juce::String (row.name) + " - " + row.typeName);
    return choices;
}
