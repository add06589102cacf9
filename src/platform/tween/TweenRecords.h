#pragma once

#include "platform/tween/TweenManager.h"

#include <cstdint>
#include <functional>
#include <vector>

// The records the tween core keeps for each tween and sequence, shared by the files of the core:
// the slots and frame loop, the motions, the sequences and the builders. Not for use outside it.

namespace platform
{
namespace tweencore
{
constexpr uint8_t FlagUnscaled = 1;
constexpr uint8_t FlagStarted = 2;
constexpr uint8_t FlagDead = 4;
constexpr uint8_t FlagFloat = 8; // started plain float pointer tween: the per-frame fast path

// Frame times such as 0.02 s do not add up exactly in floats; a tween whose end is closer than
// this counts as ended, so 50 frames of 0.02 s finish a one-second tween on the 50th frame.
constexpr float TimeTolerance = 1e-5f;
} // namespace tweencore

// What the per-frame loop reads of every tween: kept small so the loop walks little memory.
struct TweenManager::Hot
{
    float* floatTarget = nullptr; // plain float pointer tweens, once started: the fast path
    float time = 0.0f;            // seconds since the start; negative during the delay
    float duration = 0.0f;
    float inverseDuration = 0.0f; // 0 for tweens of no length, which end on their first update
    float from = 0.0f;
    float to = 0.0f;
    uint8_t ease = static_cast<uint8_t>(DefaultEase);
    uint8_t flags = 0;
};

// The rest of a tween: how to read and write its value and what to do at the end.
struct TweenManager::Record
{
    TweenValue from;
    TweenValue to;
    void* pointer = nullptr;
    Accessor accessor;
    std::function<void()> onComplete;
    Oscillation oscillation;
    std::vector<Vector3> shakePoints; // offsets from the start; the first and last are zero
    std::vector<const void*> bound;   // binding keys: the owner, its object, the targets
    uint32_t slot = 0;
    uint8_t channels = 1;
    Motion motion = Motion::Lerp;
    bool relative = false;
    bool hasFrom = false;
    bool shortestAngles = false;
};

struct TweenManager::SequenceEntry
{
    float start = 0.0f;
    float delay = 0.0f;
    float duration = 0.0f;
    Ease ease = DefaultEase;
    bool isCallback = false;
    bool started = false;
    bool finished = false;
    Record tween;
    std::function<void()> callback;
};

struct TweenManager::SequenceData
{
    std::vector<SequenceEntry> entries;
    std::vector<const void*> bound; // binding keys of the sequence and of every tween placed in it
    std::function<void()> onComplete;
    float time = 0.0f; // negative during the delay
    float duration = 0.0f;
    float lastStart = 0.0f;
    uint32_t slot = 0;
    Ease ease = Ease::Linear;
    bool unscaled = false;
    bool dead = false;
};

} // namespace platform
