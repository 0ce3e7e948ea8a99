/*
 * Writes the catalogued pictures as PNG files, and checks committed files against what the drawing
 * code produces now. Both paths draw through drawChecked, which throws on a picture of the wrong
 * size, and both encode with the same PNG writer. Checking first compares the stored file's size.
 * It then re-encodes and decodes a fresh drawing, so both images have passed through the PNG
 * format before they are compared pixel by pixel.
 */
#include "ArtCheck.h"

#include <iostream>
#include <stdexcept>

namespace artgen
{

namespace
{
    juce::Image drawChecked (const Picture& picture)
    {
        auto image = picture.draw();

        // The check throws instead of writing or comparing a picture whose draw function got its
        // size wrong.
        if (image.getWidth() != picture.width || image.getHeight() != picture.height)
            throw std::runtime_error ((picture.fileName + " was drawn at the wrong size").toStdString());

        return image;
    }

    juce::Image decodePng (const void* data, size_t size)
    {
        // The false tells the stream to read the caller's buffer without copying it, so that
        // buffer must outlive the decode.
        juce::MemoryInputStream stream (data, size, false);
        // When decoding fails the result is an invalid 0 x 0 image, which the size check in
        // checkPictures then reports.
        return juce::PNGImageFormat().decodeImage (stream);
    }

    // Number of pixels that differ; -1 when the pictures differ in kind or size.
    int countDifferences (const juce::Image& a, const juce::Image& b)
    {
        // A different alpha channel counts as a different kind of picture even when the colours
        // would match.
        if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight() || a.hasAlphaChannel() != b.hasAlphaChannel())
            return -1;

        int differences = 0;
        const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData pb (b, juce::Image::BitmapData::readOnly);

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (pa.getPixelColour (x, y) != pb.getPixelColour (x, y))
                    ++differences;

        return differences;
    }
}

juce::MemoryBlock encodePng (const juce::Image& image)
{
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (image, out);
    return out.getMemoryBlock();
}

bool writePictures (const std::vector<Picture>& pictures, const juce::File& folder)
{
    // createDirectory also succeeds when the folder already exists.
    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return false;
    }

    // Writing stops at the first file that cannot be written. Files written before it stay on disk
    // and later ones are not written.
    for (const auto& picture : pictures)
    {
        const auto png = encodePng (drawChecked (picture));
        const auto file = folder.getChildFile (picture.fileName);

        if (! file.replaceWithData (png.getData(), png.getSize()))
        {
            std::cerr << "cannot write " << file.getFullPathName() << "\n";
            return false;
        }

        std::cout << picture.fileName << ": " << picture.width << " x " << picture.height
                  << ", " << png.getSize() << " bytes\n";
    }

    return true;
}

bool checkPictures (const std::vector<Picture>& pictures, const juce::File& folder)
{
    // Unlike writing, checking carries on after a mismatch so that one run reports every bad
    // picture.
    bool allMatch = true;

    for (const auto& picture : pictures)
    {
        const auto file = folder.getChildFile (picture.fileName);
        juce::MemoryBlock stored;

        // A file that cannot be read and an empty file are both reported as missing.
        if (! file.loadFileAsData (stored) || stored.isEmpty())
        {
            std::cerr << picture.fileName << ": missing from " << folder.getFullPathName() << "\n";
            allMatch = false;
            continue;
        }

        const auto committed = decodePng (stored.getData(), stored.getSize());

        // A stored file that failed to decode is 0 x 0 and is caught here.
        if (committed.getWidth() != picture.width || committed.getHeight() != picture.height)
        {
            std::cerr << picture.fileName << ": is " << committed.getWidth() << " x " << committed.getHeight()
                      << ", must be " << picture.width << " x " << picture.height << "\n";
            allMatch = false;
            continue;
        }

        // Compare through the same encode and decode, so that rounding of
        // translucent pixels in the file format does not count.
        const auto png = encodePng (drawChecked (picture));
        // Decoding the freshly encoded bytes puts the drawing through the same rounding as the
        // stored file.
        const auto drawn = decodePng (png.getData(), png.getSize());
        const auto differences = countDifferences (drawn, committed);

        if (differences != 0)
        {
            // A negative count means the pictures differed in kind, not in individual pixels.
            std::cerr << picture.fileName << ": differs from what the generator draws ("
                      << (differences < 0 ? juce::String ("pixel format") : juce::String (differences) + " pixels")
                      << "); run the orvanta_artwork target\n";
            allMatch = false;
            continue;
        }

        std::cout << picture.fileName << ": matches (" << picture.width << " x " << picture.height << ")\n";
    }

    return allMatch;
}

} // namespace artgen
