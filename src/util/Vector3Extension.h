#pragma once

#include "platform/core/Math.h"

namespace game
{

// Shorthands for 3D vectors: the usual unit directions and copies with one or two components
// changed, the others kept.
class Vector3Extension final
{
public:
    Vector3Extension() = delete;

    static constexpr platform::Vector3 back{0.0f, 0.0f, -1.0f};
    static constexpr platform::Vector3 down{0.0f, -1.0f, 0.0f};
    static constexpr platform::Vector3 forward{0.0f, 0.0f, 1.0f};
    static constexpr platform::Vector3 left{-1.0f, 0.0f, 0.0f};
    static constexpr platform::Vector3 one{1.0f, 1.0f, 1.0f};
    static constexpr platform::Vector3 right{1.0f, 0.0f, 0.0f};
    static constexpr platform::Vector3 up{0.0f, 1.0f, 0.0f};
    static constexpr platform::Vector3 zero{0.0f, 0.0f, 0.0f};

    // (x, y); z is dropped.
    static constexpr platform::Vector2 ToVector2(platform::Vector3 vector) { return {vector.x, vector.y}; }

    static constexpr platform::Vector3 NewX(platform::Vector3 vector, float x)
    {
        return {x, vector.y, vector.z};
    }
    static constexpr platform::Vector3 NewY(platform::Vector3 vector, float y)
    {
        return {vector.x, y, vector.z};
    }
    static constexpr platform::Vector3 NewZ(platform::Vector3 vector, float z)
    {
        return {vector.x, vector.y, z};
    }

    static constexpr platform::Vector3 NewXY(platform::Vector3 vector, float x, float y)
    {
        return {x, y, vector.z};
    }
    static constexpr platform::Vector3 NewXZ(platform::Vector3 vector, float x, float z)
    {
        return {x, vector.y, z};
    }
    static constexpr platform::Vector3 NewYZ(platform::Vector3 vector, float y, float z)
    {
        return {vector.x, y, z};
    }
};

} // namespace game
