#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform
{

// Parsing JSON that comes from outside the program: save files, data assets, scripts, server
// answers. The parser itself nests without limit, and copying, printing or comparing what it
// built recurses once per level, so a small file nested deep enough overflows the stack. The
// depth is therefore checked on the raw text first, and deeper texts are refused.
class JsonText
{
public:
    // Far deeper than any text the game reads (a save nests 2 levels, a script 4).
    static constexpr int MaxDepth = 64;

    // Empty when no array or object in the text lies more than maxDepth levels deep (brackets
    // inside strings do not count), else the reason with the byte offset where it went deeper.
    // Says nothing else about whether the text is valid JSON.
    static std::string NestingError(std::string_view text, int maxDepth = MaxDepth);

    // The text parsed as Json (nlohmann::json or nlohmann::ordered_json), or nothing with error
    // set to why: nested too deep, or not valid JSON with the parser's own message.
    template <class Json>
    static std::optional<Json> Parse(std::string_view text, std::string& error, int maxDepth = MaxDepth)
    {
        error = NestingError(text, maxDepth);
        if (!error.empty())
            return std::nullopt;
        try
        {
            return Json::parse(text);
        }
        catch (const typename Json::exception& e)
        {
            error = std::string("not valid JSON (") + e.what() + ")";
            return std::nullopt;
        }
    }
};

} // namespace platform
