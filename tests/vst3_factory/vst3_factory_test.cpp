// Reads the built module the way a VST3 host scans it: entry points, factory and class infos,
// through the SDK's own interfaces and nothing of JUCE.
#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/base/ipluginbase.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
 #include <windows.h>
#else
 #include <dlfcn.h>
#endif

#include <array>
#include <string>

namespace
{

using namespace Steinberg;

using GetFactoryFunction = IPluginFactory* (PLUGIN_API*) ();

// The module's entry points differ between platforms; the factory behind them does not.
#if defined(_WIN32)
using ModuleHandle = HMODULE;
using ModuleEntryFunction = bool (PLUGIN_API*) ();
using ModuleExitFunction = bool (PLUGIN_API*) ();
constexpr const char* entryName = "InitDll";
constexpr const char* exitName = "ExitDll";
constexpr const char* otherPlatformsEntry = "ModuleEntry";

// The binary's path is a macro from the build, so the test reads the module of the same build
// tree.
ModuleHandle openModule() { return LoadLibraryA (TIDEWINDER_VST3_BINARY); }
void* findSymbol (ModuleHandle module, const char* name) { return reinterpret_cast<void*> (GetProcAddress (module, name)); }
void closeModule (ModuleHandle module) { FreeLibrary (module); }
// InitDll takes no argument while ModuleEntry needs the library handle; the unused parameter here
// lets the set-up make the same call on both platforms.
bool enterModule (ModuleEntryFunction entry, ModuleHandle) { return entry(); }
#else
using ModuleHandle = void*;
using ModuleEntryFunction = bool (*) (void*);
using ModuleExitFunction = bool (*) ();
constexpr const char* entryName = "ModuleEntry";
constexpr const char* exitName = "ModuleExit";
constexpr const char* otherPlatformsEntry = "InitDll";

// RTLD_NOW resolves the module's symbols at once, so a missing one fails here and not in the
// middle of a later test. RTLD_LOCAL keeps its symbols from serving libraries loaded afterwards.
ModuleHandle openModule() { return dlopen (TIDEWINDER_VST3_BINARY, RTLD_NOW | RTLD_LOCAL); }
void* findSymbol (ModuleHandle module, const char* name) { return dlsym (module, name); }
void closeModule (ModuleHandle module) { dlclose (module); }
bool enterModule (ModuleEntryFunction entry, ModuleHandle module) { return entry (module); }
#endif

// Loads the module once for the whole suite. The tests share the static handle and factories and
// only query them, so they do not depend on each other's order.
class Vst3Module : public ::testing::Test
{
protected:
    // Follows the order a host must keep: load the library, call the platform's entry function,
    // and only then ask for the factory. Each ASSERT leaves this function at once, so the pointers
    // after a failed step stay null.
    static void SetUpTestSuite()
    {
        handle = openModule();
        ASSERT_NE (handle, nullptr) << TIDEWINDER_VST3_BINARY;

        const auto entry = reinterpret_cast<ModuleEntryFunction> (findSymbol (handle, entryName));
        const auto getFactory = reinterpret_cast<GetFactoryFunction> (findSymbol (handle, "GetPluginFactory"));
        ASSERT_NE (entry, nullptr);
        ASSERT_NE (getFactory, nullptr);
        ASSERT_TRUE (enterModule (entry, handle));

        factory = getFactory();
        ASSERT_NE (factory, nullptr);
        // A successful queryInterface adds a reference of its own, which is why the tear-down
        // releases both pointers although they may lead to one object.
        ASSERT_EQ (factory->queryInterface (IPluginFactory2::iid, reinterpret_cast<void**> (&factory2)), kResultOk);
    }

    // Undoes the set-up in reverse. The factories' code lives in the module, so they are released
    // before the exit function runs and before the library is unloaded.
    static void TearDownTestSuite()
    {
        if (factory2 != nullptr)
            factory2->release();
        if (factory != nullptr)
            factory->release();
        if (const auto exit = reinterpret_cast<ModuleExitFunction> (findSymbol (handle, exitName)))
            exit();
        closeModule (handle);
    }

    // Turns a class id into 32 hexadecimal digits. The text is the same on each platform although
    // the stored bytes differ, so one expected string serves them all.
    static std::string idText (const TUID id)
    {
        std::array<char8, 64> text {};
        FUID::fromTUID (id).toString (text.data());
        return text.data();
    }

    static inline ModuleHandle handle = nullptr;
    static inline IPluginFactory* factory = nullptr;
    static inline IPluginFactory2* factory2 = nullptr;
};

TEST_F (Vst3Module, ExportsThisPlatformsEntryPoints)
{
    for (const auto* symbol : { "GetPluginFactory", entryName, exitName })
        EXPECT_NE (findSymbol (handle, symbol), nullptr) << symbol;
    // The other platform's entry must be absent: a build that exported both sets would fail here.
    EXPECT_EQ (findSymbol (handle, otherPlatformsEntry), nullptr);
}

TEST_F (Vst3Module, NamesTheVendorInTheFactoryInfo)
{
    PFactoryInfo info {};
    ASSERT_EQ (factory->getFactoryInfo (&info), kResultOk);

    EXPECT_STREQ (info.vendor, "Velk Audio");
    EXPECT_STREQ (info.url, "");
    EXPECT_STREQ (info.email, "");
    EXPECT_EQ (info.flags, PFactoryInfo::kUnicode);
}

struct ClassCase
{
    const char* category;
    const char* id;
};

TEST_F (Vst3Module, OffersTheComponentAndItsControllerWithFixedIdentities)
{
    // The order counts as well: the component has to be class 0 and the controller class 1.
    const ClassCase expected[] = { { "Audio Module Class", "ABCDEF019182FAEB566C6B6154647772" },
                                   { "Component Controller Class", "ABCDEF011234ABCD566C6B6154647772" } };
    // Fatal, because the loop below reads exactly the indices 0 and 1.
    ASSERT_EQ (factory2->countClasses(), 2);

    for (int32 index = 0; index < 2; ++index)
    {
        PClassInfo2 info {};
        ASSERT_EQ (factory2->getClassInfo2 (index, &info), kResultOk);
        // Names the class in the failure messages of this round, since the checks are the same for
        // both.
        SCOPED_TRACE (info.category);

        EXPECT_STREQ (info.category, expected[index].category);
        EXPECT_EQ (idText (info.cid), expected[index].id);
        EXPECT_STREQ (info.name, "Tidewinder");
        EXPECT_EQ (info.cardinality, PClassInfo::kManyInstances);
        EXPECT_EQ (info.classFlags, 0u);
        EXPECT_STREQ (info.subCategories, "Fx");
        EXPECT_STREQ (info.vendor, "Velk Audio");
        EXPECT_STREQ (info.version, "1.0.0");
        EXPECT_STREQ (info.sdkVersion, "VST 3.7.2"); // the SDK this module is built with
    }
}

// Windows stores class ids in COM's GUID layout (the first three words little-endian); elsewhere
// the SDK keeps plain big-endian words.
TEST_F (Vst3Module, StoresTheComponentIdInThePlatformsByteOrder)
{
    // Index 0 is the component, as the test above establishes.
    PClassInfo info {};
    ASSERT_EQ (factory->getClassInfo (0, &info), kResultOk);

#if defined(_WIN32)
    // The word 0xABCDEF01 is stored as 01 EF CD AB. The next word splits into two 16-bit halves,
    // 0x9182 and 0xFAEB, each swapped on its own: 82 91, EB FA. The last eight bytes keep their
    // order.
    const unsigned char expected[16] = { 0x01, 0xEF, 0xCD, 0xAB, 0x82, 0x91, 0xEB, 0xFA,
                                         'V',  'l',  'k',  'a',  'T',  'd',  'w',  'r' };
#else
    const unsigned char expected[16] = { 0xAB, 0xCD, 0xEF, 0x01, 0x91, 0x82, 0xFA, 0xEB,
                                         'V',  'l',  'k',  'a',  'T',  'd',  'w',  'r' };
#endif
    // The cast matters where the id's bytes are signed: 0xAB would compare as -85 with 171 and
    // fail.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (static_cast<unsigned char> (info.cid[i]), expected[i]) << "byte " << i;
}

TEST_F (Vst3Module, CreatesNothingForAnUnknownClassId)
{
    const TUID unknown = INLINE_UID (0x12345678, 0x9ABCDEF0, 0x0F1E2D3C, 0x4B5A6978);
    // Starts as a non-null marker that is never dereferenced, so the null check below proves that
    // the factory itself cleared the pointer.
    void* object = reinterpret_cast<void*> (1);

    EXPECT_NE (factory->createInstance (unknown, FUnknown::iid, &object), kResultOk);
    EXPECT_EQ (object, nullptr);
}

} // namespace
