#include "platform/core/Journal.h"

#include <algorithm>

namespace platform
{
namespace
{
std::deque<std::string>& Store()
{
    static std::deque<std::string> entries;
    return entries;
}
} // namespace

void Journal::Record(std::string entry)
{
    std::deque<std::string>& entries = Store();
    if (entries.size() >= MaxEntries)
        entries.pop_front();
    entries.push_back(std::move(entry));
}

const std::deque<std::string>& Journal::Entries()
{
    return Store();
}

size_t Journal::Count(std::string_view entry)
{
    const std::deque<std::string>& entries = Store();
    return static_cast<size_t>(std::count(entries.begin(), entries.end(), entry));
}

void Journal::Clear()
{
    Store().clear();
}

} // namespace platform
