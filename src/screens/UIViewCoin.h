#pragma once

#include "progression/SaveGameData.h"
#include "screens/UIViewCounter.h"

namespace game
{

// The coin counter of the HUD: shows the save record's Coin and counts to each new total.
class UIViewCoin final : public UIViewCounter
{
public:
    // Counts from the number shown to the record's Coin over game seconds; 0 or less: at once.
    void UpdateCoinText(float durationSeconds) { CountToTotal(durationSeconds); }

protected:
    int32_t TotalOf(const SaveGameData& record) const override { return record.Coin; }
};

} // namespace game
