#pragma once

#include <memory>
#include <string_view>

namespace platform
{

// Measures text for word wrap and size fitting. The headless default gives every character an
// advance of half the font size and lines of 1.2 font sizes; the renderer installs one backed
// by real font metrics.
class TextMeasurer
{
public:
    TextMeasurer() = default;
    TextMeasurer(const TextMeasurer&) = delete;
    TextMeasurer& operator=(const TextMeasurer&) = delete;
    virtual ~TextMeasurer() = default;

    // Width of UTF-8 text on one line, in canvas units.
    virtual float Width(std::string_view utf8, float fontSize, bool bold) const;
    virtual float LineHeight(float fontSize) const;

    static const TextMeasurer& Current();
    // Null puts the headless default back.
    static void SetCurrent(std::shared_ptr<const TextMeasurer> measurer);
    // Bumped when the measurer changes, so cached layouts are redone.
    static unsigned Version() { return _version; }

private:
    static inline unsigned _version = 1;
};

} // namespace platform
