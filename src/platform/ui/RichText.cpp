#include "platform/ui/RichText.h"

#include "platform/core/TextEncoding.h"

#include <charconv>
#include <system_error>

namespace platform
{
namespace
{
enum class TagKind
{
    Color,
    Bold,
    Size,
};

struct Style
{
    std::optional<Color> color;
    std::optional<float> size;
    bool bold = false;
};

// A plain decimal number: no sign, spaces or hexadecimal form, and a point as the decimal mark
// whatever the process locale says.
std::optional<float> ParseSize(std::string_view digits)
{
    if (digits.empty() || digits.size() > 16)
        return std::nullopt;
    const char* end = digits.data() + digits.size();
    float value = 0.0f;
    const std::from_chars_result result =
        std::from_chars(digits.data(), end, value, std::chars_format::fixed);
    if (result.ec != std::errc() || result.ptr != end || !(value > 0.0f) || value > 10000.0f)
        return std::nullopt;
    return value;
}
} // namespace

std::optional<Color> RichText::ParseHexColor(std::string_view digits)
{
    if (digits.size() != 8 && digits.size() != 6)
        return std::nullopt;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < digits.size(); i += 2)
    {
        const int high = HexDigitValue(digits[i]);
        const int low = HexDigitValue(digits[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::vector<TextRun> RichText::Parse(std::string_view markup)
{
    std::vector<TextRun> runs;
    // Each open tag remembers the style it replaced, so a close restores exactly that.
    struct Open
    {
        TagKind kind;
        Style before;
    };
    std::vector<Open> open;
    Style style;
    std::string pending;

    auto flush = [&]
    {
        if (pending.empty())
            return;
        if (!runs.empty() && runs.back().RunColor == style.color && runs.back().FontSize == style.size &&
            runs.back().Bold == style.bold)
            runs.back().Text += pending;
        else
            runs.push_back({pending, style.color, style.size, style.bold});
        pending.clear();
    };
    auto closeTag = [&](TagKind kind)
    {
        for (size_t i = open.size(); i-- > 0;)
        {
            if (open[i].kind != kind)
                continue;
            flush();
            // Tags opened inside the closed one keep their effect (a common renderer habit);
            // only the closed kind's value is restored.
            const Style before = open[i].before;
            if (kind == TagKind::Color)
                style.color = before.color;
            else if (kind == TagKind::Bold)
                style.bold = before.bold;
            else
                style.size = before.size;
            open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
        return false;
    };

    size_t i = 0;
    while (i < markup.size())
    {
        if (markup[i] != '<')
        {
            pending += markup[i++];
            continue;
        }
        const size_t close = markup.find('>', i + 1);
        const size_t nextOpen = markup.find('<', i + 1);
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close))
        {
            pending += markup[i++];
            continue;
        }
        const std::string_view tag = markup.substr(i + 1, close - i - 1);
        bool understood = false;
        if (tag.size() > 1 && tag[0] == '#')
        {
            if (const std::optional<Color> color = ParseHexColor(tag.substr(1)))
            {
                flush();
                open.push_back({TagKind::Color, style});
                style.color = color;
                understood = true;
            }
        }
        else if (tag == "b")
        {
            flush();
            open.push_back({TagKind::Bold, style});
            style.bold = true;
            understood = true;
        }
        else if (tag.substr(0, 5) == "size=")
        {
            if (const std::optional<float> size = ParseSize(tag.substr(5)))
            {
                flush();
                open.push_back({TagKind::Size, style});
                style.size = size;
                understood = true;
            }
        }
        else if (tag == "/color")
            understood = closeTag(TagKind::Color);
        else if (tag == "/b")
            understood = closeTag(TagKind::Bold);
        else if (tag == "/size")
            understood = closeTag(TagKind::Size);

        if (understood)
            i = close + 1;
        else
            pending += markup[i++];
    }
    flush();
    return runs;
}

std::string RichText::StripTags(std::string_view markup)
{
    std::string plain;
    for (const TextRun& run : Parse(markup))
        plain += run.Text;
    return plain;
}

} // namespace platform
