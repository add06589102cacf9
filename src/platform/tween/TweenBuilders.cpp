#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenRecords.h"

#include <algorithm>
#include <cmath>

// Making tweens, and the settings a Tween handle changes on the tween it names.

namespace platform
{
using namespace tweencore;

namespace
{
enum TransformProperty
{
    WorldPosition,
    LocalPosition,
    LocalScale,
    WorldRotation,
    LocalRotation,
};
} // namespace

Tween TweenManager::Create(const TweenOwner& owner, Motion motion, uint8_t channels, void* pointer,
                           Accessor accessor, TweenValue end, float duration, const Oscillation* oscillation,
                           const GameObject* alsoBound)
{
    if (RefuseWhileMoving("starting a tween"))
        return {};
    if (!pointer && (!accessor.get || !accessor.set))
    {
        ProgrammerError("Tween: a tween needs a value pointer or both a getter and a setter");
        return {};
    }
    if (owner.Destroyed())
    {
        ProgrammerError("Tween owner destroyed: kill its tweens in OnDestroy");
        return {};
    }
    if (alsoBound && alsoBound->Destroyed())
    {
        ProgrammerError("Tween target destroyed: kill its tweens in OnDestroy");
        return {};
    }
    const uint32_t dense = static_cast<uint32_t>(_hot.size());
    const TweenHandle handle = AllocateSlot(SlotKind::Tween, dense);

    Hot& hot = _hot.emplace_back();
    hot.duration = std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f;
    hot.inverseDuration = hot.duration > 0.0f ? 1.0f / hot.duration : 0.0f;
    Record& record = _records.emplace_back();
    record.to = end;
    record.pointer = pointer;
    record.accessor = std::move(accessor);
    record.slot = handle.index;
    record.channels = channels;
    record.motion = motion;
    if (oscillation)
        record.oscillation = *oscillation;
    Bind(record.bound, owner);
    Bind(record.bound, alsoBound);
    ++_liveTweens;
    return Tween(this, handle);
}

Tween TweenManager::Punch(TweenOwner owner, Vector3* value, Vector3 punch, float duration, int vibrato,
                          float elasticity)
{
    const Oscillation oscillation{punch, vibrato, elasticity, 0.0f, true};
    return Create(owner, Motion::Punch, 3, value, {}, {}, duration, &oscillation);
}

Tween TweenManager::Shake(TweenOwner owner, Vector3* value, float duration, Vector3 strength, int vibrato,
                          float randomness, bool fadeOut)
{
    const Oscillation oscillation{strength, vibrato, 1.0f, randomness, fadeOut};
    return Create(owner, Motion::Shake, 3, value, {}, {}, duration, &oscillation);
}

Tween TweenManager::CreateOnTransform(const TweenOwner& owner, Transform& transform, int property,
                                      Motion motion, TweenValue end, float duration,
                                      const Oscillation* oscillation)
{
    Transform* t = &transform;
    Accessor accessor;
    switch (property)
    {
    case WorldPosition:
        accessor =
            MakeAccessor<Vector3>([t] { return t->Position(); }, [t](Vector3 v) { t->SetPosition(v); });
        break;
    case LocalPosition:
        accessor = MakeAccessor<Vector3>([t] { return t->LocalPosition(); },
                                         [t](Vector3 v) { t->SetLocalPosition(v); });
        break;
    case LocalScale:
        accessor =
            MakeAccessor<Vector3>([t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); });
        break;
    case WorldRotation:
        accessor =
            MakeAccessor<Vector3>([t] { return t->EulerAngles(); }, [t](Vector3 v) { t->SetEulerAngles(v); });
        break;
    default:
        accessor = MakeAccessor<Vector3>([t] { return t->LocalEulerAngles(); },
                                         [t](Vector3 v) { t->SetLocalEulerAngles(v); });
        break;
    }
    Tween tween = Create(owner, motion, 3, nullptr, std::move(accessor), end, duration, oscillation,
                         &transform.Object());
    if (Record* record = FindRecord(tween.Handle()))
        record->shortestAngles =
            motion == Motion::Lerp && (property == WorldRotation || property == LocalRotation);
    return tween;
}

Tween TweenManager::Move(TweenOwner owner, Transform& transform, Vector3 end, float duration)
{
    return CreateOnTransform(owner, transform, WorldPosition, Motion::Lerp, TweenTraits<Vector3>::Pack(end),
                             duration);
}

Tween TweenManager::LocalMove(TweenOwner owner, Transform& transform, Vector3 end, float duration)
{
    return CreateOnTransform(owner, transform, LocalPosition, Motion::Lerp, TweenTraits<Vector3>::Pack(end),
                             duration);
}

Tween TweenManager::Scale(TweenOwner owner, Transform& transform, Vector3 end, float duration)
{
    return CreateOnTransform(owner, transform, LocalScale, Motion::Lerp, TweenTraits<Vector3>::Pack(end),
                             duration);
}

Tween TweenManager::Rotate(TweenOwner owner, Transform& transform, Vector3 endDegrees, float duration)
{
    return CreateOnTransform(owner, transform, WorldRotation, Motion::Lerp,
                             TweenTraits<Vector3>::Pack(endDegrees), duration);
}

Tween TweenManager::LocalRotate(TweenOwner owner, Transform& transform, Vector3 endDegrees, float duration)
{
    return CreateOnTransform(owner, transform, LocalRotation, Motion::Lerp,
                             TweenTraits<Vector3>::Pack(endDegrees), duration);
}

Tween TweenManager::PunchPosition(TweenOwner owner, Transform& transform, Vector3 punch, float duration,
                                  int vibrato, float elasticity)
{
    const Oscillation oscillation{punch, vibrato, elasticity, 0.0f, true};
    return CreateOnTransform(owner, transform, LocalPosition, Motion::Punch, {}, duration, &oscillation);
}

Tween TweenManager::PunchScale(TweenOwner owner, Transform& transform, Vector3 punch, float duration,
                               int vibrato, float elasticity)
{
    const Oscillation oscillation{punch, vibrato, elasticity, 0.0f, true};
    return CreateOnTransform(owner, transform, LocalScale, Motion::Punch, {}, duration, &oscillation);
}

Tween TweenManager::PunchRotation(TweenOwner owner, Transform& transform, Vector3 punchDegrees,
                                  float duration, int vibrato, float elasticity)
{
    const Oscillation oscillation{punchDegrees, vibrato, elasticity, 0.0f, true};
    return CreateOnTransform(owner, transform, LocalRotation, Motion::Punch, {}, duration, &oscillation);
}

Tween TweenManager::ShakePosition(TweenOwner owner, Transform& transform, float duration, Vector3 strength,
                                  int vibrato, float randomness, bool fadeOut)
{
    const Oscillation oscillation{strength, vibrato, 1.0f, randomness, fadeOut};
    return CreateOnTransform(owner, transform, LocalPosition, Motion::Shake, {}, duration, &oscillation);
}

Tween TweenManager::ShakeScale(TweenOwner owner, Transform& transform, float duration, Vector3 strength,
                               int vibrato, float randomness, bool fadeOut)
{
    const Oscillation oscillation{strength, vibrato, 1.0f, randomness, fadeOut};
    return CreateOnTransform(owner, transform, LocalScale, Motion::Shake, {}, duration, &oscillation);
}

Tween TweenManager::ShakeRotation(TweenOwner owner, Transform& transform, float duration,
                                  Vector3 strengthDegrees, int vibrato, float randomness, bool fadeOut)
{
    const Oscillation oscillation{strengthDegrees, vibrato, 1.0f, randomness, fadeOut};
    return CreateOnTransform(owner, transform, LocalRotation, Motion::Shake, {}, duration, &oscillation);
}

void TweenManager::SetTweenTarget(TweenHandle handle, GameObject& object)
{
    Record* record = FindRecord(handle);
    if (!record)
        return;
    if (object.Destroyed())
    {
        ProgrammerError("Tween target destroyed: kill its tweens in OnDestroy");
        ReleaseTween(Find(handle, SlotKind::Tween)->dense);
        return;
    }
    Bind(record->bound, &object);
}

Tween& Tween::SetEase(Ease ease)
{
    if (_manager)
    {
        if (auto* hot = _manager->FindHot(_handle))
            hot->ease = static_cast<uint8_t>(ease);
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    if (_manager)
    {
        auto* hot = _manager->FindHot(_handle);
        if (hot && !(hot->flags & FlagStarted))
            hot->time = std::isfinite(seconds) ? -std::max(seconds, 0.0f) : 0.0f;
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled)
{
    if (_manager)
    {
        if (auto* hot = _manager->FindHot(_handle))
            hot->flags = unscaled ? (hot->flags | FlagUnscaled) : (hot->flags & ~FlagUnscaled);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    if (_manager)
    {
        if (auto* record = _manager->FindRecord(_handle))
            record->onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::SetTarget(GameObject& object)
{
    if (_manager)
        _manager->SetTweenTarget(_handle, object);
    return *this;
}

Tween& Tween::SetRelative(bool relative)
{
    if (_manager)
    {
        auto* record = _manager->FindRecord(_handle);
        auto* hot = _manager->FindHot(_handle);
        if (record && hot && !(hot->flags & FlagStarted))
            record->relative = relative;
    }
    return *this;
}

Tween& Tween::From(float start)
{
    if (_manager)
    {
        if (auto* record = _manager->FindRecord(_handle); record && record->channels == 1)
        {
            record->from = TweenTraits<float>::Pack(start);
            record->hasFrom = true;
        }
    }
    return *this;
}

Tween& Tween::From(Vector2 start)
{
    if (_manager)
    {
        if (auto* record = _manager->FindRecord(_handle); record && record->channels == 2)
        {
            record->from = TweenTraits<Vector2>::Pack(start);
            record->hasFrom = true;
        }
    }
    return *this;
}

Tween& Tween::From(Vector3 start)
{
    if (_manager)
    {
        if (auto* record = _manager->FindRecord(_handle); record && record->channels == 3)
        {
            record->from = TweenTraits<Vector3>::Pack(start);
            record->hasFrom = true;
        }
    }
    return *this;
}

Tween& Tween::From(Color start)
{
    if (_manager)
    {
        if (auto* record = _manager->FindRecord(_handle); record && record->channels == 4)
        {
            record->from = TweenTraits<Color>::Pack(start);
            record->hasFrom = true;
        }
    }
    return *this;
}

bool Tween::IsActive() const
{
    return _manager && _manager->IsActive(_handle);
}

void Tween::Kill(bool complete)
{
    if (_manager)
        _manager->Kill(_handle, complete);
}

} // namespace platform
