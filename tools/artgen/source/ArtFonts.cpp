/*
 * Loads the three embedded serif weights together on the first font request and builds fonts from
 * them. loadFace throws when a face fails to load or reports an unexpected family name. The faces
 * stay in a function-local array until releaseSerifFaces clears it. Any font request after that
 * loads them again.
 */
#include "ArtFonts.h"

#include "ArtgenFontData.h"

#include <array>
#include <stdexcept>

namespace artgen
{

namespace
{
    juce::Typeface::Ptr loadFace (const char* data, int size)
    {
        auto face = juce::Typeface::createSystemTypefaceFor (data, (size_t) size);

        if (face == nullptr || face->getName() != "Gelasio")
            throw std::runtime_error ("the embedded serif face could not be loaded");

        return face;
    }

    std::array<juce::Typeface::Ptr, 3>& loadedFaces()
    {
        static std::array<juce::Typeface::Ptr, 3> faces;
        return faces;
    }

    juce::Typeface::Ptr faceFor (SerifWeight weight)
    {
        auto& faces = loadedFaces();

        // All three slots are filled in one go, so testing the first slot alone decides whether to
        // load.
        if (faces[0] == nullptr)
        {
            faces[0] = loadFace (ArtgenFontData::gelasiolatin400normal_woff2, ArtgenFontData::gelasiolatin400normal_woff2Size);
            faces[1] = loadFace (ArtgenFontData::gelasiolatin600normal_woff2, ArtgenFontData::gelasiolatin600normal_woff2Size);
            faces[2] = loadFace (ArtgenFontData::gelasiolatin700normal_woff2, ArtgenFontData::gelasiolatin700normal_woff2Size);
        }

        switch (weight)
        {
            case SerifWeight::semiBold: return faces[1];
            case SerifWeight::bold:     return faces[2];
            // Regular breaks out of the switch to the 400-weight face, which is also returned for
            // any value outside the three cases.
            case SerifWeight::regular:  break;
        }

        return faces[0];
    }
}

void releaseSerifFaces()
{
    for (auto& face : loadedFaces())
        face = nullptr;
}

juce::Font serifFont (float height, SerifWeight weight, float extraKerning)
{
    // The weight picks the face, then the height and extra kerning are applied to a font built on
    // it.
    return juce::Font (faceFor (weight)).withHeight (height).withExtraKerningFactor (extraKerning);
}

} // namespace artgen
