#pragma once

#include <juce_core/juce_core.h>

// The maker's web site. Its host is fixed at build time (CMake option
// ORVANTA_MAKER_HOST); everything else on the site is derived from it, so one
// setting moves the update service, the download page and the site button.
#ifndef ORVANTA_MAKER_HOST
 #error "ORVANTA_MAKER_HOST must be defined by the build"
#endif

namespace MakerSite
{
    inline constexpr const char* host = ORVANTA_MAKER_HOST;

    // Scheme, host and the "/" after the host: every link the program opens
    // must begin with this.
    inline constexpr const char* siteRoot = "https://" ORVANTA_MAKER_HOST "/";

    inline constexpr const char* updateServicePath = "/api/orvanta/latest";
    inline constexpr const char* downloadPagePath = "/orvanta/#download";

    inline constexpr const char* contactAddress = "hello@" ORVANTA_MAKER_HOST;

    // A path on the site whose root is given (root ends in "/", path begins with it).
    inline juce::String addressOnSite (const juce::String& root, const char* path)
    {
        return root.dropLastCharacters (1) + path;
    }
}
