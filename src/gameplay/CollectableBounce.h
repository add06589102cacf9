#pragma once

#include "platform/core/Component.h"

namespace game
{

// A stand-alone collectable that pulses between 85 % and 115 % of its size, 0.6 s from one bound
// to the other, and removes its object (it is not pooled) when the player walks into it.
class CollectableBounce final : public platform::Component
{
public:
    enum class SCALEDIRECTION
    {
        UP = 0,
        DOWN = 1,
    };

    static constexpr float ScaleRatePerSecond = 0.5f;
    static constexpr float MaxScale = 1.15f;
    static constexpr float MinScale = 0.85f;

    SCALEDIRECTION ScaleDirection = SCALEDIRECTION::UP;
    float ScaleXY = 1.0f;       // the pulse factor applied to StartingScale
    float StartingScale = 0.0f; // the x of the local scale before the first frame

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
};

} // namespace game
