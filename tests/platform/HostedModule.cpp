/*
 * Hosts one module through the framework's VST3 support. The constructor resolves the path, scans
 * it and keeps the single description it finds, or else an error text, and createInstance builds
 * instances from that description. The static helpers drive the message loop, which instances need
 * in order to deliver changes: pumpMessages runs the loop for a while, processWhilePumping
 * interleaves audio blocks with it, and settle runs it until the readings stop changing.
 */
#include "HostedModule.h"

#include <cmath>

HostedModule::HostedModule (const juce::String& path)
{
    // This is the only format registered, which is why getFormat (0) below finds it.
    formats.addFormat (new juce::VST3PluginFormat());

   #if JUCE_WINDOWS
    const auto module = moduleBinary (path);
   #else
    const auto module = fileFromArgument (path);
   #endif

    juce::OwnedArray<juce::PluginDescription> found;
    formats.getFormat (0)->findAllTypesForFile (found, module.getFullPathName());
    // Only exactly one type is accepted. Finding none or several leaves description empty, so
    // isLoaded returns false and error explains why.
    if (found.size() == 1)
        description = *found[0];
    else
        error = "expected one plug-in in " + module.getFullPathName() + ", found " + juce::String (found.size());
}

std::unique_ptr<juce::AudioPluginInstance> HostedModule::createInstance (double sampleRate, int blockSize)
{
    if (! isLoaded())
        return {};
    // error is passed in for the framework to fill when creation fails.
    auto instance = formats.createPluginInstance (description, sampleRate, blockSize, error);
    pumpMessages (10);
    return instance;
}

void HostedModule::pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

void HostedModule::processWhilePumping (juce::AudioPluginInstance& plugin, int milliseconds, float amplitude)
{
    const auto blockSize = plugin.getBlockSize();
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    // The block counter keeps the sine's phase running across blocks. With 512 samples per block,
    // block 1 starts at sample index 512, and the phase advances by 0.05 radians per sample.
    for (int block = 0; juce::Time::getMillisecondCounter() < end; ++block)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (ch, i, amplitude * std::sin (0.05f * (float) (block * blockSize + i)));
        plugin.processBlock (buffer, midi);
        pumpMessages (10);
    }
}

void HostedModule::settle (juce::AudioPluginInstance& plugin)
{
    constexpr int step = 25, quietNeeded = 150, giveUpAfter = 3000;
    const auto snapshot = [&plugin]
    {
        juce::String values;
        values << plugin.getLatencySamples() << ' ' << plugin.getCurrentProgram();
        for (auto* parameter : plugin.getParameters())
            values << ' ' << parameter->getValue();
        return values;
    };

    auto last = snapshot();
    // Every pump of 25 ms with an unchanged snapshot adds 25 to quiet, and any change resets it to
    // 0. The loop ends after 150 ms without change (six unchanged pumps in a row) or after 3000 ms
    // in total.
    for (int waited = 0, quiet = 0; quiet < quietNeeded && waited < giveUpAfter; waited += step)
    {
        pumpMessages (step);
        const auto now = snapshot();
        quiet = now == last ? quiet + step : 0;
        last = now;
    }
}

juce::File HostedModule::fileFromArgument (const juce::String& path)
{
   #if JUCE_WINDOWS
    // For example, "/tmp/x" becomes "Z:/tmp/x". Other paths resolve against the working directory.
    if (path.startsWithChar ('/'))
        return juce::File ("Z:" + path);
   #endif
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

juce::File HostedModule::moduleBinary (const juce::String& path)
{
    const auto file = fileFromArgument (path);
    // Anything that is not a directory, including a path that does not exist, is returned
    // unchanged.
    if (! file.isDirectory())
        return file;
   #if JUCE_WINDOWS
    return file.getChildFile ("Contents/x86_64-win").getChildFile (file.getFileName());
   #else
    return file.getChildFile ("Contents/x86_64-linux").getChildFile (file.getFileNameWithoutExtension() + ".so");
   #endif
}

juce::Array<juce::AudioProcessorParameter*> ownParameters (juce::AudioPluginInstance& plugin)
{
    juce::Array<juce::AudioProcessorParameter*> own;
    for (auto* parameter : plugin.getParameters())
    {
        const auto name = parameter->getName (256);
        // Wrapper parameters are excluded both by pointer and by name, to catch a wrapper
        // parameter that the bypass pointer does not match.
        if (parameter != plugin.getBypassParameter() && name != "Bypass" && name != "Program")
            own.add (parameter);
    }
    return own;
}

juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    // Returns the first parameter whose name, cut at 256 characters, equals the given name, or
    // nullptr if there is none.
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName (256) == name)
            return parameter;
    return nullptr;
}
