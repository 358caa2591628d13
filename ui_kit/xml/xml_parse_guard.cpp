#include "ui_kit/xml/xml_parse_guard.h"

#include "ui_kit/xml/utf8_form.h"

namespace velk_ui
{
namespace
{

using CharPointer = juce::String::CharPointerType;
using juce::CharPointer_ASCII;
using juce::juce_wchar;

// The parser's characters of element and attribute names.
bool isIdentifierChar (juce_wchar c) noexcept
{
    if (c < 160)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
               || c == '_' || c == '-' || c == ':' || c == '.';
    return juce::CharacterFunctions::isLetterOrDigit (c);
}

CharPointer endOfToken (CharPointer p) noexcept
{
    while (isIdentifierChar (*p))
        ++p;
    return p;
}

// Follows juce::XmlDocument through a text, step for step, keeping only what decides where it goes
// next: the read position, its out-of-data flag and how many elements are open. Each function
// below is named after the parser's step it follows. The parser's recursion is a counter here.
class ParserWalk
{
public:
    explicit ParserWalk (const juce::String& textToWalk) : text (textToWalk), input (text.getCharPointer()) {}

    bool walkDocument()
    {
        if (input.isEmpty())
            return true;
        if (walkHeader() && walkDocumentType())
            walkElement (0);
        return ! refused;
    }

    // Elements that the parser reads from an entity's text inside an element: as many as it can.
    bool walkElementsInEntity (int openElements)
    {
        while (walkElement (openElements))
        {
        }
        return ! refused;
    }

private:
    enum class Start { none, closed, open };
    enum class Step { next, openedChild, endOfChildren };

    void refuse() noexcept
    {
        refused = true;
        outOfData = true; // the parser reads nothing more once out of data
    }

    juce_wchar readNextChar() noexcept
    {
        const auto c = input.getAndAdvance();
        if (c == 0)
        {
            outOfData = true;
            --input;
        }
        return c;
    }

    // Skips white space, comments and processing instructions.
    void skipNextWhiteSpace() noexcept
    {
        for (;;)
        {
            input.incrementToEndOfWhitespace();
            if (input.isEmpty())
            {
                outOfData = true;
                return;
            }
            if (*input != '<')
                return;

            int skip = 0;
            if (input[1] == '!' && input[2] == '-' && input[3] == '-')
            {
                input += 4;
                skip = skipPast (CharPointer_ASCII ("-->"));
            }
            else if (input[1] == '?')
            {
                input += 2;
                skip = skipPast (CharPointer_ASCII ("?>"));
            }
            else
            {
                return;
            }
            if (skip < 0)
                return;
        }
    }

    // Moves past the next occurrence of the marker; without one, the text is out of data.
    int skipPast (CharPointer_ASCII marker) noexcept
    {
        const auto at = input.indexOf (marker);
        if (at < 0)
        {
            outOfData = true;
            return -1;
        }
        input += at + static_cast<int> (marker.length());
        return at;
    }

    bool walkHeader() noexcept
    {
        skipNextWhiteSpace();
        if (juce::CharacterFunctions::compareUpTo (input, CharPointer_ASCII ("<?xml"), 5) != 0)
            return true;
        const auto end = input.indexOf (CharPointer_ASCII ("?>"));
        if (end < 0)
            return false;
        input += end + 2;
        skipNextWhiteSpace();
        return true;
    }

    bool walkDocumentType() noexcept
    {
        if (juce::CharacterFunctions::compareUpTo (input, CharPointer_ASCII ("<!DOCTYPE"), 9) == 0)
            refuse();
        return ! refused;
    }

    // One element with everything inside it, as the parser's readNextElement reads it. False where
    // that returns no element.
    bool walkElement (int openElements)
    {
        const auto start = walkElementStart (openElements + 1);
        if (start == Start::none)
            return false;
        if (start == Start::open)
        {
            for (int open = 1; open > 0;)
            {
                const auto step = walkChildStep (openElements + open);
                if (step == Step::openedChild)
                    ++open;
                else if (step == Step::endOfChildren)
                    --open;
            }
        }
        return true;
    }

    // The tag name and attributes of an element at the given depth.
    Start walkElementStart (int depth)
    {
        skipNextWhiteSpace();
        if (outOfData || *input != '<')
            return Start::none;

        ++input;
        auto end = endOfToken (input);
        if (end == input)
        {
            skipNextWhiteSpace();
            end = endOfToken (input);
            if (end == input)
                return Start::none;
        }
        if (depth > maxXmlNestingDepth)
        {
            refuse();
            return Start::none;
        }
        input = end;

        for (;;)
        {
            skipNextWhiteSpace();
            const auto c = *input;
            if (c == '/' && input[1] == '>')
            {
                input += 2;
                return Start::closed;
            }
            if (c == '>')
            {
                ++input;
                return Start::open;
            }
            if (! isIdentifierChar (c))
                return Start::closed;

            input = endOfToken (input);
            skipNextWhiteSpace();
            if (readNextChar() != '=')
                return Start::closed;
            skipNextWhiteSpace();
            if (*input != '"' && *input != '\'')
                return Start::closed;
            walkQuotedString();
        }
    }

    void walkQuotedString()
    {
        const auto quote = readNextChar();
        while (! outOfData)
        {
            const auto c = readNextChar();
            if (c == quote)
                return;
            --input;
            if (c == '&')
            {
                walkEntity (-1);
                continue;
            }
            for (;;)
            {
                const auto character = *input;
                if (character == quote)
                {
                    ++input;
                    return;
                }
                if (character == '&')
                    break;
                if (character == 0)
                {
                    outOfData = true;
                    break;
                }
                ++input;
            }
        }
    }

    // One turn of the parser's loop over the children of the innermost open element.
    Step walkChildStep (int depth)
    {
        const auto beforeWhiteSpace = input;
        skipNextWhiteSpace();
        if (outOfData)
            return Step::endOfChildren;

        if (*input == '<')
        {
            if (input[1] == '/')
            {
                const auto closeTag = input.indexOf (static_cast<juce_wchar> ('>'));
                if (closeTag >= 0)
                    input += closeTag + 1;
                return Step::endOfChildren;
            }
            if (input[1] == '!' && juce::CharacterFunctions::compareUpTo (input + 2, CharPointer_ASCII ("[CDATA["), 7) == 0)
            {
                input += 9;
                skipPast (CharPointer_ASCII ("]]>"));
                return Step::next;
            }
            switch (walkElementStart (depth + 1))
            {
                case Start::none: return Step::endOfChildren;
                case Start::open: return Step::openedChild;
                case Start::closed: return Step::next;
            }
        }

        // Text, read from where the white space began.
        input = beforeWhiteSpace;
        for (;;)
        {
            const auto c = *input;
            if (c == '<')
            {
                if (input[1] == '!' && input[2] == '-' && input[3] == '-')
                {
                    input += 4;
                    if (skipPast (CharPointer_ASCII ("-->")) < 0)
                        return Step::endOfChildren;
                    continue;
                }
                // Text that ends where it began: the parser would come back here for ever.
                if (input == beforeWhiteSpace)
                    refuse();
                return Step::next;
            }
            if (c == 0 || refused)
            {
                outOfData = true;
                return Step::endOfChildren;
            }
            if (c == '&')
                walkEntity (depth);
            else
                ++input;
        }
    }

    // A character or entity reference. Inside an element's text (openElements >= 0), an unknown
    // entity's name is read back as elements when it starts with '<'.
    void walkEntity (int openElements)
    {
        ++input;
        for (const char* known : { "amp;", "quot;", "apos;", "lt;", "gt;" })
        {
            const CharPointer_ASCII name (known);
            const auto length = static_cast<int> (name.length());
            if (input.compareIgnoreCaseUpTo (name, length) == 0)
            {
                input += length;
                return;
            }
        }

        if (*input == '#')
        {
            ++input;
            if (*input == 'x' || *input == 'X')
            {
                ++input;
                for (int numChars = 0; input[0] != ';'; ++input)
                    if (juce::CharacterFunctions::getHexDigitValue (input[0]) < 0 || ++numChars > 8)
                        break;
                if (input.isEmpty())
                {
                    refuse(); // the parser would step past the end of the text
                    return;
                }
                ++input;
            }
            else if (*input >= '0' && *input <= '9')
            {
                for (int numChars = 0;; ++input)
                {
                    const auto c = input[0];
                    if (c == 0)
                        return;
                    if (c == ';' || ++numChars > 12)
                        break;
                }
                ++input;
            }
            return;
        }

        const auto semicolon = input.indexOf (static_cast<juce_wchar> (';'));
        if (semicolon < 0)
        {
            // In an element's text the parser then searches the rest of the text again at every
            // later '&', which takes minutes on a large state, only to fail in the end.
            if (openElements >= 0)
                refuse();
            outOfData = true;
            return;
        }
        const juce::String name (input, static_cast<size_t> (semicolon));
        input += semicolon + 1;

        // The name holds no ';', so nothing in it expands again: this nests one walk at most.
        if (openElements >= 0 && name.startsWithChar ('<') && name[1] != 0
            && ! ParserWalk (name).walkElementsInEntity (openElements))
            refuse();
    }

    const juce::String text;
    CharPointer input;
    bool outOfData = false;
    bool refused = false;
};

} // namespace

bool isSafeToParseXml (const juce::String& text)
{
    return isWellFormedUtf8 (text.toRawUTF8()) && ParserWalk (text).walkDocument();
}

} // namespace velk_ui
