#pragma once

#include <string>
#include <string_view>

namespace game
{

// Text clean-up and cutting. Each operation returns a new text and leaves its argument alone.
//
// Text is UTF-16 (std::u16string): positions and lengths count 16-bit code units, which is what
// TruncateAfterIndex and Reverse must count. The UTF-8 overloads exist only where the result is
// the same text in the other encoding for any valid UTF-8 input: the cuts end at a match, which in
// valid UTF-8 always lies on a character boundary, a match at position 0 is a match at byte 0, and
// the whitespace and control characters removed are whole characters in both encodings. Callers
// that need a unit count on UTF-8 text convert with ToUtf16 (util/Utf16.h) first.
class StringExtension
{
public:
    StringExtension() = delete;

    // Deletes every run of whitespace: the ASCII controls tab to carriage return, space, U+0085
    // and every Unicode space and line or paragraph separator.
    static std::u16string RemoveWhiteSpaces(std::u16string_view str);
    static std::string RemoveWhiteSpaces(std::string_view str);

    // Deletes line feeds, carriage returns and tabs; spaces and everything else stay.
    static std::u16string RemoveSpecialCharacters(std::u16string_view str);
    static std::string RemoveSpecialCharacters(std::string_view str);

    // Turns every run of whitespace (as RemoveWhiteSpaces sees it) into a single space.
    static std::u16string ConvertMultipleSpacesToSingleSpace(std::u16string_view str);
    static std::string ConvertMultipleSpacesToSingleSpace(std::string_view str);

    // The four cuts treat a match at position 0 like no match and return str unchanged; so does
    // an empty input. "After" keeps the search text, "Before" drops it.
    static std::u16string RemoveEverythingAfterFirst(std::u16string_view str, std::u16string_view input);
    static std::string RemoveEverythingAfterFirst(std::string_view str, std::string_view input);
    static std::u16string RemoveEverythingBeforeFirst(std::u16string_view str, std::u16string_view input);
    static std::string RemoveEverythingBeforeFirst(std::string_view str, std::string_view input);
    static std::u16string RemoveEverythingAfterLast(std::u16string_view str, std::u16string_view input);
    static std::string RemoveEverythingAfterLast(std::string_view str, std::string_view input);
    static std::u16string RemoveEverythingBeforeLast(std::u16string_view str, std::u16string_view input);
    static std::string RemoveEverythingBeforeLast(std::string_view str, std::string_view input);

    // Keeps the units at positions 0 to index. An index of -1 (or below) gives the empty text; an
    // index at or past the last unit gives str unchanged. May split a surrogate pair: it counts
    // code units, not characters.
    static std::u16string TruncateAfterIndex(std::u16string_view str, int index);

    // The code units in reverse order (a surrogate pair comes out with its halves swapped).
    static std::u16string Reverse(std::u16string_view str);

    // True for a null pointer or an empty text.
    static bool IsNullOrEmpty(const std::u16string* str) { return str == nullptr || str->empty(); }
    static bool IsNullOrEmpty(const std::string* str) { return str == nullptr || str->empty(); }
    static bool IsNullOrEmpty(std::u16string_view str) { return str.empty(); }
    static bool IsNullOrEmpty(std::string_view str) { return str.empty(); }

    // The whitespace class of RemoveWhiteSpaces, for one UTF-16 unit (every such character lies in
    // the Basic Multilingual Plane).
    static bool IsWhiteSpace(char16_t unit);
};

} // namespace game
