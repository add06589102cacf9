#pragma once

namespace platform
{

class Component;
class GameObject;

struct UnownedTag
{
    explicit constexpr UnownedTag() = default;
};
// The explicit choice of a tween that belongs to nothing: its values and callbacks must outlive
// it by other means.
inline constexpr UnownedTag Unowned{};

// What every tween and sequence is made for. It ends with its owner: once the owner is destroyed
// it is killed without completing, and none of its callbacks runs. A component owns through its
// object too, so destroying the object or KillAll on it reaches the component's tweens; a
// component destroyed alone takes only its own.
//
//     tweens.To(*this, &_alpha, 0.0f, 0.3f);            // the component running it
//     tweens.Fade(image->Object(), getColor, setColor, 0.0f, 0.3f);
//     tweens.To(Unowned, &counter, 10.0f, 1.0f);        // said out loud
class TweenOwner
{
public:
    TweenOwner(Component& component);  // NOLINT: implicit, so a component passes *this
    TweenOwner(GameObject& object);    // NOLINT: implicit, so an object passes itself
    TweenOwner(UnownedTag /*unowned*/) // NOLINT: implicit, so Unowned reads as an owner
    {
    }

    const Component* OwnerComponent() const { return _component; }
    const GameObject* OwnerObject() const { return _object; }
    bool IsUnowned() const { return _object == nullptr; }
    // The owner is gone or on its way: destroyed, or its object asked to be.
    bool Destroyed() const;

private:
    const Component* _component = nullptr;
    const GameObject* _object = nullptr;
};

} // namespace platform
