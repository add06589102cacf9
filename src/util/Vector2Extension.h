#pragma once

#include "platform/core/Math.h"

namespace game
{

// Shorthands for 2D vectors: the usual unit directions and copies with one component changed.
class Vector2Extension final
{
public:
    Vector2Extension() = delete;

    static constexpr platform::Vector2 down{0.0f, -1.0f};
    static constexpr platform::Vector2 left{-1.0f, 0.0f};
    static constexpr platform::Vector2 one{1.0f, 1.0f};
    static constexpr platform::Vector2 right{1.0f, 0.0f};
    static constexpr platform::Vector2 up{0.0f, 1.0f};
    static constexpr platform::Vector2 zero{0.0f, 0.0f};
    static constexpr platform::Vector2 half{0.5f, 0.5f};

    // (x, y, 0).
    static constexpr platform::Vector3 ToVector3(platform::Vector2 vector)
    {
        return {vector.x, vector.y, 0.0f};
    }

    static constexpr platform::Vector2 NewX(platform::Vector2 vector, float x) { return {x, vector.y}; }
    static constexpr platform::Vector2 NewY(platform::Vector2 vector, float y) { return {vector.x, y}; }
};

} // namespace game
