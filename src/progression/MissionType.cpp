#include "progression/MissionType.h"

#include "progression/NumberedName.h"

namespace game
{

std::string MissionTypeName(MissionType missionType)
{
    return NumberedName("Mission", static_cast<int>(missionType), MissionTypeCount);
}

std::optional<MissionType> ParseMissionType(std::string_view name)
{
    if (const auto value = ParseNumberedName("Mission", name, MissionTypeCount))
        return static_cast<MissionType>(*value);
    return std::nullopt;
}

} // namespace game
