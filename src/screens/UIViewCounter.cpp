#include "screens/UIViewCounter.h"

#include "platform/core/Time.h"
#include "platform/device/Culture.h"
#include "platform/ui/Text.h"
#include "progression/SaveGameController.h"

#include <cmath>

namespace game
{

void UIViewCounter::Start()
{
    Show(Total());
}

void UIViewCounter::CountToTotal(float durationSeconds)
{
    StopRoutine(_animationRoutine);
    const int32_t target = Total();
    if (!(durationSeconds > 0.0f))
    {
        Show(target);
        return;
    }
    _animationRoutine = StartRoutine(CountToTarget(target, durationSeconds));
    // An inactive counter cannot run a routine: it shows the total at once instead.
    if (!_animationRoutine.Valid())
        Show(target);
}

platform::Routine UIViewCounter::CountToTarget(int32_t targetAmount, float durationSeconds)
{
    const int32_t startAmount = _amount;
    // In 64 bits: the distance between two 32-bit totals does not fit in 32.
    const double distance = static_cast<double>(targetAmount) - static_cast<double>(startAmount);
    float timerSeconds = 0.0f;
    while (timerSeconds < durationSeconds)
    {
        const double progressed = std::trunc(distance * timerSeconds / durationSeconds);
        Show(static_cast<int32_t>(static_cast<double>(startAmount) + progressed));
        co_await platform::NextFrame{};
        // Game time: the count stands still while the game is paused.
        timerSeconds += platform::Time::DeltaTime();
    }
    Show(targetAmount);
}

void UIViewCounter::Show(int32_t amount)
{
    _amount = amount;
    if (_text != nullptr)
        _text->SetText(platform::Culture::FormatNumber(amount));
}

int32_t UIViewCounter::Total() const
{
    const SaveGameController* save = SaveGameController::Instance();
    return save != nullptr ? TotalOf(save->SaveGameData()) : _amount;
}

} // namespace game
