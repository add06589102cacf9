#include "gameplay/CollectableBounce.h"

#include "gameplay/PropNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"

namespace game
{

void CollectableBounce::Start()
{
    StartingScale = Transform().LocalScale().x;
}

void CollectableBounce::Update()
{
    const float step = ScaleRatePerSecond * platform::Time::DeltaTime();
    ScaleXY += ScaleDirection == SCALEDIRECTION::UP ? step : -step;
    if (ScaleXY > MaxScale)
    {
        ScaleXY = MaxScale;
        ScaleDirection = SCALEDIRECTION::DOWN;
    }
    else if (ScaleXY < MinScale)
    {
        ScaleXY = MinScale;
        ScaleDirection = SCALEDIRECTION::UP;
    }
    const platform::Vector3 scale = Transform().LocalScale();
    Transform().SetLocalScale({StartingScale * ScaleXY, StartingScale * ScaleXY, scale.z});
}

void CollectableBounce::OnTriggerEnter2D(platform::Collider2D& other)
{
    if (other.Object().Name() == PlayerCharacterName)
        platform::GameObject::Destroy(&Object());
}

} // namespace game
