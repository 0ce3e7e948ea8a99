/*
 * Finds an embedded asset by scanning the generated resource list for an entry whose original file
 * name matches, and returns its data and size. Builds without assets compile the scan out and
 * return nullptr.
 */
#include "editor/EmbeddedResources.h"

#if ORVANTA_HAS_ASSETS
 #include "OrvantaBinaryData.h"
#endif

const char* findEmbeddedResource (const juce::String& fileName, int& sizeInBytes)
{
    // Cleared first, so every failing path, including a match that has no data, leaves the size at
    // 0.
    sizeInBytes = 0;

   #if ORVANTA_HAS_ASSETS
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        const char* resourceName = BinaryData::namedResourceList[i];

        if (fileName == BinaryData::getNamedResourceOriginalFilename (resourceName))
        {
            int size = 0;

            if (const char* data = BinaryData::getNamedResource (resourceName, size); data != nullptr && size > 0)
            {
                sizeInBytes = size;
                return data;
            }
        }
    }
   #else
    juce::ignoreUnused (fileName);
   #endif

    return nullptr;
}
