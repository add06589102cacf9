#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace platform
{

// What the stand-ins asked for, in order: a link opened, a banner requested, a sound played.
// The stand-ins of services that run nowhere here (ads, analytics, sound before its device)
// write one entry per request; tests and the state dump read them. Main thread only.
class Journal
{
public:
    // The oldest entries go first, so a long run keeps its memory bounded.
    static constexpr size_t MaxEntries = 1024;

    static void Record(std::string entry);
    static const std::deque<std::string>& Entries();
    // How many entries equal the text (tests).
    static size_t Count(std::string_view entry);
    static void Clear();
};

} // namespace platform
