#pragma once

#include "platform/core/Math.h"

#include <cstdint>

namespace platform
{

// A tweened value of one to four float channels: what the tween core stores for every value type.
struct TweenValue
{
    float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

// How each value type that can be tweened maps onto TweenValue channels.
template <class T> struct TweenTraits; // float, Vector2, Vector3, Color

template <> struct TweenTraits<float>
{
    static constexpr uint8_t Channels = 1;
    static TweenValue Pack(float x) { return {{x, 0.0f, 0.0f, 0.0f}}; }
    static float Unpack(const TweenValue& t) { return t.v[0]; }
};

template <> struct TweenTraits<Vector2>
{
    static constexpr uint8_t Channels = 2;
    static TweenValue Pack(Vector2 x) { return {{x.x, x.y, 0.0f, 0.0f}}; }
    static Vector2 Unpack(const TweenValue& t) { return {t.v[0], t.v[1]}; }
};

template <> struct TweenTraits<Vector3>
{
    static constexpr uint8_t Channels = 3;
    static TweenValue Pack(Vector3 x) { return {{x.x, x.y, x.z, 0.0f}}; }
    static Vector3 Unpack(const TweenValue& t) { return {t.v[0], t.v[1], t.v[2]}; }
};

template <> struct TweenTraits<Color>
{
    static constexpr uint8_t Channels = 4;
    static TweenValue Pack(Color x) { return {{x.r, x.g, x.b, x.a}}; }
    static Color Unpack(const TweenValue& t) { return {t.v[0], t.v[1], t.v[2], t.v[3]}; }
};

// Names one tween or sequence. The generation tells a live handle from a stale one whose tween
// has ended and whose slot now serves another.
struct TweenHandle
{
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    bool operator==(const TweenHandle&) const = default;
};

} // namespace platform
