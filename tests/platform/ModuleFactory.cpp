/*
 * Loads a VST3 module with the operating system's loader and reads its factory directly through
 * the SDK interfaces. The results go into a ModuleFactoryReport as tab-separated lines and failure
 * texts. readModuleFactory checks the three exports, calls the entry function, and reads factory
 * and class information through IPluginFactory2. It then compares each class id, rendered by hex,
 * with the expected string for its category, releases the interfaces and calls the exit function.
 * Module only wraps loading and symbol lookup; it never unloads.
 */
#include "ModuleFactory.h"

#include <pluginterfaces/base/ipluginbase.h>

#include <cstdio>

#if COM_COMPATIBLE
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #include <windows.h>
#else
 #include <dlfcn.h>
#endif

namespace
{
    using GetFactoryProc = Steinberg::IPluginFactory* (PLUGIN_API*)();

    // Renders the 16 bytes as 32 uppercase hex digits in memory order, so the text follows the
    // platform's own byte layout of the id.
    std::string hex (const Steinberg::TUID id)
    {
        std::string text;
        char byte[3];
        for (int i = 0; i < 16; ++i)
        {
            // The byte goes through unsigned char so that a negative char does not sign-extend. A
            // byte of -1 prints as "FF". The 3-byte buffer holds two digits and the terminator.
            std::snprintf (byte, sizeof byte, "%02X", (unsigned) (unsigned char) id[i]);
            text += byte;
        }
        return text;
    }

    // Component words 0xABCDEF01 0x9182FAEB, controller words 0xABCDEF01 0x1234ABCD,
    // then 'Mirt' 'Ovta' in reading order. Windows keeps the first two words in
    // COM byte order.
    constexpr const char* codes = "4D6972744F767461";
   #if COM_COMPATIBLE
    constexpr const char* componentWords  = "01EFCDAB8291EBFA";
    constexpr const char* controllerWords = "01EFCDAB3412CDAB";
   #else
    constexpr const char* componentWords  = "ABCDEF019182FAEB";
    constexpr const char* controllerWords = "ABCDEF011234ABCD";
   #endif

    struct Module
    {
        explicit Module (const std::string& path)
        {
           #if COM_COMPATIBLE
            // Because the input length is -1, the first call returns the wide length including the
            // terminator, and the second call converts into a buffer of that size.
            const auto size = MultiByteToWideChar (CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
            std::wstring wide ((size_t) size, L'\0');
            MultiByteToWideChar (CP_UTF8, 0, path.c_str(), -1, wide.data(), size);
            handle = LoadLibraryW (wide.c_str());
           #else
            // RTLD_NOW resolves every symbol at load time, so unresolved dependencies make the
            // load fail here and not at a later call.
            handle = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);
           #endif
        }

        void* symbol (const char* name) const
        {
           #if COM_COMPATIBLE
            return handle != nullptr ? reinterpret_cast<void*> (GetProcAddress (handle, name)) : nullptr;
           #else
            return handle != nullptr ? dlsym (handle, name) : nullptr;
           #endif
        }

        // The module stays loaded until the process ends.
       #if COM_COMPATIBLE
        HMODULE handle = nullptr;
       #else
        void* handle = nullptr;
       #endif
    };
}

ModuleFactoryReport readModuleFactory (const std::string& modulePathUtf8)
{
    ModuleFactoryReport report;
    auto fail = [&report] (std::string text) { report.failures.push_back (std::move (text)); };
    auto add = [&report] (std::initializer_list<std::string> fields)
    {
        std::string line;
        for (const auto& field : fields)
            line += (line.empty() ? "" : "\t") + field;
        report.lines.push_back (line);
    };

    Module module (modulePathUtf8);
    if (module.handle == nullptr)
    {
        fail ("cannot load " + modulePathUtf8);
        return report;
    }

   #if COM_COMPATIBLE
    const char* entry = "InitDll";
    const char* exit = "ExitDll";
   #else
    const char* entry = "ModuleEntry";
    const char* exit = "ModuleExit";
   #endif
    // All three exports are checked before any of them is called, and one missing export is enough
    // to return early.
    for (const char* name : { "GetPluginFactory", entry, exit })
        if (module.symbol (name) == nullptr)
            fail (std::string ("missing export ") + name);
    if (! report.failures.empty())
        return report;

   #if COM_COMPATIBLE
    // InitDll takes no argument while ModuleEntry receives the module handle. A false return is
    // recorded, but reading continues.
    if (! reinterpret_cast<bool (PLUGIN_API*)()> (module.symbol (entry))())
        fail ("InitDll returned false");
   #else
    if (! reinterpret_cast<bool (PLUGIN_API*)(void*)> (module.symbol (entry)) (module.handle))
        fail ("ModuleEntry returned false");
   #endif

    auto* factory = reinterpret_cast<GetFactoryProc> (module.symbol ("GetPluginFactory"))();
    if (factory == nullptr)
    {
        fail ("GetPluginFactory returned no factory");
        return report;
    }

    // Zero-initialised, so a failed call still leaves empty strings for the "factory" line that is
    // added regardless.
    Steinberg::PFactoryInfo info {};
    if (factory->getFactoryInfo (&info) != Steinberg::kResultOk)
        fail ("getFactoryInfo failed");
    add ({ "factory", info.vendor, info.url, info.email,
           (info.flags & Steinberg::PFactoryInfo::kUnicode) != 0 ? "unicode" : "not-unicode" });

    const auto count = factory->countClasses();
    add ({ "classes", std::to_string (count) });

    Steinberg::IPluginFactory2* factory2 = nullptr;
    // A successful query adds a reference, which is released after the class loop.
    if (factory->queryInterface (Steinberg::IPluginFactory2::iid, (void**) &factory2) != Steinberg::kResultOk || factory2 == nullptr)
    {
        fail ("no IPluginFactory2");
    }
    else
    {
        for (int i = 0; i < count; ++i)
        {
            Steinberg::PClassInfo2 classInfo {};
            if (factory2->getClassInfo2 (i, &classInfo) != Steinberg::kResultOk)
            {
                fail ("getClassInfo2 failed for class " + std::to_string (i));
                continue;
            }
            add ({ "class", std::to_string (i), classInfo.category, classInfo.name, classInfo.vendor, classInfo.version,
                   classInfo.subCategories, classInfo.sdkVersion, std::to_string (classInfo.cardinality),
                   std::to_string (classInfo.classFlags) });

            const std::string category = classInfo.category;
            const auto id = hex (classInfo.cid);
            // Only the category "Audio Module Class" expects the component words. Every other
            // category expects the controller words, and the shared codes follow in both cases.
            const std::string expected = std::string (category == "Audio Module Class" ? componentWords : controllerWords) + codes;
            // The "class-id" prefix lets factoryLines pick this line out and log it instead of
            // comparing it.
            report.lines.push_back ("class-id\t" + category + "\t" + id); // platform-specific, not compared
            if (id != expected)
                fail ("class id of \"" + category + "\" is " + id + ", expected " + expected);
        }
        factory2->release();
    }
    factory->release();

    // The exit function is still called when the entry function or class reads have failed, as
    // long as a factory was obtained.
    if (! reinterpret_cast<bool (PLUGIN_API*)()> (module.symbol (exit))())
        fail (std::string (exit) + " returned false");
    return report;
}
