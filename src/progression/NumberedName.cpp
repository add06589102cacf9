#include "progression/NumberedName.h"

namespace game
{

std::string NumberedName(std::string_view prefix, int value, int count)
{
    if (value < 0 || value >= count)
        return {};
    return std::string(prefix) + std::to_string(value + 1);
}

std::optional<int> ParseNumberedName(std::string_view prefix, std::string_view name, int count)
{
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix)
        return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    if (digits.size() > 3 || digits.front() == '0')
        return std::nullopt;
    int number = 0;
    for (const char c : digits)
    {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (number < 1 || number > count)
        return std::nullopt;
    return number - 1;
}

} // namespace game
