#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game
{

// Keeps a full-screen UI rectangle inside the screen's safe area (platform::Screen::SafeArea), so
// what is anchored to its edges stays clear of notches and system bars at any screen size. Its
// parent must cover the whole screen. Changes its anchors only when the screen or the area changes.
class SafeAreaRect final : public platform::Component
{
protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Apply();

    platform::Rect _applied{-1.0f, -1.0f, -1.0f, -1.0f};
    platform::Vector2 _appliedScreen;
};

} // namespace game
