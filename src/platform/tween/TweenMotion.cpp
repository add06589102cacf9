#include "platform/core/Random.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenRecords.h"

#include <algorithm>
#include <cmath>

// How a tween reads and writes its value and where it puts it for a point of its ease: straight
// from start to end, a punch about the start, or a shake through random points.

namespace platform
{

TweenValue TweenManager::Read(const Record& record)
{
    if (!record.pointer)
        return record.accessor.get();
    switch (record.channels)
    {
    case 1:
        return TweenTraits<float>::Pack(*static_cast<const float*>(record.pointer));
    case 2:
        return TweenTraits<Vector2>::Pack(*static_cast<const Vector2*>(record.pointer));
    case 3:
        return TweenTraits<Vector3>::Pack(*static_cast<const Vector3*>(record.pointer));
    default:
        return TweenTraits<Color>::Pack(*static_cast<const Color*>(record.pointer));
    }
}

void TweenManager::Write(Record& record, const TweenValue& value)
{
    if (!record.pointer)
    {
        record.accessor.set(value);
        return;
    }
    switch (record.channels)
    {
    case 1:
        *static_cast<float*>(record.pointer) = TweenTraits<float>::Unpack(value);
        break;
    case 2:
        *static_cast<Vector2*>(record.pointer) = TweenTraits<Vector2>::Unpack(value);
        break;
    case 3:
        *static_cast<Vector3*>(record.pointer) = TweenTraits<Vector3>::Unpack(value);
        break;
    default:
        *static_cast<Color*>(record.pointer) = TweenTraits<Color>::Unpack(value);
        break;
    }
}

void TweenManager::Capture(Record& record, float duration)
{
    const TweenValue current = Read(record);
    if (!record.hasFrom)
        record.from = current;
    if (record.motion != Motion::Lerp)
    {
        record.from = current; // punches and shakes always swing about where the value is
        record.to = current;
    }
    else if (record.relative)
    {
        for (int c = 0; c < 4; ++c)
            record.to.v[c] += record.from.v[c];
    }
    if (record.shortestAngles)
    {
        for (int c = 0; c < record.channels; ++c)
            record.to.v[c] = record.from.v[c] + std::remainder(record.to.v[c] - record.from.v[c], 360.0f);
    }
    if (record.motion == Motion::Shake)
    {
        // Points to pass through, drawn once at the start so a seeded run repeats.
        const Oscillation& o = record.oscillation;
        const int legs = std::max(1, static_cast<int>(std::lround(std::max(o.vibrato, 0) * duration)));
        const float spread = Mathf::Clamp(o.randomness, 0.0f, 180.0f);
        Random& random = Random::Shared();
        record.shakePoints.assign(static_cast<size_t>(legs) + 1, Vector3{});
        float angle = random.Range(0.0f, 360.0f);
        for (int k = 1; k < legs; ++k)
        {
            if (k > 1)
                angle += 180.0f + random.Range(-spread, spread);
            const float amplitude =
                o.fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(legs) : 1.0f;
            const float radians = angle * Mathf::Deg2Rad;
            record.shakePoints[static_cast<size_t>(k)] =
                Vector3{std::cos(radians) * o.strength.x, std::sin(radians) * o.strength.y,
                        random.Range(-1.0f, 1.0f) * o.strength.z} *
                amplitude;
        }
    }
}

void TweenManager::Apply(Record& record, float eased, bool done)
{
    // Only the end of the time snaps: eases such as OutBack pass 1 on the way and must overshoot.
    if (done)
    {
        Write(record, record.to); // exact end: the end value, or the start of a punch or shake
        return;
    }
    TweenValue value = record.from;
    switch (record.motion)
    {
    case Motion::Lerp:
        for (int c = 0; c < record.channels; ++c)
            value.v[c] += (record.to.v[c] - record.from.v[c]) * eased;
        break;
    case Motion::Punch:
    {
        const Oscillation& o = record.oscillation;
        float swing = std::sin(detail::EasePi * static_cast<float>(std::max(o.vibrato, 1)) * eased);
        if (swing < 0.0f)
            swing *= Mathf::Clamp01(o.elasticity);
        const float amount = swing * (1.0f - eased);
        value.v[0] += o.strength.x * amount;
        value.v[1] += o.strength.y * amount;
        value.v[2] += o.strength.z * amount;
        break;
    }
    case Motion::Shake:
    {
        const auto& points = record.shakePoints;
        if (points.size() < 2)
            break;
        const float legs = static_cast<float>(points.size() - 1);
        const float at = std::max(eased, 0.0f) * legs;
        const size_t k = std::min(static_cast<size_t>(at), points.size() - 2);
        const Vector3 offset = Vector3::Lerp(points[k], points[k + 1], at - static_cast<float>(k));
        value.v[0] += offset.x;
        value.v[1] += offset.y;
        value.v[2] += offset.z;
        break;
    }
    }
    Write(record, value);
}

} // namespace platform
