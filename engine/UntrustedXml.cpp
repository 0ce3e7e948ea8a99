#include "engine/UntrustedXml.h"

#include <cstring>

namespace
{
    using Cursor = juce::String::CharPointerType;

    // Moves past the next occurrence of terminator; false at the end of the text.
    bool skipPast (Cursor& p, const char* terminator)
    {
        const auto found = p.indexOf (juce::CharPointer_ASCII (terminator));
        if (found < 0)
            return false;
        p += found + (int) std::strlen (terminator);
        return true;
    }

    bool startsWith (Cursor p, const char* prefix)
    {
        return juce::CharacterFunctions::compareUpTo (p, juce::CharPointer_ASCII (prefix),
                                                      (int) std::strlen (prefix)) == 0;
    }

    // An upper bound of the element depth the framework's parser reaches. Where
    // the two could read the text differently, the count errs upwards: every '<'
    // counts as a tag unless it opens a comment, CDATA, a processing instruction
    // (skipped as the parser skips them) or lies in an attribute value quoted
    // right after '=' (the only quotes the parser honours); a tag that meets
    // another '<' before its '>' counts as opened; every "</" closes one level.
    bool nestsDeeperThan (Cursor p, int limit)
    {
        int depth = 0;

        while (! p.isEmpty())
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
            juce::juce_wchar previous = 0;

            for (;;)
            {
                const auto c = *p;
                if (c == 0 || c == '<')
                    break; // unterminated: counted as opened

                ++p;

                if (afterEquals && ! juce::CharacterFunctions::isWhitespace (c))
                {
                    afterEquals = false;
                    if (c == '"' || c == '\'')
                    {
                        const char quote[] = { (char) c, 0 };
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
}

std::unique_ptr<juce::XmlElement> parseUntrustedXml (const juce::String& text)
{
    if (text.containsIgnoreCase ("<!DOCTYPE"))
        return nullptr;

    if (nestsDeeperThan (text.getCharPointer(), maxUntrustedXmlDepth))
        return nullptr;

    return juce::parseXML (text);
}
