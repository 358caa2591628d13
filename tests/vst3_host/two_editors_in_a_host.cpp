/*
 * Adds a second hosted instance and editor to the inherited one, taken down editor first, at the
 * test's end or midway through it.
 */
#include "tests/vst3_host/two_editors_in_a_host.h"

#if JUCE_LINUX

 #include "tests/vst3_host/host_message_loop.h"

namespace tidewinder::host
{

void TwoEditorsInAHost::SetUp()
{
    EditorInAHost::SetUp();
    // A skip or fatal failure in the base set-up only returns from that function, so it is checked
    // again here.
    if (IsSkipped() || HasFatalFailure())
        return;

    otherHosted = std::make_unique<HostedTidewinder>();
    otherWindow.setTopLeftPosition (260, 320);
    otherEditor = openEditorIn (otherWindow, otherHostKeys, otherHosted->plugin(), otherPlugin);
    ASSERT_NE (otherEditor, nullptr);
    otherHost = XDisplay::windowOf (otherWindow);

    hostWindow.grabKeyboardFocus();
}

void TwoEditorsInAHost::TearDown()
{
    // After closeTheOther() both pointers are already null and these resets do nothing.
    otherEditor.reset();
    otherHosted.reset();
    EditorInAHost::TearDown();
}

void TwoEditorsInAHost::closeTheOther()
{
    otherEditor.reset();
    // Lets messages still pending from the closed editor run while its instance is alive.
    runMessagesFor (200);
    otherHosted.reset();
    otherWindow.removeFromDesktop();
    otherHost = otherPlugin = 0;
    runMessagesFor (200);
}

} // namespace tidewinder::host

#endif
