#include "ui_kit/xml/utf8_form.h"

#include <algorithm>
#include <iterator>

namespace velk_ui
{
namespace
{

// The forms of a character of more than one byte in UTF-8: its lead byte's fixed bits, how many
// bytes follow, and the least character that needs that many.
struct Utf8Form
{
    juce::uint8 leadMask, leadBits;
    int following;
    juce::uint32 least;
};

constexpr Utf8Form utf8Forms[] = { { 0xE0, 0xC0, 1, 0x80 }, { 0xF0, 0xE0, 2, 0x800 }, { 0xF8, 0xF0, 3, 0x10000 } };

} // namespace

bool isWellFormedUtf8 (const char* text)
{
    for (const auto* byte = reinterpret_cast<const juce::uint8*> (text); *byte != 0;)
    {
        const auto lead = *byte++;
        if (lead < 0x80)
            continue;

        const auto* form = std::find_if (std::begin (utf8Forms), std::end (utf8Forms),
                                         [lead] (const Utf8Form& f) { return (lead & f.leadMask) == f.leadBits; });
        if (form == std::end (utf8Forms))
            return false;

        auto c = static_cast<juce::uint32> (lead & ~form->leadMask);
        for (int i = 0; i < form->following; ++i, ++byte)
        {
            if ((*byte & 0xC0) != 0x80) // the zero at the end too
                return false;
            c = (c << 6) | (*byte & 0x3Fu);
        }
        if (c < form->least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
    }
    return true;
}

} // namespace velk_ui
