#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class b2World;

namespace platform
{

class Collider2D;
class Component;

// The 2D physics world of the engine. Each fixed step it carries every collider's body to its
// transform, steps the simulation, then works out which pairs began, kept or ended touching and
// delivers OnTriggerEnter2D / OnTriggerStay2D / OnTriggerExit2D and OnCollisionEnter2D to the
// components of both objects. Delivery happens after the step and re-checks each collider, so
// callbacks may move, deactivate or destroy objects.
class Physics2D : public EngineSystem
{
public:
    Physics2D();
    ~Physics2D() override;

    void FixedStep(float stepSeconds) override;

    // The first enabled collider whose shape holds the point, or nullptr.
    Collider2D* OverlapPoint(Vector2 point);
    // Every enabled collider whose shape meets the circle.
    std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius);
    Collider2D* OverlapCircle(Vector2 center, float radius);

    Vector2 Gravity() const;
    void SetGravity(Vector2 gravity);

    // Colliders taking part and pairs touching now; for tests and diagnostics.
    int ColliderCount() const { return static_cast<int>(_colliders.size()); }
    int ContactCount() const { return static_cast<int>(_contacts.size()); }

    // Called by colliders as they are enabled and disabled.
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);

private:
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    struct Contact
    {
        Ref<Component> a;
        Ref<Component> b;
        bool trigger = false;
        // Which side has heard the enter: only those hear stays and the exit.
        bool announcedA = false;
        bool announcedB = false;
    };
    enum class EventType
    {
        TriggerExit,
        TriggerTouch, // an enter for a side that has not heard one yet, else a stay
        CollisionEnter,
    };
    struct Event
    {
        Event() = default;
        Event(EventType eventType, PairKey pair, Ref<Component> first, Ref<Component> second)
            : type(eventType), key(pair), a(std::move(first)), b(std::move(second))
        {
        }

        EventType type = EventType::TriggerTouch;
        PairKey key;
        Ref<Component> a;
        Ref<Component> b;
        bool announcedA = false; // exits
        bool announcedB = false;
        // Solid contacts: the normal from a towards b, the points and both bodies' velocities.
        Vector2 normal;
        std::vector<Vector2> points;
        Vector2 velocityA;
        Vector2 velocityB;
    };

    void SyncBodies();
    void Sync(Collider2D& collider);
    void Rebuild(Collider2D& collider, int bodyType);
    void DestroyBody(Collider2D& collider);
    void WriteBack();
    std::vector<Event> CollectEvents();
    void Deliver(const std::vector<Event>& events);
    enum class TriggerCall
    {
        Enter,
        Stay,
        Exit,
    };
    void DeliverTouch(const Event& event);
    void SendTrigger(TriggerCall call, Collider2D& to, Collider2D& other);
    void SendCollision(Collider2D& to, Collider2D& other, const Event& event, bool fromA);

    std::unique_ptr<b2World> _world;
    std::vector<Collider2D*> _colliders;
    std::map<PairKey, Contact> _contacts;
    std::uint64_t _nextId = 1;
};

} // namespace platform
