#include "editor/host_keyboard.h"

#include "editor/x11_focus.h"

namespace tidewinder
{

#if JUCE_LINUX

// Follows the editor's use of the keys: the framework's focus changes (a field opened or closed, a
// widget let go), the popups that open in the editor or from it, and their closing. A popup is hidden
// before it is deleted, and a hidden child's removal tells its parent nothing, so each popup is watched
// itself. Every change is looked at once the messages already waiting have run: a menu's choice may
// open a dialog, which keeps the editor using the keys.
struct HostKeyboard::Embedding final : private juce::ComponentMovementWatcher,
                                       private juce::FocusChangeListener,
                                       private juce::MouseListener,
                                       private juce::AsyncUpdater,
                                       private juce::Timer
{
    explicit Embedding (juce::AudioProcessorEditor& e)
        : juce::ComponentMovementWatcher (&e), editor (e)
    {
        juce::Desktop::getInstance().addFocusChangeListener (this);
        editor.addMouseListener (this, true);
        componentPeerChanged();
    }

    ~Embedding() override
    {
        editor.removeMouseListener (this);
        juce::Desktop::getInstance().removeFocusChangeListener (this);
        forget();
        if (current() == this)
            current() = nullptr;
    }

private:
    // Hears a popup close: hidden, then deleted (a menu), or deleted as it stands (a dialog).
    struct PopupWatch final : juce::ComponentListener
    {
        explicit PopupWatch (Embedding& e) : embedding (e) {}

        ~PopupWatch() override
        {
            for (auto* popup : popups)
                popup->removeComponentListener (this);
        }

        void watch (juce::Component& popup)
        {
            if (! popups.contains (&popup))
            {
                popups.add (&popup);
                popup.addComponentListener (this);
            }
        }

        void componentVisibilityChanged (juce::Component& popup) override
        {
            if (! popup.isVisible())
                embedding.popupGoing (popup);
            embedding.triggerAsyncUpdate();
        }

        void componentBeingDeleted (juce::Component& popup) override
        {
            embedding.popupGoing (popup);
            popups.removeFirstMatchingValue (&popup);
            embedding.triggerAsyncUpdate();
        }

        Embedding& embedding;
        juce::Array<juce::Component*> popups;
    };

    // The editor the musician works in: the last one pressed, or the last to take the keys. The popups
    // in windows of their own (the context menu, the preset dialogs) are its popups.
    static Embedding*& current()
    {
        static Embedding* editorInUse = nullptr;
        return editorInUse;
    }

    // The editors' windows in a host, which the framework's focus requests pass.
    static juce::Array<Embedding*>& embeddings()
    {
        static juce::Array<Embedding*> all;
        return all;
    }

    // The editor whose window holds a window; null for any other window.
    static Embedding* embeddingHolding (x11::Window window)
    {
        for (auto* embedding : embeddings())
            if (x11::isInside (window, embedding->handle))
                return embedding;
        return nullptr;
    }

    // The plug-in's own window that holds a window (an editor's, a menu's or a dialog's); null for any other.
    static juce::ComponentPeer* pluginPeerHolding (x11::Window window)
    {
        for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
            if (auto* peer = juce::ComponentPeer::getPeer (i); x11::isInside (window, (x11::Window) peer->getNativeHandle()))
                return peer;
        return nullptr;
    }

    static bool isPluginWindow (x11::Window window) { return pluginPeerHolding (window) != nullptr; }

    // A menu's window: the framework reads its keys through whichever window of the plug-in holds them.
    static bool ignoresKeys (const juce::ComponentPeer& peer)
    {
        return (peer.getStyleFlags() & juce::ComponentPeer::windowIgnoresKeyPresses) != 0;
    }

    bool isOwnPopup (juce::Component& popup) const
    {
        return editor.isParentOf (&popup) || (popup.isOnDesktop() && current() == this);
    }

    // The top-most of the editor's open popups (menus, lists, fields, call-out boxes and dialogs are all
    // modal while they are open); null when none is open.
    juce::Component* topPopup() const
    {
        auto& modal = *juce::ModalComponentManager::getInstance();
        for (int i = 0; i < modal.getNumModalComponents(); ++i)
            if (auto* popup = modal.getModalComponent (i); popup != nullptr && isOwnPopup (*popup))
                return popup;
        return nullptr;
    }

    bool usesKeys() const
    {
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        return (focused != nullptr && (focused == &editor || editor.isParentOf (focused))) || topPopup() != nullptr;
    }

    void update()
    {
        if (handle == 0)
            return;

        auto* popup = topPopup();
        if (popup != nullptr)
            popupWatch.watch (*popup);

        if (usesKeys())
        {
            if (! holdsKeys)
                takeKeys();
            giveKeysTo (popup);
        }
        else if (holdsKeys)
        {
            handBack();
        }
    }

    // The editor's window comes to hold the keys: it remembers whose they were, the host's, and the
    // host's top-level window that holds the editor's. When another editor of the plug-in holds them,
    // that top-level window is the host's; a dialog of the plug-in's own, or no window at all, leaves
    // the host's window as remembered before.
    void takeKeys()
    {
        const auto focused = x11::focusedWindow();
        hostTopLevel = x11::topLevelOf (handle);
        if (auto* holder = embeddingHolding (focused))
        {
            if (holder != this)
                previous = 0;
        }
        else if (focused != 0 && ! isPluginWindow (focused))
        {
            previous = focused;
        }

        holdsKeys = true;
        current() = this;
        x11::selectKeys (handle, true);
    }

    // A popup gets the keys as it opens, once: a menu, a list or the about panel reads them through the
    // editor's window, a dialog through its own, which a window manager may show a little later.
    void giveKeysTo (juce::Component* popup)
    {
        if (popup == keyedPopup.getComponent())
            return;

        keyedPopup = popup;
        keyedSince = juce::Time::getMillisecondCounter();
        tryToGiveKeys();
    }

    void tryToGiveKeys()
    {
        stopTimer();
        auto* popup = keyedPopup.getComponent();
        if (popup == nullptr)
            return;

        auto* peer = readsItsOwnKeys (*popup) ? popup->getPeer() : editor.getPeer();
        if (peer == nullptr)
            return;

        if (! peer->isFocused())
            peer->grabFocus();
        if (! peer->isFocused() && juce::Time::getMillisecondCounter() - keyedSince < keyPatience)
            startTimer (20);
    }

    // A popup in a window of its own reads its keys there unless it is a menu.
    static bool readsItsOwnKeys (juce::Component& popup)
    {
        auto* peer = popup.getPeer();
        return popup.isOnDesktop() && peer != nullptr && ! ignoresKeys (*peer);
    }

    // The editor no longer uses the keys: they go back to the host's window if the plug-in still holds
    // them (its editor's window or a dialog that has just closed) or no window does. Another editor of
    // the plug-in keeps them, as does a window the musician has gone to since. When the editor or its
    // window goes while it uses the keys, the host may already have taken the window away, the X server
    // moving the focus to whatever it falls back on, and the window that held the keys before with it
    // (a host built on the framework does); the keys go back to the host's window then unless another
    // editor holds them. Where that window has gone, or none was known, they go to the host's top-level.
    void handBack (bool goingAway = false)
    {
        holdsKeys = false;
        keyedPopup = nullptr;
        stopTimer();
        x11::selectKeys (handle, false);

        const auto focused = x11::focusedWindow();
        const auto* holder = embeddingHolding (focused);
        const auto stillThePlugins = focused == 0 || holder == this || (holder == nullptr && (goingAway || isPluginWindow (focused)));
        if (stillThePlugins)
            focusHostWindow();
        x11::reportActive (handle);
    }

    void focusHostWindow()
    {
        if (! (previous != 0 && x11::focus (previous)) && hostTopLevel != 0 && hostTopLevel != handle)
            x11::focus (hostTopLevel);
    }

    // A dialog that holds the keys is being hidden or deleted, its window still there. Once the window
    // has gone the X server would drop the focus and a window manager choose where it goes (the host's
    // main window, say), so the host's window gets the keys first. A popup that opens as it closes takes
    // them again.
    void popupGoing (juce::Component& popup)
    {
        auto* peer = popup.getPeer();
        if (holdsKeys && &popup == keyedPopup.getComponent() && readsItsOwnKeys (popup) && peer != nullptr && peer->isFocused())
            focusHostWindow();
    }

    void componentPeerChanged() override
    {
        forget();

        if (auto* peer = editor.getPeer())
        {
            handle = (x11::Window) peer->getNativeHandle();
            holdsKeys = peer->isFocused();
            x11::selectKeys (handle, holdsKeys);
            embeddings().add (this);
            x11::filterFocus (&allowFocusRequest, &reclaimFocus);
            triggerAsyncUpdate();
        }
    }

    // The editor's window goes: the keys go back first if it uses them.
    void forget()
    {
        if (handle == 0)
            return;

        if (holdsKeys)
            handBack (true);
        embeddings().removeFirstMatchingValue (this);
        handle = 0;
        holdsKeys = false;
        if (embeddings().isEmpty())
            x11::filterFocus (nullptr, nullptr);
    }

    // A request for the focus of an editor's window goes ahead only while the editor uses the keys. The
    // framework then finds its window without the focus and gives none of its components the keyboard.
    // A menu's window of its own never takes it: a menu reads its keys through the window that holds
    // them, and once its window had gone the X server would drop the focus and a window manager choose
    // where it goes. Another window of the plug-in's own (a dialog taking the keys) may be a popup of
    // the editor in use.
    static bool allowFocusRequest (x11::Window target)
    {
        if (auto* peer = pluginPeerHolding (target); peer != nullptr && ignoresKeys (*peer))
            return false;

        for (auto* embedding : embeddings())
        {
            if (embedding->handle != target)
                continue;
            if (! embedding->usesKeys())
                return false;
            if (! embedding->holdsKeys)
                embedding->takeKeys();
            return true;
        }

        if (auto* embedding = current())
            embedding->triggerAsyncUpdate();
        return true;
    }

    // A press in an editor that uses the keys may have had a window manager give the focus to the
    // host's window around the editor (its click-to-focus). The framework would take that for its
    // application going to the background, and close the menu, list or field under the press; the
    // editor's window takes the focus back before the framework sees it gone. The framework asks this
    // often (its menus 20 times a second), so the questions to the X server come last.
    static x11::Window reclaimFocus (x11::Window focused)
    {
        for (auto* embedding : embeddings())
            if (embedding->holdsKeys && embedding->usesKeys() && ! x11::isInside (focused, embedding->handle)
                && x11::isInside (focused, embedding->hostTopLevel) && x11::isPressedIn (embedding->handle))
                return embedding->handle;
        return 0;
    }

    void componentMovedOrResized (bool, bool) override {}
    void componentVisibilityChanged() override {}

    void componentChildrenChanged (juce::Component& changed) override
    {
        if (&changed == &editor)
            triggerAsyncUpdate();
    }

    void globalFocusChanged (juce::Component*) override { triggerAsyncUpdate(); }

    // A press makes this the editor in use; a press or a release may have opened a popup.
    void mouseDown (const juce::MouseEvent&) override
    {
        current() = this;
        triggerAsyncUpdate();
    }

    void mouseUp (const juce::MouseEvent&) override { triggerAsyncUpdate(); }

    void handleAsyncUpdate() override { update(); }
    void timerCallback() override { tryToGiveKeys(); }

    // How long a popup's window may take to be shown before it gets the keys.
    static constexpr juce::uint32 keyPatience = 2000;

    juce::AudioProcessorEditor& editor;
    PopupWatch popupWatch { *this };
    x11::Window handle = 0;
    x11::Window previous = 0;     // held the X focus before the window took it: the host's
    x11::Window hostTopLevel = 0; // the host's top-level window around the editor's
    bool holdsKeys = false;   // the editor uses the keys and its window (or its popup's) took them
    juce::Component::SafePointer<juce::Component> keyedPopup; // the open popup last given the keys
    juce::uint32 keyedSince = 0;
};

HostKeyboard::HostKeyboard (juce::AudioProcessorEditor& editor)
{
    // Only an editor in a host's window; the standalone program's window is its own.
    const auto format = editor.processor.wrapperType;
    if (format != juce::AudioProcessor::wrapperType_Standalone && format != juce::AudioProcessor::wrapperType_Undefined)
        embedding = std::make_unique<Embedding> (editor);
}

#else

struct HostKeyboard::Embedding
{
};

HostKeyboard::HostKeyboard (juce::AudioProcessorEditor&) {}

#endif

HostKeyboard::~HostKeyboard() = default;

} // namespace tidewinder
