#pragma once

#include "progression/SaveGameData.h"
#include "screens/UIViewCounter.h"

namespace game
{

// The score counter of the HUD: shows the save record's Score and counts to each new score.
class UIViewScore final : public UIViewCounter
{
public:
    // Counts from the number shown to the record's Score over game seconds; 0 or less: at once.
    void UpdateScoreText(float durationSeconds) { CountToTotal(durationSeconds); }

protected:
    int32_t TotalOf(const SaveGameData& record) const override { return record.Score; }
};

} // namespace game
