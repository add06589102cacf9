#pragma once

#include "platform/core/Component.h"

#include <cstdint>

namespace platform
{
class Text;
} // namespace platform

namespace game
{

class SaveGameData;

// A total of the save record shown in a label with group separators ("{0:n0}": 1,234), counted
// from the number shown to a new total over game time. At most one count runs; a new one starts
// from whatever number is shown, so an update during a count carries on smoothly. The coin and
// score counters are the two kinds.
class UIViewCounter : public platform::Component
{
public:
    // Setting: the label; without one the counter keeps its number unshown.
    void SetText(platform::Text* text) { _text = text; }
    platform::Text* Text() const { return _text; }

    // The number on the label now.
    int32_t ShownAmount() const { return _amount; }
    bool Counting() const { return RoutineRunning(_animationRoutine); }

protected:
    // The total this counter shows, read from the record.
    virtual int32_t TotalOf(const SaveGameData& record) const = 0;

    // Counts to the record's total over durationSeconds of game time; 0 or less writes it at once.
    void CountToTotal(float durationSeconds);
    // Before the first frame the label shows the record's total.
    void Start() override;

private:
    // Arguments by value: the routine outlives this call.
    platform::Routine CountToTarget(int32_t targetAmount, float durationSeconds);
    void Show(int32_t amount);
    // The record's total, or the number shown when there is no save record.
    int32_t Total() const;

    platform::Text* _text = nullptr;
    int32_t _amount = 0;
    platform::RoutineHandle _animationRoutine;
};

} // namespace game
