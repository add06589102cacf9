#include "platform/physics/Physics2D.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>

namespace platform
{
namespace
{
// How a collider's body takes part: fixed in place unless its transform moves it, carried by
// its transform every step, or moved by the simulation.
enum BodyKind
{
    KindStatic = 0,
    KindCarried = 1,
    KindSimulated = 2,
};

// Box2D needs a shape with some area; smaller sizes are raised to this (world units).
constexpr float MinimumExtent = 0.001f;
constexpr float PoseTolerance = 1e-6f;
constexpr int VelocityIterations = 8;
constexpr int PositionIterations = 3;

int KindOf(const Collider2D& collider)
{
    const Rigidbody2D* body = collider.AttachedRigidbody();
    if (!body || body->Type() == Rigidbody2D::BodyType::Static)
        return KindStatic;
    return body->Type() == Rigidbody2D::BodyType::Kinematic ? KindCarried : KindSimulated;
}

ColliderShape Clamped(ColliderShape shape)
{
    shape.radius = std::max(shape.radius, MinimumExtent);
    shape.halfExtents.x = std::max(shape.halfExtents.x, MinimumExtent);
    shape.halfExtents.y = std::max(shape.halfExtents.y, MinimumExtent);
    return shape;
}

Collider2D* ColliderOf(b2Fixture* fixture)
{
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

Collider2D* AsCollider(const Ref<Component>& ref)
{
    return static_cast<Collider2D*>(ref.Get());
}

// Alive, and not waiting for its object's destruction at the end of the frame.
bool Present(const Collider2D* collider)
{
    return collider && !collider->Destroyed() && !collider->Object().Destroyed();
}

Vector2 ToVector(const b2Vec2& v)
{
    return {v.x, v.y};
}

class QueryCollector : public b2QueryCallback
{
public:
    bool ReportFixture(b2Fixture* fixture) override
    {
        fixtures.push_back(fixture);
        return true;
    }
    std::vector<b2Fixture*> fixtures;
};
} // namespace

Physics2D::Physics2D() : _world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f)))
{
    // A sleeping body stops updating its contacts, so a zone moved away would never report an
    // exit; the game's bodies are few and always moving, so none sleeps.
    _world->SetAllowSleeping(false);
}

Physics2D::~Physics2D()
{
    for (Collider2D* collider : _colliders)
    {
        collider->_body = nullptr;
        collider->_fixture = nullptr;
    }
}

Vector2 Physics2D::Gravity() const
{
    return ToVector(_world->GetGravity());
}
void Physics2D::SetGravity(Vector2 gravity)
{
    _world->SetGravity(b2Vec2(gravity.x, gravity.y));
}

void Physics2D::Add(Collider2D& collider)
{
    if (std::find(_colliders.begin(), _colliders.end(), &collider) != _colliders.end())
        return;
    collider._id = _nextId++;
    _colliders.push_back(&collider);
    Sync(collider);
}

void Physics2D::Remove(Collider2D& collider)
{
    const auto it = std::find(_colliders.begin(), _colliders.end(), &collider);
    if (it == _colliders.end())
        return;
    _colliders.erase(it);
    DestroyBody(collider);

    struct Exit
    {
        Ref<Component> other;
        bool toSelf;
        bool toOther;
    };
    std::vector<Exit> exits;
    for (auto pair = _contacts.begin(); pair != _contacts.end();)
    {
        const bool selfIsA = pair->first.first == collider._id;
        if (!selfIsA && pair->first.second != collider._id)
        {
            ++pair;
            continue;
        }
        const Contact& contact = pair->second;
        if (contact.trigger)
            exits.push_back({selfIsA ? contact.b : contact.a,
                             selfIsA ? contact.announcedA : contact.announcedB,
                             selfIsA ? contact.announcedB : contact.announcedA});
        pair = _contacts.erase(pair);
    }
    const Ref<Component> self = collider.SelfRef();
    for (const Exit& exit : exits)
    {
        if (exit.toSelf && self && AsCollider(exit.other) && !exit.other->Destroyed())
            SendTrigger(TriggerCall::Exit, collider, *AsCollider(exit.other));
        if (exit.toOther && self && AsCollider(exit.other) && !exit.other->Destroyed())
            SendTrigger(TriggerCall::Exit, *AsCollider(exit.other), collider);
    }
}

void Physics2D::DestroyBody(Collider2D& collider)
{
    if (collider._body)
        _world->DestroyBody(collider._body);
    collider._body = nullptr;
    collider._fixture = nullptr;
    collider._builtBodyType = -1;
}

void Physics2D::Rebuild(Collider2D& collider, int bodyType)
{
    DestroyBody(collider);
    b2BodyDef bodyDef;
    bodyDef.type = bodyType == KindStatic ? b2_staticBody : b2_dynamicBody;
    bodyDef.gravityScale = 0.0f;
    bodyDef.fixedRotation = bodyType == KindCarried;
    const Vector3 position = collider.Transform().Position();
    bodyDef.position.Set(position.x, position.y);
    bodyDef.angle = collider.Transform().EulerAngles().z * Mathf::Deg2Rad;
    collider._body = _world->CreateBody(&bodyDef);

    const ColliderShape shape = Clamped(collider.Shape());
    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef fixtureDef;
    if (shape.circle)
    {
        circle.m_p.Set(shape.center.x, shape.center.y);
        circle.m_radius = shape.radius;
        fixtureDef.shape = &circle;
    }
    else
    {
        box.SetAsBox(shape.halfExtents.x, shape.halfExtents.y, b2Vec2(shape.center.x, shape.center.y), 0.0f);
        fixtureDef.shape = &box;
    }
    fixtureDef.density = 1.0f;
    fixtureDef.isSensor = collider.IsTrigger();
    fixtureDef.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    collider._fixture = collider._body->CreateFixture(&fixtureDef);
    collider._builtShape = Clamped(collider.Shape());
    collider._builtTrigger = collider.IsTrigger();
    collider._builtBodyType = bodyType;
}

void Physics2D::Sync(Collider2D& collider)
{
    const int kind = KindOf(collider);
    if (!collider._body || kind != collider._builtBodyType ||
        collider._builtTrigger != collider.IsTrigger() ||
        !(Clamped(collider.Shape()) == collider._builtShape))
        Rebuild(collider, kind);

    b2Body& body = *collider._body;
    const Vector3 position = collider.Transform().Position();
    const float angle = collider.Transform().EulerAngles().z * Mathf::Deg2Rad;
    const b2Vec2 current = body.GetPosition();
    if (std::fabs(current.x - position.x) > PoseTolerance ||
        std::fabs(current.y - position.y) > PoseTolerance ||
        std::fabs(body.GetAngle() - angle) > PoseTolerance)
        body.SetTransform(b2Vec2(position.x, position.y), angle);

    if (kind == KindCarried)
    {
        body.SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        body.SetAngularVelocity(0.0f);
        body.SetGravityScale(0.0f);
    }
    else if (kind == KindSimulated)
    {
        Rigidbody2D& rigidbody = *collider.AttachedRigidbody();
        body.SetGravityScale(rigidbody.GravityScale());
        if (rigidbody._velocitySet)
        {
            body.SetLinearVelocity(b2Vec2(rigidbody._velocity.x, rigidbody._velocity.y));
            rigidbody._velocitySet = false;
        }
    }
}

void Physics2D::SyncBodies()
{
    for (Collider2D* collider : _colliders)
        Sync(*collider);
}

void Physics2D::WriteBack()
{
    for (Collider2D* collider : _colliders)
    {
        if (collider->_builtBodyType != KindSimulated)
            continue;
        Rigidbody2D* rigidbody = collider->AttachedRigidbody();
        if (!rigidbody || &rigidbody->Object() != &collider->Object())
            continue; // a body further up the hierarchy moves its own object, not this child
        const b2Body& body = *collider->_body;
        platform::Transform& transform = collider->Transform();
        const Vector3 position = transform.Position();
        transform.SetPosition({body.GetPosition().x, body.GetPosition().y, position.z});
        const Vector3 euler = transform.EulerAngles();
        transform.SetEulerAngles({euler.x, euler.y, body.GetAngle() * Mathf::Rad2Deg});
        rigidbody->_velocity = ToVector(body.GetLinearVelocity());
    }
}

std::vector<Physics2D::Event> Physics2D::CollectEvents()
{
    std::map<PairKey, Contact> touching;
    std::map<PairKey, Event> solidEnters;
    for (b2Contact* c = _world->GetContactList(); c; c = c->GetNext())
    {
        if (!c->IsTouching())
            continue;
        Collider2D* a = ColliderOf(c->GetFixtureA());
        Collider2D* b = ColliderOf(c->GetFixtureB());
        bool flipped = false;
        if (b->_id < a->_id)
        {
            std::swap(a, b);
            flipped = true;
        }
        const PairKey key{a->_id, b->_id};
        const bool trigger = a->IsTrigger() || b->IsTrigger();
        touching[key] = {a->SelfRef(), b->SelfRef(), trigger};

        const auto before = _contacts.find(key);
        if (trigger || (before != _contacts.end() && !before->second.trigger))
            continue;
        Event event{EventType::CollisionEnter, key, a->SelfRef(), b->SelfRef()};
        b2WorldManifold manifold;
        c->GetWorldManifold(&manifold);
        event.normal = ToVector(manifold.normal) * (flipped ? -1.0f : 1.0f);
        for (int i = 0; i < c->GetManifold()->pointCount; ++i)
            event.points.push_back(ToVector(manifold.points[i]));
        event.velocityA = ToVector(a->_body->GetLinearVelocity());
        event.velocityB = ToVector(b->_body->GetLinearVelocity());
        solidEnters[key] = std::move(event);
    }

    std::vector<Event> events;
    for (const auto& [key, contact] : _contacts)
    {
        const auto now = touching.find(key);
        if (contact.trigger && (now == touching.end() || !now->second.trigger))
        {
            Event exit(EventType::TriggerExit, key, contact.a, contact.b);
            exit.announcedA = contact.announcedA;
            exit.announcedB = contact.announcedB;
            events.push_back(std::move(exit));
        }
    }
    for (auto& [key, contact] : touching)
    {
        const auto before = _contacts.find(key);
        const bool wasSame = before != _contacts.end() && before->second.trigger == contact.trigger;
        if (wasSame)
        {
            contact.announcedA = before->second.announcedA;
            contact.announcedB = before->second.announcedB;
        }
        if (contact.trigger)
            events.emplace_back(EventType::TriggerTouch, key, contact.a, contact.b);
        else if (!wasSame)
            events.push_back(std::move(solidEnters.at(key)));
    }
    _contacts = std::move(touching);
    return events;
}

void Physics2D::Deliver(const std::vector<Event>& events)
{
    for (const Event& event : events)
    {
        if (event.type == EventType::TriggerExit)
        {
            if (event.announcedA && AsCollider(event.a) && AsCollider(event.b) && !event.b->Destroyed())
                SendTrigger(TriggerCall::Exit, *AsCollider(event.a), *AsCollider(event.b));
            if (event.announcedB && AsCollider(event.a) && AsCollider(event.b) && !event.a->Destroyed())
                SendTrigger(TriggerCall::Exit, *AsCollider(event.b), *AsCollider(event.a));
        }
        else if (event.type == EventType::TriggerTouch)
            DeliverTouch(event);
        else
        {
            auto live = [&] {
                return _contacts.count(event.key) && Present(AsCollider(event.a)) &&
                       Present(AsCollider(event.b));
            };
            if (live())
                SendCollision(*AsCollider(event.a), *AsCollider(event.b), event, true);
            if (live())
                SendCollision(*AsCollider(event.b), *AsCollider(event.a), event, false);
        }
    }
}

void Physics2D::DeliverTouch(const Event& event)
{
    for (int side = 0; side < 2; ++side)
    {
        // An earlier callback may have ended this contact (and sent its exits) or doomed an object.
        const auto contact = _contacts.find(event.key);
        Collider2D* a = AsCollider(event.a);
        Collider2D* b = AsCollider(event.b);
        if (contact == _contacts.end() || !Present(a) || !Present(b))
            return;
        bool& announced = side == 0 ? contact->second.announcedA : contact->second.announcedB;
        Collider2D& to = side == 0 ? *a : *b;
        Collider2D& other = side == 0 ? *b : *a;
        if (!to.Object().ActiveInHierarchy())
            continue;
        const TriggerCall call = announced ? TriggerCall::Stay : TriggerCall::Enter;
        announced = true;
        SendTrigger(call, to, other);
    }
}

namespace
{
// Callbacks reach every component of an active object, enabled or not: a disabled behaviour
// still hears about its contacts. An object that is being deactivated hears nothing more.
template <class Call> void ForEachComponent(Collider2D& to, const Ref<Component>& other, Call&& call)
{
    GameObject& object = to.Object();
    if (!object.ActiveInHierarchy())
        return;
    std::vector<Ref<Component>> targets;
    for (const auto& component : object.Components())
        targets.push_back(component->SelfRef());
    for (const Ref<Component>& target : targets)
    {
        Component* component = target.Get();
        if (!other || !component || component->Destroyed())
            continue;
        call(*component);
    }
}
} // namespace

void Physics2D::SendTrigger(TriggerCall call, Collider2D& to, Collider2D& other)
{
    const Ref<Component> otherRef = other.SelfRef();
    ForEachComponent(to, otherRef,
                     [&](Component& component)
                     {
                         switch (call)
                         {
                         case TriggerCall::Enter:
                             ComponentCallbacks::OnTriggerEnter2D(component, other);
                             break;
                         case TriggerCall::Stay:
                             ComponentCallbacks::OnTriggerStay2D(component, other);
                             break;
                         case TriggerCall::Exit:
                             ComponentCallbacks::OnTriggerExit2D(component, other);
                             break;
                         }
                     });
}

void Physics2D::SendCollision(Collider2D& to, Collider2D& other, const Event& event, bool fromA)
{
    Collision2D collision;
    collision.collider = &other;
    collision.otherCollider = &to;
    collision.gameObject = &other.Object();
    collision.rigidbody = other.AttachedRigidbody();
    collision.normal = fromA ? event.normal : -event.normal;
    collision.relativeVelocity =
        fromA ? event.velocityB - event.velocityA : event.velocityA - event.velocityB;
    collision.contactPoints = event.points;
    const Ref<Component> otherRef = other.SelfRef();
    ForEachComponent(to, otherRef,
                     [&](Component& component)
                     { ComponentCallbacks::OnCollisionEnter2D(component, collision); });
}

void Physics2D::FixedStep(float stepSeconds)
{
    SyncBodies();
    _world->Step(stepSeconds, VelocityIterations, PositionIterations);
    WriteBack();
    Deliver(CollectEvents());
}

Collider2D* Physics2D::OverlapPoint(Vector2 point)
{
    SyncBodies();
    QueryCollector query;
    b2AABB box;
    box.lowerBound.Set(point.x - MinimumExtent, point.y - MinimumExtent);
    box.upperBound.Set(point.x + MinimumExtent, point.y + MinimumExtent);
    _world->QueryAABB(&query, box);
    for (b2Fixture* fixture : query.fixtures)
    {
        if (fixture->TestPoint(b2Vec2(point.x, point.y)))
            return ColliderOf(fixture);
    }
    return nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius)
{
    SyncBodies();
    std::vector<Collider2D*> found;
    b2CircleShape circle;
    circle.m_radius = std::max(radius, MinimumExtent);
    const b2Transform at(b2Vec2(center.x, center.y), b2Rot(0.0f));
    QueryCollector query;
    b2AABB box;
    box.lowerBound.Set(center.x - circle.m_radius, center.y - circle.m_radius);
    box.upperBound.Set(center.x + circle.m_radius, center.y + circle.m_radius);
    _world->QueryAABB(&query, box);
    for (b2Fixture* fixture : query.fixtures)
    {
        if (b2TestOverlap(&circle, 0, fixture->GetShape(), 0, at, fixture->GetBody()->GetTransform()))
            found.push_back(ColliderOf(fixture));
    }
    return found;
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius)
{
    const std::vector<Collider2D*> found = OverlapCircleAll(center, radius);
    return found.empty() ? nullptr : found.front();
}

} // namespace platform
