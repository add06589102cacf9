#pragma once

#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace platform
{
class SpriteRenderer;
}

namespace game
{

// A full-screen sprite that fades the level in from black over four seconds, fades out to the
// next scene in one second, or covers the screen in half a second to respawn the player at the
// last checkpoint and then fades back in.
class FadeScript final : public platform::Component
{
public:
    enum class FADETYPE
    {
        IN = 0,
        OUT = 1,
        NONE = 2,
        RESPAWN = 3,
    };

    static constexpr float FadeInPerSecond = 0.25f;
    static constexpr float FadeOutPerSecond = 1.0f;
    static constexpr float RespawnPerSecond = 2.0f;

    void FadeOut() { FadeType = FADETYPE::OUT; }
    void RespawnFade() { FadeType = FADETYPE::RESPAWN; }
    // Loads the scene after the active one in the build order, or the first after the last. A
    // scene that is not in the order (or an empty order) loads nothing and leaves a log line.
    void ChangeLevel();

    // The scene names in build order; a scene setting.
    void SetSceneBuildOrder(std::vector<std::string> sceneNames) { _sceneBuildOrder = std::move(sceneNames); }

    platform::SpriteRenderer* spriteRenderer = nullptr; // found on the object before the first frame
    float AlphaValue = 1.0f;
    FADETYPE FadeType = FADETYPE::IN;

protected:
    void Start() override;
    void Update() override;

private:
    void RespawnPlayer();

    std::vector<std::string> _sceneBuildOrder;
};

} // namespace game
