/*
 * Runs a host's editor round trip on a fresh instance: it prepares the instance, opens its editor
 * in a titled desktop window while audio runs, logs the size, checks that a size and a window
 * exist, then tears everything down in the order a host uses.
 */
#include "EditorSmoke.h"

#include "EditorLiveView.h"

void checkEditorOpensAndCloses (HostedModule& module, CheckLog& log)
{
    auto plugin = module.createInstance();
    if (! log.expect (plugin != nullptr, "instance for the editor: " + module.getError()))
        return;
    if (! log.expect (plugin->hasEditor(), "the plug-in reports no editor"))
        return;

    // The editor is created only after preparation, so the block size that processWhilePumping
    // reads already holds the 512 set here.
    plugin->prepareToPlay (48000.0, 512);
    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
    if (! log.expect (editor != nullptr, "no editor created"))
        return;

    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible (true);

   #if JUCE_WINDOWS
    checkEditorShowsLiveState (*plugin, *editor, log);
   #else
    HostedModule::processWhilePumping (*plugin, 1000, 0.5f);
   #endif

    log.info ("editor: " + juce::String (editor->getWidth()) + " x " + juce::String (editor->getHeight()));
    log.expect (editor->getWidth() > 0 && editor->getHeight() > 0, "the editor has no size");
    log.expect (editor->getPeer() != nullptr, "the editor has no window");

    // The processor learns that its editor is going before the window is removed and the editor
    // destroyed. Messages are then pumped so that queued callbacks run before the resources are
    // released.
    plugin->editorBeingDeleted (editor.get());
    editor->removeFromDesktop();
    editor.reset();
    HostedModule::pumpMessages (100);
    plugin->releaseResources();
}
