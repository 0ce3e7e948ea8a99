/*
 * Reads back on Windows what a desktop window's native surface currently holds, and forces a
 * synchronous repaint of the whole window tree. windowOf turns a component into its peer's HWND.
 * captureShownPixels copies the client area through a 32-bit top-down DIB section into an RGB
 * juce::Image. paintWholeWindowNow invalidates and updates the window and its children. Both do
 * nothing without a peer, and the capture returns a null image on any failure.
 */
#include "ShownPixels.h"

#if JUCE_WINDOWS
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #include <windows.h>

namespace
{
    HWND windowOf (juce::Component& component)
    {
        // A component that is not on the desktop has no peer, so callers get a null handle and
        // stop there.
        auto* peer = component.getPeer();
        return peer != nullptr ? static_cast<HWND> (peer->getNativeHandle()) : nullptr;
    }
}

juce::Image captureShownPixels (juce::Component& desktopWindow)
{
    const auto hwnd = windowOf (desktopWindow);
    RECT client {};
    if (hwnd == nullptr || ! GetClientRect (hwnd, &client))
        return {};
    const auto width = (int) (client.right - client.left);
    const auto height = (int) (client.bottom - client.top);
    if (width <= 0 || height <= 0)
        return {};

    BITMAPINFO format {};
    format.bmiHeader.biSize = sizeof (format.bmiHeader);
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height; // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;

    // The window's own device context, children included: what has been drawn
    // into the window, as the display shows it.
    const auto windowDC = GetDCEx (hwnd, nullptr, DCX_CACHE);
    const auto memoryDC = CreateCompatibleDC (windowDC);
    void* bits = nullptr;
    const auto bitmap = CreateDIBSection (windowDC, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    juce::Image image;

    if (memoryDC != nullptr && bitmap != nullptr)
    {
        const auto previous = SelectObject (memoryDC, bitmap);
        if (BitBlt (memoryDC, 0, 0, width, height, windowDC, 0, 0, SRCCOPY))
        {
            // GdiFlush makes GDI finish any batched drawing into the DIB before its memory is read
            // directly below.
            GdiFlush();
            image = juce::Image (juce::Image::RGB, width, height, false);
            juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
            const auto* source = static_cast<const juce::uint8*> (bits);
            // No row padding is skipped because 32-bit rows are always a multiple of four bytes.
            // Each pixel is stored as blue, green, red, unused, hence the reversed indices.
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x, source += 4)
                    pixels.setPixelColour (x, y, juce::Colour (source[2], source[1], source[0]));
        }
        // The memory DC's previous bitmap goes back in before the DIB is deleted below.
        SelectObject (memoryDC, previous);
    }

    if (bitmap != nullptr)
        DeleteObject (bitmap);
    if (memoryDC != nullptr)
        DeleteDC (memoryDC);
    ReleaseDC (hwnd, windowDC);
    return image;
}

void paintWholeWindowNow (juce::Component& desktopWindow)
{
    if (const auto hwnd = windowOf (desktopWindow))
        RedrawWindow (hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

#endif
