#include "platform/core/JsonText.h"

namespace platform
{

std::string JsonText::NestingError(std::string_view text, int maxDepth)
{
    int depth = 0;
    bool inString = false;
    for (size_t at = 0; at < text.size(); ++at)
    {
        const char c = text[at];
        if (inString)
        {
            if (c == '\\')
                ++at; // the escaped character cannot end the string
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c)
        {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > maxDepth)
                return "nested deeper than " + std::to_string(maxDepth) + " levels at byte " +
                       std::to_string(at);
            break;
        case ']':
        case '}':
            // An unbalanced close is the parser's to refuse; it must not buy extra depth here.
            if (depth > 0)
                --depth;
            break;
        default:
            break;
        }
    }
    return {};
}

} // namespace platform
