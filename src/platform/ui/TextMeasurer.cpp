#include "platform/ui/TextMeasurer.h"

namespace platform
{
namespace
{
std::shared_ptr<const TextMeasurer>& Installed()
{
    static std::shared_ptr<const TextMeasurer> measurer;
    return measurer;
}
} // namespace

float TextMeasurer::Width(std::string_view utf8, float fontSize, bool /*bold*/) const
{
    int characters = 0;
    for (const char c : utf8)
    {
        // Continuation bytes of a UTF-8 sequence do not start a character.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++characters;
    }
    return static_cast<float>(characters) * fontSize * 0.5f;
}

float TextMeasurer::LineHeight(float fontSize) const
{
    return fontSize * 1.2f;
}

const TextMeasurer& TextMeasurer::Current()
{
    static const TextMeasurer headless;
    const auto& installed = Installed();
    return installed ? *installed : headless;
}

void TextMeasurer::SetCurrent(std::shared_ptr<const TextMeasurer> measurer)
{
    Installed() = std::move(measurer);
    ++_version;
}

} // namespace platform
