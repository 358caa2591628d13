// Reads the built module the way a VST3 host scans it: entry points, factory and class infos,
// through the SDK's own interfaces and nothing of JUCE.
#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/base/ipluginbase.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <array>
#include <string>

namespace
{

using namespace Steinberg;

using GetFactoryFunction = IPluginFactory* (PLUGIN_API*) ();
using ModuleEntryFunction = bool (*) (void*);
using ModuleExitFunction = bool (*) ();

class Vst3Module : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        handle = dlopen (TIDEWINDER_VST3_BINARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE (handle, nullptr) << dlerror();

        const auto entry = reinterpret_cast<ModuleEntryFunction> (dlsym (handle, "ModuleEntry"));
        const auto getFactory = reinterpret_cast<GetFactoryFunction> (dlsym (handle, "GetPluginFactory"));
        ASSERT_NE (entry, nullptr);
        ASSERT_NE (getFactory, nullptr);
        ASSERT_TRUE (entry (handle));

        factory = getFactory();
        ASSERT_NE (factory, nullptr);
        ASSERT_EQ (factory->queryInterface (IPluginFactory2::iid, reinterpret_cast<void**> (&factory2)), kResultOk);
    }

    static void TearDownTestSuite()
    {
        if (factory2 != nullptr)
            factory2->release();
        if (factory != nullptr)
            factory->release();
        if (const auto exit = reinterpret_cast<ModuleExitFunction> (dlsym (handle, "ModuleExit")))
            exit();
        dlclose (handle);
    }

    static std::string idText (const TUID id)
    {
        std::array<char8, 64> text {};
        FUID::fromTUID (id).toString (text.data());
        return text.data();
    }

    static inline void* handle = nullptr;
    static inline IPluginFactory* factory = nullptr;
    static inline IPluginFactory2* factory2 = nullptr;
};

TEST_F (Vst3Module, ExportsTheLinuxEntryPoints)
{
    for (const auto* symbol : { "GetPluginFactory", "ModuleEntry", "ModuleExit" })
        EXPECT_NE (dlsym (handle, symbol), nullptr) << symbol;
    EXPECT_EQ (dlsym (handle, "InitDll"), nullptr); // Windows only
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
    const ClassCase expected[] = { { "Audio Module Class", "ABCDEF019182FAEB566C6B6154647772" },
                                   { "Component Controller Class", "ABCDEF011234ABCD566C6B6154647772" } };
    ASSERT_EQ (factory2->countClasses(), 2);

    for (int32 index = 0; index < 2; ++index)
    {
        PClassInfo2 info {};
        ASSERT_EQ (factory2->getClassInfo2 (index, &info), kResultOk);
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

TEST_F (Vst3Module, StoresTheComponentIdInTheSdksPlainByteOrder)
{
    PClassInfo info {};
    ASSERT_EQ (factory->getClassInfo (0, &info), kResultOk);

    const unsigned char expected[16] = { 0xAB, 0xCD, 0xEF, 0x01, 0x91, 0x82, 0xFA, 0xEB,
                                         'V',  'l',  'k',  'a',  'T',  'd',  'w',  'r' };
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (static_cast<unsigned char> (info.cid[i]), expected[i]) << "byte " << i;
}

TEST_F (Vst3Module, CreatesNothingForAnUnknownClassId)
{
    const TUID unknown = INLINE_UID (0x12345678, 0x9ABCDEF0, 0x0F1E2D3C, 0x4B5A6978);
    void* object = reinterpret_cast<void*> (1);

    EXPECT_NE (factory->createInstance (unknown, FUnknown::iid, &object), kResultOk);
    EXPECT_EQ (object, nullptr);
}

} // namespace
