#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenOwner.h"
#include "platform/tween/TweenValue.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform
{

class Component;
class GameObject;
class Transform;

// Owns and advances every tween and sequence, once a frame after LateUpdate (engine system:
// Engine::Current().System<TweenManager>()). Tweens are kept in flat arrays, so thousands of
// plain float tweens cost little more than a loop over them.
//
// Every builder takes the tween's owner first (see TweenOwner): the tween is killed without
// completing when its owner is destroyed, so neither its value nor its callbacks outlive it.
//
// Completion callbacks run after all tweens of the frame have moved; they may start and kill
// tweens freely, their own included. Value setters and getters run while the tweens move and
// must not start or kill tweens.
class TweenManager : public EngineSystem
{
public:
    TweenManager();
    ~TweenManager() override;

    static TweenManager& Current();

    // Drives *value from its value at the start to end. The owner keeps the value alive.
    template <class T> Tween To(TweenOwner owner, T* value, std::type_identity_t<T> end, float duration);
    // Drives a value through a getter and a setter, for values behind properties (UI rectangles,
    // image colours). T is float, Vector2, Vector3 or Color.
    template <class T, class Getter, class Setter>
    Tween To(TweenOwner owner, Getter getter, Setter setter, std::type_identity_t<T> end, float duration);
    // The same with T taken from the end value: To(*this, getter, setter, Vector2{0, 0}, 0.5f).
    template <class Getter, class Setter, class T>
    Tween To(TweenOwner owner, Getter getter, Setter setter, T end, float duration)
    {
        return To<T, Getter, Setter>(owner, std::move(getter), std::move(setter), end, duration);
    }

    // Fades only the alpha of a colour behind a getter and a setter (an image, a text): the other
    // channels are read afresh each frame, so a colour change during the fade is kept.
    template <class Getter, class Setter>
    Tween Fade(TweenOwner owner, Getter getColor, Setter setColor, float alpha, float duration);

    // Oscillates about the start value: first towards start + punch, vibrato swings in all,
    // each swing smaller; elasticity 0..1 scales the swings back past the start. Ends exactly on
    // the start value.
    Tween Punch(TweenOwner owner, Vector3* value, Vector3 punch, float duration, int vibrato = 10,
                float elasticity = 1.0f);
    template <class Getter, class Setter>
    Tween Punch(TweenOwner owner, Getter getter, Setter setter, Vector3 punch, float duration,
                int vibrato = 10, float elasticity = 1.0f);
    // Jumps between random points about the start value, vibrato per second, each at most
    // strength away per axis. Each new direction turns by 180 degrees +/- randomness (0..180)
    // from the last; fadeOut shrinks the jumps towards the end. Ends exactly on the start value.
    Tween Shake(TweenOwner owner, Vector3* value, float duration, Vector3 strength, int vibrato = 10,
                float randomness = 90.0f, bool fadeOut = true);
    template <class Getter, class Setter>
    Tween Shake(TweenOwner owner, Getter getter, Setter setter, float duration, Vector3 strength,
                int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

    // Transform tweens, bound to the transform's object as well as to the owner. Rotations are
    // Euler angles in degrees and turn the shortest way.
    Tween Move(TweenOwner owner, Transform& transform, Vector3 end, float duration);
    Tween LocalMove(TweenOwner owner, Transform& transform, Vector3 end, float duration);
    Tween Scale(TweenOwner owner, Transform& transform, Vector3 end, float duration);
    Tween Rotate(TweenOwner owner, Transform& transform, Vector3 endDegrees, float duration);
    Tween LocalRotate(TweenOwner owner, Transform& transform, Vector3 endDegrees, float duration);
    Tween PunchPosition(TweenOwner owner, Transform& transform, Vector3 punch, float duration,
                        int vibrato = 10, float elasticity = 1.0f);
    Tween PunchScale(TweenOwner owner, Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                     float elasticity = 1.0f);
    Tween PunchRotation(TweenOwner owner, Transform& transform, Vector3 punchDegrees, float duration,
                        int vibrato = 10, float elasticity = 1.0f);
    Tween ShakePosition(TweenOwner owner, Transform& transform, float duration, Vector3 strength,
                        int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    Tween ShakeScale(TweenOwner owner, Transform& transform, float duration, Vector3 strength,
                     int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    Tween ShakeRotation(TweenOwner owner, Transform& transform, float duration, Vector3 strengthDegrees,
                        int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

    // A sequence owned like a tween; the tweens placed in it bring their owners along.
    Sequence CreateSequence(TweenOwner owner);

    // A tween or sequence that has neither ended nor been killed.
    bool IsActive(TweenHandle handle) const;
    // Without completing, the value stays where it is and no callback runs; with completing, the
    // value jumps to its end and the completion callbacks run. A stale handle does nothing.
    void Kill(TweenHandle handle, bool complete = false);
    // Kills the tweens and sequences bound to the object (its components' included) or to the
    // component; returns how many.
    int KillAll(GameObject& object, bool complete = false);
    int KillAll(Component& component, bool complete = false);
    int ActiveTweenCount() const;
    int ActiveSequenceCount() const;

    // One frame: scaled tweens advance by scaledSeconds, unscaled ones by unscaledSeconds.
    void Update(float scaledSeconds, float unscaledSeconds);

    void AfterLateUpdate() override;
    void OnComponentDestroyed(Component& component) override;
    void OnObjectDestroyed(GameObject& object) override;

private:
    friend class Tween;
    friend class Sequence;

    enum class Motion : uint8_t
    {
        Lerp,
        Punch,
        Shake,
    };
    enum class SlotKind : uint8_t
    {
        Free,
        Tween,
        Sequence,
    };

    struct Accessor
    {
        std::function<TweenValue()> get;
        std::function<void(const TweenValue&)> set;
    };
    struct Oscillation
    {
        Vector3 strength;
        int vibrato = 10;
        float elasticity = 1.0f;
        float randomness = 90.0f;
        bool fadeOut = true;
    };
    struct Slot
    {
        uint32_t dense = 0;
        uint32_t generation = 1;
        SlotKind kind = SlotKind::Free;
    };
    struct Hot;
    struct Record;
    struct SequenceEntry;
    struct SequenceData;
    // A completion callback due this frame, with what its tween was bound to.
    struct Pending
    {
        std::function<void()> callback;
        std::vector<const void*> bound;
    };

    template <class T, class Getter, class Setter> static Accessor MakeAccessor(Getter getter, Setter setter);
    Tween Create(const TweenOwner& owner, Motion motion, uint8_t channels, void* pointer, Accessor accessor,
                 TweenValue end, float duration, const Oscillation* oscillation = nullptr,
                 const GameObject* alsoBound = nullptr);
    Tween CreateOnTransform(const TweenOwner& owner, Transform& transform, int property, Motion motion,
                            TweenValue end, float duration, const Oscillation* oscillation = nullptr);

    const Slot* Find(TweenHandle handle, SlotKind kind) const;
    Hot* FindHot(TweenHandle handle);
    Record* FindRecord(TweenHandle handle);
    SequenceData* FindSequence(TweenHandle handle);
    TweenHandle AllocateSlot(SlotKind kind, uint32_t dense);
    void ReleaseSlot(uint32_t index);
    // Binding keys are the addresses of the objects and components a tween or sequence ends with.
    void Bind(std::vector<const void*>& bound, const void* key);
    void Bind(std::vector<const void*>& bound, const TweenOwner& owner);
    void UnbindAll(std::vector<const void*>& bound);
    int KillAllBoundTo(const void* key, bool complete);
    void DropBoundTo(const void* key);
    bool RefuseWhileMoving(const char* what) const;

    void StartTween(size_t index);
    void StepSlow(size_t index);
    // Steps the tweens [begin, end), which all have the ease E.
    template <Ease E> void StepRun(size_t begin, size_t end, const float* deltas);
    using RunStepper = void (TweenManager::*)(size_t, size_t, const float*);
    template <size_t... Index>
    static constexpr std::array<RunStepper, sizeof...(Index)> MakeRunSteppers(std::index_sequence<Index...>);
    static const std::array<RunStepper, EaseCount>& RunSteppers();
    void ReleaseTween(size_t index);
    void CompleteTween(size_t index);
    void ReleaseSequence(SequenceData& sequence);
    void CompleteSequenceEntries(SequenceData& sequence);
    void AdvanceSequences(float scaledSeconds, float unscaledSeconds);
    void SetTweenTarget(TweenHandle handle, GameObject& object);
    void SetSequenceTarget(TweenHandle handle, GameObject& object);
    void AddToSequence(TweenHandle sequence, TweenHandle tween, int placement, float atSeconds);
    void AddCallback(TweenHandle sequence, std::function<void()> callback, bool append, float atSeconds);
    void Compact();
    void RunPending();

    static void Capture(Record& record, float duration);
    static void Apply(Record& record, float eased, bool done);
    static TweenValue Read(const Record& record);
    static void Write(Record& record, const TweenValue& value);

    // Hot and cold parts of each standalone tween, index for index, in creation order.
    std::vector<Hot> _hot;
    std::vector<Record> _records;
    std::vector<std::unique_ptr<SequenceData>> _sequences;
    std::vector<Slot> _slots;
    std::vector<uint32_t> _freeSlots;
    std::vector<uint32_t> _completed;
    std::vector<Pending> _pending;
    std::unordered_map<const void*, int> _bindings; // live tweens and sequences per binding key
    int _liveTweens = 0;
    int _liveSequences = 0;
    int _deadTweens = 0;         // ended tweens still in the arrays
    bool _deadSequences = false; // ended sequences still in their list
    bool _moving = false;
    bool _runningPending = false;
};

template <class T, class Getter, class Setter>
TweenManager::Accessor TweenManager::MakeAccessor(Getter getter, Setter setter)
{
    static_assert(TweenTraits<T>::Channels > 0, "tweens drive float, Vector2, Vector3 or Color values");
    Accessor accessor;
    accessor.get = [get = std::move(getter)]() { return TweenTraits<T>::Pack(static_cast<T>(get())); };
    accessor.set = [set = std::move(setter)](const TweenValue& value) { set(TweenTraits<T>::Unpack(value)); };
    return accessor;
}

template <class T>
Tween TweenManager::To(TweenOwner owner, T* value, std::type_identity_t<T> end, float duration)
{
    return Create(owner, Motion::Lerp, TweenTraits<T>::Channels, value, {}, TweenTraits<T>::Pack(end),
                  duration);
}

template <class T, class Getter, class Setter>
Tween TweenManager::To(TweenOwner owner, Getter getter, Setter setter, std::type_identity_t<T> end,
                       float duration)
{
    return Create(owner, Motion::Lerp, TweenTraits<T>::Channels, nullptr,
                  MakeAccessor<T>(std::move(getter), std::move(setter)), TweenTraits<T>::Pack(end), duration);
}

template <class Getter, class Setter>
Tween TweenManager::Fade(TweenOwner owner, Getter getColor, Setter setColor, float alpha, float duration)
{
    auto getAlpha = [getColor]() { return static_cast<Color>(getColor()).a; };
    auto setAlpha = [getColor, setColor = std::move(setColor)](float a)
    {
        Color colour = getColor();
        colour.a = a;
        setColor(colour);
    };
    return To<float>(owner, std::move(getAlpha), std::move(setAlpha), alpha, duration);
}

template <class Getter, class Setter>
Tween TweenManager::Punch(TweenOwner owner, Getter getter, Setter setter, Vector3 punch, float duration,
                          int vibrato, float elasticity)
{
    const Oscillation oscillation{punch, vibrato, elasticity, 0.0f, true};
    return Create(owner, Motion::Punch, 3, nullptr,
                  MakeAccessor<Vector3>(std::move(getter), std::move(setter)), {}, duration, &oscillation);
}

template <class Getter, class Setter>
Tween TweenManager::Shake(TweenOwner owner, Getter getter, Setter setter, float duration, Vector3 strength,
                          int vibrato, float randomness, bool fadeOut)
{
    const Oscillation oscillation{strength, vibrato, 1.0f, randomness, fadeOut};
    return Create(owner, Motion::Shake, 3, nullptr,
                  MakeAccessor<Vector3>(std::move(getter), std::move(setter)), {}, duration, &oscillation);
}

} // namespace platform
