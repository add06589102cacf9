#pragma once

namespace game
{

// The tile on the main menu that advertises the studio's other games. Reached through
// Services::CrossPromotion().
class CrossPromotionService
{
public:
    virtual ~CrossPromotionService() = default;

    virtual void DisplayCrossPromotion() = 0;
    virtual void HideCrossPromotion() = 0;
    // Whether the promoted game's icon has arrived, so the tile can show.
    virtual bool CrossPromotionGameLoaded() const = 0;
    // Asks for another promoted game the next time the tile shows.
    virtual void SetUpdateCrossPromotionGame(bool update) = 0;
};

} // namespace game
