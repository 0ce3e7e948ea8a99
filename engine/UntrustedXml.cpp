#include "engine/UntrustedXml.h"

#include <cstring>

namespace
{
    // The scan works on the UTF-8 bytes: every character it looks for is ASCII,
    // and no byte of a multi-byte sequence is, so damaged sequences cannot hide
    // or fake one (stepping by characters could also step over the end).

    // Moves past the next occurrence of terminator; false at the end of the text.
    bool skipPast (const char*& p, const char* terminator)
    {
        const auto* found = std::strstr (p, terminator);
        if (found == nullptr)
            return false;
        p = found + std::strlen (terminator);
        return true;
    }

    bool startsWith (const char* p, const char* prefix)
    {
        return std::strncmp (p, prefix, std::strlen (prefix)) == 0;
    }

    bool isWhitespace (char c)
    {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n';
    }

    // An upper bound of the element depth the framework's parser reaches. Where
    // the two could read the text differently, the count errs upwards: every '<'
    // counts as a tag unless it opens a comment, CDATA, a processing instruction
    // (skipped as the parser skips them) or lies in an attribute value quoted
    // right after '=' (the only quotes the parser honours); a tag that meets
    // another '<' before its '>' counts as opened; every "</" closes one level.
    bool nestsDeeperThan (const char* p, int limit)
    {
        int depth = 0;

        while (*p != 0)
        {
            if (*p != '<')
            {
                ++p;
                continue;
            }

            if (startsWith (p, "<!--"))      { if (! skipPast (p, "-->")) return false; continue; }
            if (startsWith (p, "<![CDATA[")) { if (! skipPast (p, "]]>")) return false; continue; }
            if (startsWith (p, "<?"))        { if (! skipPast (p, "?>")) return false; continue; }

            ++p;
            if (*p == '/')
            {
                depth = juce::jmax (0, depth - 1);
                continue;
            }

            bool opens = true, afterEquals = false;
            char previous = 0;

            for (;;)
            {
                const auto c = *p;
                if (c == 0 || c == '<')
                    break; // unterminated: counted as opened

                ++p;

                if (afterEquals && ! isWhitespace (c))
                {
                    afterEquals = false;
                    if (c == '"' || c == '\'')
                    {
                        const char quote[] = { c, 0 };
                        if (! skipPast (p, quote))
                            return false;
                        previous = c;
                        continue;
                    }
                }

                if (c == '=')
                    afterEquals = true;
                else if (c == '>')
                {
                    opens = previous != '/';
                    break;
                }

                previous = c;
            }

            if (opens && ++depth > limit)
                return true;
        }

        return false;
    }

    // Length of the well-formed UTF-8 sequence at p (Unicode's table of
    // well-formed byte sequences), 0 when none starts there. p is NUL-terminated,
    // which no continuation byte matches, so this never reads past the end.
    int wellFormedSequenceLength (const juce::uint8* p)
    {
        const auto inRange = [] (juce::uint8 b, int low, int high) { return b >= low && b <= high; };
        const auto b0 = p[0];

        if (b0 < 0x80)
            return 1;
        if (inRange (b0, 0xc2, 0xdf))
            return inRange (p[1], 0x80, 0xbf) ? 2 : 0;

        if (inRange (b0, 0xe0, 0xef))
        {
            const auto low = b0 == 0xe0 ? 0xa0 : 0x80, high = b0 == 0xed ? 0x9f : 0xbf;
            return inRange (p[1], low, high) && inRange (p[2], 0x80, 0xbf) ? 3 : 0;
        }

        if (inRange (b0, 0xf0, 0xf4))
        {
            const auto low = b0 == 0xf0 ? 0x90 : 0x80, high = b0 == 0xf4 ? 0x8f : 0xbf;
            return inRange (p[1], low, high) && inRange (p[2], 0x80, 0xbf) && inRange (p[3], 0x80, 0xbf) ? 4 : 0;
        }

        return 0;
    }

    // The framework's strings step over multi-byte sequences by their first byte
    // alone, so a damaged sequence can carry its parser past the end of the
    // text. Decoding replaces each byte that starts no well-formed sequence by
    // U+FFFD, as UTF-8 decoders do; well-formed text is returned as it is.
    juce::String withWellFormedUtf8 (const juce::String& text)
    {
        const auto* bytes = reinterpret_cast<const juce::uint8*> (text.toRawUTF8());

        auto* p = bytes;
        while (*p != 0 && wellFormedSequenceLength (p) > 0)
            p += wellFormedSequenceLength (p);

        if (*p == 0)
            return text;

        juce::MemoryOutputStream repaired;
        repaired.write (bytes, (size_t) (p - bytes));

        while (*p != 0)
        {
            const auto length = wellFormedSequenceLength (p);
            if (length > 0)
            {
                repaired.write (p, (size_t) length);
                p += length;
            }
            else
            {
                repaired.write ("\xef\xbf\xbd", 3);
                ++p;
            }
        }

        return repaired.toUTF8();
    }
}

std::unique_ptr<juce::XmlElement> parseUntrustedXml (const juce::String& untrustedText)
{
    const auto text = withWellFormedUtf8 (untrustedText);

    if (text.containsIgnoreCase ("<!DOCTYPE"))
        return nullptr;

    if (nestsDeeperThan (text.toRawUTF8(), maxUntrustedXmlDepth))
        return nullptr;

    return juce::parseXML (text);
}
