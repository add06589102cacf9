#include "platform/tween/TweenOwner.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform
{

TweenOwner::TweenOwner(Component& component) : _component(&component), _object(&component.Object())
{
}

TweenOwner::TweenOwner(GameObject& object) : _object(&object)
{
}

bool TweenOwner::Destroyed() const
{
    return (_component != nullptr && _component->Destroyed()) || (_object != nullptr && _object->Destroyed());
}

} // namespace platform
