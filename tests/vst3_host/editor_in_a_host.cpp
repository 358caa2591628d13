/*
 * Drives the plug-in's editor inside a host window through the X server and records what comes
 * back to the host. SetUp loads the plug-in, embeds its editor and finds both X windows; the
 * helpers then raise the host window, fake the pointer and keys, and read pixels or the keyboard
 * focus to see the effect. Waiting is done by running the message loop until a condition holds or
 * patience runs out, because the host and the plug-in need that loop to react. The helpers rely on
 * the hosted instance, editor and window ids that SetUp leaves behind.
 */
#include "tests/vst3_host/editor_in_a_host.h"

#if JUCE_LINUX

 #include "tests/vst3_host/host_message_loop.h"

 #include <algorithm>
 #include <functional>
 #include <utility>

namespace tidewinder::host
{
namespace
{

// Spring 1's material box in the tank panel: more than one colour there once the editor is up.
const juce::Rectangle<int> springOneMaterialBox { 690, 94, 80, 18 };

} // namespace

// Looks the entry up without creating one, so a parameter that was never heard yields all zeros.
// An unknown id throws from parameterIndex.
HeardGestures::Count HeardGestures::of (const char* id) const
{
    const auto found = counts.find (parameterIndex (id));
    return found != counts.end() ? found->second : Count {};
}

int HeardGestures::changes() const
{
    int total = 0;
    for (const auto& [index, count] : counts)
        total += count.changes;
    return total;
}

void HeardGestures::audioProcessorParameterChanged (juce::AudioProcessor*, int index, float)
{
    // The first event of a parameter creates its entry with zero counts.
    auto& count = counts[index];
    ++count.changes;
    // Equal counts mean that no gesture is open. After one begin and no end (1 and 0) a change
    // lies inside a gesture; after the end (1 and 1) the next change is counted as outside.
    if (count.begins == count.ends)
        ++count.changesOutsideAGesture;
}

void HeardGestures::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
{
    ++counts[index].begins;
}

void HeardGestures::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
{
    ++counts[index].ends;
}

bool HeardKeys::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    keys.add (key.getTextDescription());
    // Returning true marks the key as used, so JUCE passes it no further.
    return true;
}

void EditorInAHost::SetUp()
{
    DesktopTest::SetUp();
    // A skip in the base set-up returns only from that function, so it has to be checked for here.
    if (IsSkipped())
        return;
    ASSERT_TRUE (x.canFakeInput()) << "the X server has no XTEST: the pointer cannot be moved";
    // Waits up to 600,000 ms for the turn, and takes it before any window opens, so two of these
    // tests never steer the pointer at once.
    ASSERT_TRUE (pointerTurn.enter (10 * 60 * 1000)) << "the other tests on this display let go of the pointer";

    hosted = std::make_unique<HostedTidewinder>();
    // Listening starts before the editor opens, so changes made by the opening itself are heard
    // too.
    hosted->plugin().addListener (&heard);

    editor = openEditorIn (hostWindow, hostKeys, hosted->plugin(), plugin);
    ASSERT_NE (editor, nullptr);
    // The window has a native window only since openEditorIn put it on the desktop.
    host = XDisplay::windowOf (hostWindow);

    // Tests beside this one take the keyboard as their windows open: the typing tests run alone.
    hostWindow.grabKeyboardFocus();
}

// Also runs after a skipped or failed SetUp, hence the test for a loaded plug-in. The editor goes
// while its processor is still alive, and the pointer's turn is given up only after that.
void EditorInAHost::TearDown()
{
    // The button belongs to the display and not to this process: left down, it would disturb
    // whichever test comes next.
    if (buttonHeld)
        x.releaseButton (XDisplay::leftButton);
    if (hosted != nullptr)
        hosted->plugin().removeListener (&heard);
    editor.reset();
    pointerTurn.exit();
    DesktopTest::TearDown();
}

juce::AudioProcessorParameter& EditorInAHost::parameter (const char* id)
{
    // Relies on the host listing the parameters in the order of the parameter table.
    return *hosted->plugin().getParameters()[parameterIndex (id)];
}

// Reports failures with ADD_FAILURE and a null result, because the fatal ASSERT macros work only
// in functions that return void. The messages state what was expected to happen.
std::unique_ptr<juce::AudioProcessorEditor> EditorInAHost::openEditorIn (juce::Component& window, HeardKeys& keys,
                                                                         juce::AudioPluginInstance& instance,
                                                                         XDisplay::Window& pluginWindow)
{
    window.setWantsKeyboardFocus (true);
    window.addKeyListener (&keys);
    window.setSize (1000, 690);
    window.addToDesktop (0);
    window.setVisible (true);
    std::unique_ptr<juce::AudioProcessorEditor> opened (instance.createEditorIfNeeded());
    if (opened == nullptr)
    {
        ADD_FAILURE() << "the plug-in opened no editor";
        return nullptr;
    }
    window.addAndMakeVisible (*opened);
    // The window's content is 1000 by 690, so equal bounds mean that the editor neither scaled
    // itself nor moved.
    if (opened->getBounds() != window.getLocalBounds())
    {
        ADD_FAILURE() << "the editor opened at zoom 1; it lies at " << opened->getBounds().toString();
        return nullptr;
    }

    const auto top = XDisplay::windowOf (window);
    // Finds the first two neighbouring pixels that differ. An area not yet painted has a single
    // colour and keeps the wait going. The window is raised in each round, as another test's
    // window may have covered it meanwhile.
    const auto shows = runMessagesUntil ([&]
                                         {
                                             x.raise (top);
                                             const auto box = x.pixels (springOneMaterialBox + opened->getScreenPosition());
                                             return std::adjacent_find (box.begin(), box.end(), std::not_equal_to<>()) != box.end();
                                         },
                                         patience);
    if (! shows)
    {
        ADD_FAILURE() << "the editor showed in the host window";
        return nullptr;
    }

    pluginWindow = x.innermostWindowAt (top, opened->getScreenBounds().getCentre());
    // Getting the top window back means nothing is embedded at the editor's centre; a window
    // outside it means something else lies there.
    if (pluginWindow == top || ! x.isInside (pluginWindow, top))
    {
        ADD_FAILURE() << "the plug-in's window lies inside the host's";
        return nullptr;
    }
    return opened;
}

void EditorInAHost::bringToFront()
{
    x.raise (host);
}

std::vector<std::uint32_t> EditorInAHost::screenPixels (juce::Rectangle<int> editorArea)
{
    bringToFront();
    return x.pixels (editorArea + editor->getScreenPosition());
}

// Compares snapshots about 150 ms apart: exchange stores the new one and returns the one before,
// so the wait ends when two in a row are equal. If the area never rests, the last snapshot is
// returned without a failure.
std::vector<std::uint32_t> EditorInAHost::settledPixels (juce::Rectangle<int> editorArea)
{
    auto shown = screenPixels (editorArea);
    runMessagesUntil ([&]
                      {
                          runMessagesFor (150);
                          return std::exchange (shown, screenPixels (editorArea)) == shown;
                      },
                      patience);
    return shown;
}

void EditorInAHost::pointAt (juce::Point<int> editorPoint)
{
    pointAt (host, editorPoint + editor->getScreenPosition());
}

// Moves the pointer once, then raises the window in each round until the X server reports it as
// the one under the pointer.
void EditorInAHost::pointAt (XDisplay::Window window, juce::Point<int> screenPosition)
{
    x.movePointer (screenPosition);
    ASSERT_TRUE (runMessagesUntil ([&]
                                   {
                                       if (x.topLevelUnderPointer() == window)
                                           return true;
                                       x.raise (window);
                                       return false;
                                   },
                                   patience))
        << "the window 0x" << std::hex << window << " lay under the pointer";
}

void EditorInAHost::press (juce::Point<int> editorPoint)
{
    pointAt (editorPoint);
    x.pressButton (XDisplay::leftButton);
    // Remembered so that TearDown can let go if the test ends between press and release.
    buttonHeld = true;
}

void EditorInAHost::release()
{
    x.releaseButton (XDisplay::leftButton);
    buttonHeld = false;
}

void EditorInAHost::click (juce::Point<int> editorPoint)
{
    press (editorPoint);
    release();
}

void EditorInAHost::typeInto (XDisplay::Window window, const std::vector<const char*>& keys)
{
    // Faked keys go to whatever holds the focus, so typing too early would send them to another
    // window.
    ASSERT_TRUE (runMessagesUntil ([&] { return x.isInside (x.inputFocus(), window); }, patience))
        << "the keyboard focus went to the window 0x" << std::hex << window << "; it is on 0x" << x.inputFocus();
    tapKeys (keys);
}

void EditorInAHost::tapKeys (const std::vector<const char*>& keys)
{
    // Some tens of milliseconds apart, as a person types: a text field of the framework's misses a
    // Return that comes straight after a character.
    for (const auto* key : keys)
    {
        x.tapKey (key);
        runMessagesFor (60);
    }
}

bool EditorInAHost::openPopup (juce::Point<int> opener, juce::Rectangle<int> popupArea)
{
    // Taken before the click as the picture to compare with, and settled so that a running repaint
    // is not mistaken for the pop-up. Any differing pixel counts, so the area should be one that
    // nothing but the pop-up changes.
    const auto closed = settledPixels (popupArea);
    click (opener);
    return runMessagesUntil ([&] { return screenPixels (popupArea) != closed; }, patience);
}

bool EditorInAHost::chooseFromPopup (juce::Point<int> opener, juce::Rectangle<int> popupArea, int downs)
{
    if (! openPopup (opener, popupArea))
        return false;

    // With `downs` at 2 the keys are Down, Down, Return; at 0 only Return. A negative value would
    // turn into a huge size, so it must not be passed.
    std::vector<const char*> keys (size_t (downs), "Down");
    keys.push_back ("Return");
    type (keys);
    return true;
}

bool EditorInAHost::hostHoldsTheKeyboard() const
{
    const auto focus = x.inputFocus();
    // The plug-in's window lies inside the host's, so the first test alone would also hold while
    // the plug-in has the focus.
    return x.isInside (focus, host) && ! x.isInside (focus, plugin);
}

void EditorInAHost::expectTheKeysToReachTheHost()
{
    EXPECT_TRUE (runMessagesUntil ([this] { return hostHoldsTheKeyboard(); }, patience))
        << "the keyboard stayed " << whereTheKeyboardIs();
    // Both records are emptied only once the focus has arrived, so that earlier keys and changes
    // do not count.
    heard.forget();
    hostKeys.keys.clear();
    // Space for the transport, a letter for a shortcut, the arrows and Return for the host's cursor and
    // dialogs: what would also step the preset list, press a button or open a menu in the plug-in.
    const std::vector<const char*> keys { "space", "a", "Down", "Up", "Return" };
    tapKeys (keys);
    // Leaves time for late events: a parameter change that arrived after the checks would go
    // unnoticed.
    runMessagesFor (500);

    EXPECT_EQ (hostKeys.keys.size(), (int) keys.size()) << "the host heard " << hostKeys.keys.joinIntoString (", ").toStdString();
    // A program load changes every parameter.
    EXPECT_EQ (heard.changes(), 0) << "the keys changed parameters of the plug-in";
}

std::string EditorInAHost::whereTheKeyboardIs() const
{
    const auto focus = x.inputFocus();
    // The inner window is asked about first; the other way round, focus in the plug-in would be
    // reported as the host's.
    return x.isInside (focus, plugin) ? "in the plug-in's window"
                                      : (x.isInside (focus, host) ? "in the host's window" : "outside the host's window");
}

} // namespace tidewinder::host

#endif
