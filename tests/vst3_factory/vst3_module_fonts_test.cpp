// The skins' typefaces are compiled into the module, not left out by the linker.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace
{

std::string fileBytes (const std::string& path)
{
    std::ifstream in (path, std::ios::binary);
    return { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
}

TEST (ModuleFonts, HoldsEveryTypefaceASkinCanName)
{
    const auto module = fileBytes (TIDEWINDER_VST3_BINARY);
    ASSERT_FALSE (module.empty());

    std::istringstream fonts (TIDEWINDER_FONT_FILES);
    int checked = 0;
    for (std::string path; std::getline (fonts, path, ';'); ++checked)
    {
        const auto font = fileBytes (path);
        ASSERT_GT (font.size(), 4096u) << path;
        // A stretch of glyph data from the middle of the file, as the module must carry it.
        EXPECT_NE (module.find (font.substr (font.size() / 2, 1024)), std::string::npos) << path;
    }
    EXPECT_EQ (checked, 6);
}

} // namespace
