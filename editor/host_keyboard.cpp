// The framework's X11 layer is reached as its own modules reach it: with the X headers, which this
// file alone includes (it is compiled without the plug-in's precompiled header for that).
#if defined(__linux__)
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include "editor/host_keyboard.h"

namespace tidewinder
{

#if JUCE_LINUX

namespace
{

constexpr long keyEvents = KeyPressMask | KeyReleaseMask;

juce::X11Symbols& x11()
{
    return *juce::X11Symbols::getInstance();
}

} // namespace

// Follows the editor's use of the keys: the framework's focus changes (a field closed, a widget let
// go) and the menus and boxes that open in the editor, which are modal once the call that adds them has
// returned.
struct HostKeyboard::Embedding final : private juce::ComponentMovementWatcher,
                                    private juce::FocusChangeListener,
                                    private juce::AsyncUpdater
{
    explicit Embedding (juce::AudioProcessorEditor& e)
        : juce::ComponentMovementWatcher (&e), editor (e)
    {
        juce::Desktop::getInstance().addFocusChangeListener (this);
        componentPeerChanged();
    }

    ~Embedding() override
    {
        juce::Desktop::getInstance().removeFocusChangeListener (this);
        if (handle != 0 && holdsKeys)
            handBack();
        forget();
    }

    // Whether the editor uses the keys: one of its components holds the framework's keyboard focus,
    // or one of its menus or fields is modal (they read the keys through the editor's window).
    bool usesKeys() const
    {
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        if (focused != nullptr && (focused == &editor || editor.isParentOf (focused)))
            return true;

        auto& modal = *juce::ModalComponentManager::getInstance();
        for (int i = 0; i < modal.getNumModalComponents(); ++i)
            if (editor.isParentOf (modal.getModalComponent (i)))
                return true;

        return false;
    }

    // Hands the keyboard to the window when the editor has come to use it without asking (a menu has
    // opened), and back to the host once the editor no longer uses it.
    void update()
    {
        if (handle == 0)
            return;

        const auto uses = usesKeys();
        if (uses && ! holdsKeys)
            take();
        else if (! uses && holdsKeys)
            handBack();
    }

    // The window is about to get the X focus: it remembers who held it and selects the keys.
    void taking()
    {
        if (holdsKeys)
            return;

        ::Window focused = 0;
        int revertTo = 0;
        x11().xGetInputFocus (display(), &focused, &revertTo);
        // None and PointerRoot are no windows (and the framework's search would ask the server about
        // them as if they were).
        if (focused <= PointerRoot || ! juce::XWindowSystem::getInstance()->isParentWindowOf (handle, focused))
            previous = focused;

        selectKeys (true);
        holdsKeys = true;
    }

    ::Window handle = 0;

private:
    static ::Display* display() { return juce::XWindowSystem::getInstance()->getDisplay(); }

    void componentPeerChanged() override
    {
        // A peer that changed is gone, and its window with it: the X server has moved the focus.
        forget();

        if (auto* peer = editor.getPeer())
        {
            handle = (::Window) peer->getNativeHandle();
            holdsKeys = juce::XWindowSystem::getInstance()->isFocused (handle);
            selectKeys (holdsKeys);
            embeddings().add (this);
            installFocusCall();
        }
    }

    void componentMovedOrResized (bool, bool) override {}
    void componentVisibilityChanged() override {}

    void componentChildrenChanged (juce::Component& component) override
    {
        if (&component == &editor)
            triggerAsyncUpdate();
    }

    void globalFocusChanged (juce::Component*) override { update(); }
    void handleAsyncUpdate() override { update(); }

    void take()
    {
        XWindowAttributes attributes {};
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        if (! x11().xGetWindowAttributes (display(), handle, &attributes) || attributes.map_state != IsViewable)
            return;

        taking();
        frameworksFocusCall() (display(), handle, RevertToParent, CurrentTime);
    }

    void handBack()
    {
        holdsKeys = false;
        selectKeys (false);

        if (previous != None && juce::XWindowSystem::getInstance()->isFocused (handle))
            focusIfStillThere (previous);
        previous = None;
    }

    void selectKeys (bool select)
    {
        XWindowAttributes attributes {};
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        if (x11().xGetWindowAttributes (display(), handle, &attributes))
            x11().xSelectInput (display(), handle,
                                select ? attributes.your_event_mask | keyEvents : attributes.your_event_mask & ~keyEvents);
    }

    // The window that held the focus may have gone meanwhile, or be hidden; inside a plug-in the
    // framework leaves X errors to the host, which may end the process on one. They are caught here.
    static void focusIfStillThere (::Window target)
    {
        static ::Display* trapped = nullptr;
        static XErrorHandler hostsHandler = nullptr;

        const juce::XWindowSystemUtilities::ScopedXLock lock;
        x11().xSync (display(), False);
        trapped = display();
        hostsHandler = x11().xSetErrorHandler ([] (::Display* d, XErrorEvent* error)
                                               { return d == trapped || hostsHandler == nullptr ? 0 : hostsHandler (d, error); });
        frameworksFocusCall() (display(), target, RevertToParent, CurrentTime);
        x11().xSync (display(), False);
        x11().xSetErrorHandler (hostsHandler);
        trapped = nullptr;
    }

    void forget()
    {
        if (handle == 0)
            return;

        embeddings().removeFirstMatchingValue (this);
        handle = 0;
        holdsKeys = false;
        previous = None;
        if (embeddings().isEmpty())
            removeFocusCall();
    }

    // The editors' windows in a host, which the framework's focus calls pass.
    static juce::Array<Embedding*>& embeddings()
    {
        static juce::Array<Embedding*> all;
        return all;
    }

    static juce::X11Symbols::XSetInputFocus& frameworksFocusCall()
    {
        static juce::X11Symbols::XSetInputFocus call = nullptr;
        return call;
    }

    // A request for the focus of an editor's window is withheld while the editor does not use the
    // keys. The framework then finds its window without the focus and gives none of its components
    // the keyboard.
    static void setInputFocus (::Display* d, ::Window target, int revertTo, ::Time time)
    {
        for (auto* embedding : embeddings())
        {
            if (embedding->handle != target)
                continue;
            if (! embedding->usesKeys())
                return;
            embedding->taking();
        }

        frameworksFocusCall() (d, target, revertTo, time);
    }

    // The framework fills its table when its window system starts, which it has by the time an editor
    // has a window.
    static void installFocusCall()
    {
        auto& call = x11().xSetInputFocus;
        if (call != &setInputFocus)
        {
            frameworksFocusCall() = call;
            call = &setInputFocus;
        }
    }

    static void removeFocusCall()
    {
        auto& call = x11().xSetInputFocus;
        if (call == &setInputFocus)
            call = frameworksFocusCall();
    }

    juce::AudioProcessorEditor& editor;
    ::Window previous = None; // held the X focus before the window took it
    bool holdsKeys = false;   // the window holds the X focus, or held it when the editor last used keys
};

HostKeyboard::HostKeyboard (juce::AudioProcessorEditor& editor)
{
    // Only an editor in a host's window; the standalone program's window is its own.
    const auto format = editor.processor.wrapperType;
    if (format != juce::AudioProcessor::wrapperType_Standalone && format != juce::AudioProcessor::wrapperType_Undefined)
        embedding = std::make_unique<Embedding> (editor);
}

HostKeyboard::~HostKeyboard() = default;

#else

struct HostKeyboard::Embedding
{
};

HostKeyboard::HostKeyboard (juce::AudioProcessorEditor&) {}
HostKeyboard::~HostKeyboard() = default;

#endif

} // namespace tidewinder
