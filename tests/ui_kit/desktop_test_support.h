#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace juce
{
// The framework's own step of its message loop (the test executables run no loop of their own).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace velk_ui::test
{

// Runs every message that is waiting, such as the callbacks of dismissed dialogs and menus.
inline void runPendingMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

// For tests that put windows on the desktop (dialogs, menus). They are skipped without a display.
// A bare X server (Xvfb) has no window manager, and the framework asks it for window-manager
// properties; outside a standalone application the framework leaves Xlib's default error handler
// in place, which ends the process on the first such error, so the fixture makes X errors harmless.
class DesktopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
            GTEST_SKIP() << "no display";

        using ErrorHandler = int (*) (void*, void*);
        using SetErrorHandler = ErrorHandler (*) (ErrorHandler);
        if (auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD))
            if (auto* set = reinterpret_cast<SetErrorHandler> (dlsym (x11, "XSetErrorHandler")))
                set ([] (void*, void*) { return 0; });
    }

    void TearDown() override
    {
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        runPendingMessages();
    }

    // The dialog on top of the modal stack; null when none is open.
    static juce::AlertWindow* topAlert()
    {
        return dynamic_cast<juce::AlertWindow*> (juce::ModalComponentManager::getInstance()->getModalComponent (0));
    }
};

} // namespace velk_ui::test
