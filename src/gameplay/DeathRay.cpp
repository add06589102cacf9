#include "gameplay/DeathRay.h"

#include "gameplay/ActiveScreen.h"
#include "gameplay/Parking.h"
#include "gameplay/PoolController.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"

namespace game
{
namespace
{
bool IsBoundaryZone(const platform::Collider2D& zone)
{
    return zone.CompareTag("DisableLeft") || zone.CompareTag("DisableRight") ||
           zone.CompareTag("DisableUp") || zone.CompareTag("DisableDown");
}
} // namespace

void DeathRay::Awake()
{
    _starting = true;
}

void DeathRay::Setup(DirectionType directionType, platform::Vector3 position, float movementSpeed)
{
    _starting = true;
    Transform().SetPosition(position);
    _directionType = directionType;
    _movementSpeed = movementSpeed;
}

platform::Vector3 DeathRay::Travel(DirectionType directionType, float speed, float deltaSeconds)
{
    const float step = speed * deltaSeconds;
    switch (directionType)
    {
    case DirectionType::Up:
        return {0.0f, step, 0.0f};
    case DirectionType::Down:
        return {0.0f, -step, 0.0f};
    case DirectionType::Left:
        return {step, 0.0f, 0.0f};
    case DirectionType::Right:
        return {-step, 0.0f, 0.0f};
    }
    return {};
}

void DeathRay::Update()
{
    if (ActiveScreenIs(UIController::UIType::MainMenu))
    {
        Destroy();
        return;
    }
    if (ActiveScreenIs(UIController::UIType::Game))
        Transform().Translate(Travel(_directionType, _movementSpeed, platform::Time::DeltaTime()));
}

void DeathRay::OnTriggerExit2D(platform::Collider2D& other)
{
    // Only the boundary zones count: a monster or an item that the ray passes over while it is
    // still inside its own zone must not make it mistake that zone for the far one.
    if (!IsBoundaryZone(other))
        return;
    if (_starting)
    {
        _starting = false;
        return;
    }
    Destroy();
}

void DeathRay::Destroy()
{
    // A character and the far zone can both end the ray in one physics step; the second call
    // must not hand back an object the pool may already have given out again.
    if (!Object().ActiveInHierarchy())
        return;
    Transform().SetPosition(ParkingPosition);
    if (PoolController* pools = PoolController::Instance())
        pools->ReturnPooledObject(PoolType::DeathRay, &Object());
    else
        Object().SetActive(false);
}

} // namespace game
