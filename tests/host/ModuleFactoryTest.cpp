// Reads the module's own factory, below the framework's hosting layer: the class
// identifiers, names, categories and versions a VST3 host stores in projects.
#include "Vst3Module.h"

#include <gtest/gtest.h>

namespace
{
    juce::String classIdHex (const Steinberg::TUID id)
    {
        juce::String hex;
        for (int i = 0; i < 16; ++i)
            hex << juce::String::toHexString ((juce::uint8) id[i]).paddedLeft ('0', 2);
        return hex.toUpperCase();
    }

    juce::String codesHex() { return juce::String::toHexString ("MirtOvta", 8, 0).toUpperCase(); }
}

TEST (ModuleFactory, ExportsTheEntryPoints)
{
    Vst3Module module;
    ASSERT_NE (module.handle, nullptr) << dlerror();
    EXPECT_NE (dlsym (module.handle, "GetPluginFactory"), nullptr);
    EXPECT_NE (dlsym (module.handle, "ModuleEntry"), nullptr); // Linux form of InitDll
    EXPECT_NE (dlsym (module.handle, "ModuleExit"), nullptr);  // Linux form of ExitDll
}

TEST (ModuleFactory, FactoryInfoAndClasses)
{
    Vst3Module module;
    ASSERT_NE (module.factory, nullptr);

    Steinberg::PFactoryInfo info {};
    ASSERT_EQ (module.factory->getFactoryInfo (&info), Steinberg::kResultOk);
    EXPECT_STREQ (info.vendor, "Mirt Audio");
    EXPECT_STREQ (info.url, "");
    EXPECT_STREQ (info.email, "");
    EXPECT_TRUE ((info.flags & Steinberg::PFactoryInfo::kUnicode) != 0);

    ASSERT_EQ (module.factory->countClasses(), 2);

    Steinberg::IPluginFactory2* factory2 = nullptr;
    ASSERT_EQ (module.factory->queryInterface (Steinberg::IPluginFactory2::iid, (void**) &factory2), Steinberg::kResultOk);

    // Component words 0xABCDEF01, 0x9182FAEB and controller words 0xABCDEF01,
    // 0x1234ABCD, then 'Mirt' and 'Ovta'. The SDK lays the first two words out
    // in COM byte order on Windows and in reading order elsewhere.
    struct Expected { const char* category; const char* idWords; };
   #if COM_COMPATIBLE
    const Expected expected[] = {
        { "Audio Module Class",         "01EFCDAB8291EBFA" },
        { "Component Controller Class", "01EFCDAB3412CDAB" },
    };
   #else
    const Expected expected[] = {
        { "Audio Module Class",         "ABCDEF019182FAEB" },
        { "Component Controller Class", "ABCDEF011234ABCD" },
    };
   #endif

    for (int i = 0; i < 2; ++i)
    {
        Steinberg::PClassInfo2 classInfo {};
        ASSERT_EQ (factory2->getClassInfo2 (i, &classInfo), Steinberg::kResultOk);
        SCOPED_TRACE (classInfo.category);
        EXPECT_STREQ (classInfo.category, expected[i].category);
        EXPECT_STREQ (classInfo.name, "Orvanta");
        EXPECT_STREQ (classInfo.vendor, "Mirt Audio");
        EXPECT_STREQ (classInfo.version, "0.9.1");
        EXPECT_STREQ (classInfo.subCategories, "Fx|Dynamics");
        EXPECT_STREQ (classInfo.sdkVersion, "VST 3.7.2"); // the SDK bundled with this framework build
        EXPECT_EQ (classInfo.cardinality, Steinberg::PClassInfo::kManyInstances);
        EXPECT_EQ (classIdHex (classInfo.cid), juce::String (expected[i].idWords) + codesHex());
    }
    factory2->release();
}
