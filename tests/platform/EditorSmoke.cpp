#include "EditorSmoke.h"

#include <cmath>

void checkEditorOpensAndCloses (HostedModule& module, CheckLog& log)
{
    auto plugin = module.createInstance();
    if (! log.expect (plugin != nullptr, "instance for the editor: " + module.getError()))
        return;
    if (! log.expect (plugin->hasEditor(), "the plug-in reports no editor"))
        return;

    plugin->prepareToPlay (48000.0, 512);
    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
    if (! log.expect (editor != nullptr, "no editor created"))
        return;

    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible (true);

    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    for (int block = 0; block < 40; ++block)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                buffer.setSample (ch, i, 0.5f * std::sin (0.05f * (float) (block * 512 + i)));
        plugin->processBlock (buffer, midi);
        HostedModule::pumpMessages (25);
    }

    log.info ("editor: " + juce::String (editor->getWidth()) + " x " + juce::String (editor->getHeight()));
    log.expect (editor->getWidth() > 0 && editor->getHeight() > 0, "the editor has no size");
    log.expect (editor->getPeer() != nullptr, "the editor has no window");

    plugin->editorBeingDeleted (editor.get());
    editor->removeFromDesktop();
    editor.reset();
    HostedModule::pumpMessages (100);
    plugin->releaseResources();
}
