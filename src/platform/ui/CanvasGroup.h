#pragma once

#include "platform/core/Component.h"

namespace platform
{

class GameObject;

// Fades and locks a whole UI subtree at once: its alpha multiplies the alpha of every graphic
// below; when not interactable, no control below takes input; when it does not block raycasts,
// the graphics below are not hit by pointers (those behind them are).
class CanvasGroup final : public Component
{
public:
    float Alpha() const { return _alpha; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    // A group that ignores its parent groups starts the chain afresh.
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

    // The combined values of the enabled groups on the object and above it.
    static float GroupAlpha(const GameObject& object);
    static bool GroupsAllowInteraction(const GameObject& object);
    static bool GroupsAllowRaycasts(const GameObject& object);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace platform
