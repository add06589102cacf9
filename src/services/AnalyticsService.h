#pragma once

#include <string_view>

namespace game
{

// Named custom events, e.g. "UIGame". Reached through Services::Analytics().
class AnalyticsService
{
public:
    virtual ~AnalyticsService() = default;

    virtual void CustomEvent(std::string_view eventName) = 0;
};

} // namespace game
