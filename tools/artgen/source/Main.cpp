// orvanta_artgen: draws the front panel's pictures.
//
//   orvanta_artgen --write DIR            draw every picture into DIR
//   orvanta_artgen --check DIR            exit 1 unless DIR holds exactly what would be drawn
//   orvanta_artgen --preview DIR FILE     composite the pictures of DIR as the panel shows them
//   orvanta_artgen --only NAME --write DIR   draw one picture (while working on it)

#include "ArtCatalogue.h"
#include "ArtFonts.h"
#include "ArtCheck.h"
#include "PanelPreview.h"

#include <algorithm>
#include <iostream>

namespace
{
    int usage()
    {
        std::cerr << "usage: orvanta_artgen --write DIR | --check DIR | --preview DIR FILE [--only NAME]\n";
        return 2;
    }

    int run (const juce::StringArray& args)
    {
        const auto onlyIndex = args.indexOf ("--only");
        const auto only = onlyIndex >= 0 ? args[onlyIndex + 1] : juce::String();

        auto pictures = artgen::allPictures();
        if (only.isNotEmpty())
            pictures.erase (std::remove_if (pictures.begin(), pictures.end(),
                                            [&] (const auto& p) { return ! p.fileName.startsWith (only); }),
                            pictures.end());

        if (args[0] == "--write" && args.size() >= 2)
            return artgen::writePictures (pictures, juce::File::getCurrentWorkingDirectory().getChildFile (args[1])) ? 0 : 1;

        if (args[0] == "--check" && args.size() >= 2)
            return artgen::checkPictures (pictures, juce::File::getCurrentWorkingDirectory().getChildFile (args[1])) ? 0 : 1;

        if (args[0] == "--preview" && args.size() >= 3)
            return artgen::writePreview (juce::File::getCurrentWorkingDirectory().getChildFile (args[1]),
                                         juce::File::getCurrentWorkingDirectory().getChildFile (args[2])) ? 0 : 1;

        return usage();
    }
}

int main (int argc, char* argv[])
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    if (args.isEmpty())
        return usage();

    int result = 1;
    try
    {
        result = run (args);
    }
    catch (const std::exception& e)
    {
        std::cerr << "orvanta_artgen: " << e.what() << "\n";
    }

    artgen::releaseSerifFaces();
    juce::DeletedAtShutdown::deleteAll();
    return result;
}
