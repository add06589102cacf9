#pragma once

#include <cmath>
#include <cstdint>

namespace platform
{

// Easing curves of a tween: each maps progress t in [0, 1] to an eased progress that starts at 0
// and ends at exactly 1 (Back and Elastic overshoot on the way).
enum class Ease : uint8_t
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int EaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The curve of tweens that are given none.
inline constexpr Ease DefaultEase = Ease::OutQuad;

namespace detail
{
inline constexpr float EasePi = 3.14159265358979323846f;
inline constexpr float BackOvershoot = 1.70158f;
inline constexpr float BackOvershootInOut = BackOvershoot * 1.525f;

inline float Pow2(float x)
{
    return std::exp2(x);
}

inline float OutBounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d)
    {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d)
    {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Eased progress for t strictly inside (0, 1); the ends are Evaluate's.
[[gnu::always_inline]] inline float EvaluateInside(Ease ease, float t)
{
    using namespace detail;
    switch (ease)
    {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * EasePi * 0.5f);
    case Ease::OutSine:
        return std::sin(t * EasePi * 0.5f);
    case Ease::InOutSine:
        return 0.5f - 0.5f * std::cos(EasePi * t);
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    case Ease::InOutQuad:
    {
        if (t < 0.5f)
            return 2.0f * t * t;
        const float u = 2.0f - 2.0f * t;
        return 1.0f - 0.5f * u * u;
    }
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
    {
        const float u = 1.0f - t;
        return 1.0f - u * u * u;
    }
    case Ease::InOutCubic:
    {
        if (t < 0.5f)
            return 4.0f * t * t * t;
        const float u = 2.0f - 2.0f * t;
        return 1.0f - 0.5f * u * u * u;
    }
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
    {
        const float u = 1.0f - t;
        return 1.0f - u * u * u * u;
    }
    case Ease::InOutQuart:
    {
        if (t < 0.5f)
            return 8.0f * t * t * t * t;
        const float u = 2.0f - 2.0f * t;
        return 1.0f - 0.5f * u * u * u * u;
    }
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint:
    {
        const float u = 1.0f - t;
        return 1.0f - u * u * u * u * u;
    }
    case Ease::InOutQuint:
    {
        if (t < 0.5f)
            return 16.0f * t * t * t * t * t;
        const float u = 2.0f - 2.0f * t;
        return 1.0f - 0.5f * u * u * u * u * u;
    }
    case Ease::InExpo:
        return Pow2(10.0f * t - 10.0f);
    case Ease::OutExpo:
        return 1.0f - Pow2(-10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? 0.5f * Pow2(20.0f * t - 10.0f) : 1.0f - 0.5f * Pow2(10.0f - 20.0f * t);
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
    {
        const float u = t - 1.0f;
        return std::sqrt(1.0f - u * u);
    }
    case Ease::InOutCirc:
    {
        if (t < 0.5f)
            return 0.5f - 0.5f * std::sqrt(1.0f - 4.0f * t * t);
        const float u = 2.0f - 2.0f * t;
        return 0.5f + 0.5f * std::sqrt(1.0f - u * u);
    }
    case Ease::InBack:
        return t * t * ((BackOvershoot + 1.0f) * t - BackOvershoot);
    case Ease::OutBack:
    {
        const float u = t - 1.0f;
        return 1.0f + u * u * ((BackOvershoot + 1.0f) * u + BackOvershoot);
    }
    case Ease::InOutBack:
    {
        constexpr float s = BackOvershootInOut;
        if (t < 0.5f)
        {
            const float u = 2.0f * t;
            return 0.5f * u * u * ((s + 1.0f) * u - s);
        }
        const float u = 2.0f * t - 2.0f;
        return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }
    case Ease::InElastic:
        return -Pow2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * EasePi / 3.0f));
    case Ease::OutElastic:
        return Pow2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * EasePi / 3.0f)) + 1.0f;
    case Ease::InOutElastic:
    {
        const float w = std::sin((20.0f * t - 11.125f) * (2.0f * EasePi / 4.5f));
        return t < 0.5f ? -0.5f * Pow2(20.0f * t - 10.0f) * w : 0.5f * Pow2(10.0f - 20.0f * t) * w + 1.0f;
    }
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? 0.5f - 0.5f * OutBounce(1.0f - 2.0f * t) : 0.5f + 0.5f * OutBounce(2.0f * t - 1.0f);
    }
    return t;
}
} // namespace detail

// Eased progress for t; t is clamped to [0, 1], so both ends are exact for every curve.
[[gnu::always_inline]] inline float Evaluate(Ease ease, float t)
{
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    return detail::EvaluateInside(ease, t);
}

} // namespace platform
