/*
 * Holds the string IDs of the eleven parameters and the version hint that goes with each. The
 * constructor, the layout and the preset code all take their names from here.
 */
#pragma once

// Parameter identifiers, in host index order. The one place these strings live.
namespace ParameterIds
{
    inline constexpr const char* peakReduction = "peakReduction";
    inline constexpr const char* gain          = "gain";
    inline constexpr const char* limit         = "limit";
    inline constexpr const char* cellType      = "cellType";
    inline constexpr const char* outputTube    = "outputTube";
    inline constexpr const char* sidechainHpf  = "sidechainHpf";
    inline constexpr const char* emphasis      = "emphasis";
    inline constexpr const char* mix           = "mix";
    inline constexpr const char* target        = "target";
    inline constexpr const char* stereoMode    = "stereoMode";
    inline constexpr const char* meterMode     = "meterMode";

    // Attached to every parameter ID by makeId in the layout.
    inline constexpr int versionHint = 1;
}
