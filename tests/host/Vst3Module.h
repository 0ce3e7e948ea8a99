#pragma once

#include "HostedPlugin.h"

#include <pluginterfaces/base/ipluginbase.h>

#include <dlfcn.h>

// The built module opened with the system loader, below the framework's hosting:
// its entry points and its factory, as every VST3 host first sees them.
struct Vst3Module
{
    using GetFactoryProc = Steinberg::IPluginFactory* (*)();

    Vst3Module()
    {
        const auto binary = juce::File (HostedPlugin::bundlePath())
                                .getChildFile ("Contents/x86_64-linux/Orvanta.so");
        handle = dlopen (binary.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
        if (handle != nullptr)
            if (auto* entry = reinterpret_cast<GetFactoryProc> (dlsym (handle, "GetPluginFactory")))
                factory = entry();
    }

    ~Vst3Module()
    {
        if (factory != nullptr)
            factory->release();
        // The module stays loaded: the framework's hosting may hold it too.
    }

    Vst3Module (const Vst3Module&) = delete;
    Vst3Module& operator= (const Vst3Module&) = delete;

    void* handle = nullptr;
    Steinberg::IPluginFactory* factory = nullptr;
};
