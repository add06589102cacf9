#include "platform/physics/Physics2D.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace
{
constexpr float Frame = 0.02f;

// Writes every contact callback its object receives as "Enter B", "Stay B", "Exit B", "Hit B".
class Journal : public Component
{
public:
    std::vector<std::string> lines;
    std::function<void(Collider2D& other)> onEnter;

    int Count(const std::string& line) const
    {
        int n = 0;
        for (const std::string& l : lines)
            n += l == line ? 1 : 0;
        return n;
    }

protected:
    void OnTriggerEnter2D(Collider2D& other) override
    {
        lines.push_back("Enter " + other.Object().Name());
        if (onEnter)
            onEnter(other);
    }
    void OnTriggerStay2D(Collider2D& other) override { lines.push_back("Stay " + other.Object().Name()); }
    void OnTriggerExit2D(Collider2D& other) override { lines.push_back("Exit " + other.Object().Name()); }
    void OnCollisionEnter2D(const Collision2D& collision) override
    {
        lines.push_back("Hit " + collision.gameObject->Name());
    }
};

enum class Body
{
    None,      // a fixed zone
    Kinematic, // moved by its transform
    Dynamic,
};

struct Thing
{
    GameObject* object;
    Collider2D* collider;
    Journal* journal;
};

Thing Make(Engine& engine, const std::string& name, Vector2 at, Body body, bool trigger = true,
           bool circle = false)
{
    GameObject& object = engine.CreateObject(name);
    object.Transform().SetPosition(at);
    Journal& journal = object.AddComponent<Journal>();
    Collider2D* collider = nullptr;
    if (circle)
        collider = &object.AddComponent<CircleCollider2D>();
    else
        collider = &object.AddComponent<BoxCollider2D>();
    collider->SetIsTrigger(trigger);
    if (body != Body::None)
    {
        auto& rigidbody = object.AddComponent<Rigidbody2D>();
        rigidbody.SetType(body == Body::Kinematic ? Rigidbody2D::BodyType::Kinematic
                                                  : Rigidbody2D::BodyType::Dynamic);
        rigidbody.SetGravityScale(0.0f);
    }
    return {&object, collider, &journal};
}

using Lines = std::vector<std::string>;
} // namespace

TEST(Physics2D, EnterOnceThenStayEveryStepThenExit)
{
    Engine engine;
    Thing player = Make(engine, "Player", {0.0f, 0.0f}, Body::Kinematic, true, true);
    Thing zone = Make(engine, "Zone", {5.0f, 0.0f}, Body::None);
    engine.Step(Frame);
    EXPECT_TRUE(player.journal->lines.empty());

    player.object->Transform().SetPosition({4.6f, 0.0f, 0.0f});
    engine.Step(Frame);
    EXPECT_EQ(player.journal->lines, (Lines{"Enter Zone"}));
    EXPECT_EQ(zone.journal->lines, (Lines{"Enter Player"}));

    // Frames of two steps give two stays each.
    engine.Step(Frame);
    engine.Step(2.0f * Frame);
    EXPECT_EQ(player.journal->Count("Stay Zone"), 3);
    EXPECT_EQ(zone.journal->Count("Stay Player"), 3);

    player.object->Transform().SetPosition({0.0f, 0.0f, 0.0f});
    engine.Step(Frame);
    engine.Step(Frame);
    EXPECT_EQ(player.journal->lines,
              (Lines{"Enter Zone", "Stay Zone", "Stay Zone", "Stay Zone", "Exit Zone"}));
    EXPECT_EQ(zone.journal->lines.back(), "Exit Player");
    EXPECT_EQ(engine.System<Physics2D>().ContactCount(), 0);
}

TEST(Physics2D, NoStepsWhileTimeStandsStill)
{
    Engine engine;
    Thing player = Make(engine, "Player", {0.0f, 0.0f}, Body::Kinematic);
    Make(engine, "Zone", {0.5f, 0.0f}, Body::None);
    engine.Step(Frame);
    ASSERT_EQ(player.journal->lines, (Lines{"Enter Zone"}));

    Time::SetTimeScale(0.0f);
    player.object->Transform().SetPosition({1000.0f, 1000.0f, 0.0f});
    for (int i = 0; i < 5; ++i)
        engine.Step(Frame);
    EXPECT_EQ(player.journal->lines, (Lines{"Enter Zone"}));

    Time::SetTimeScale(1.0f);
    engine.Step(Frame);
    EXPECT_EQ(player.journal->lines, (Lines{"Enter Zone", "Exit Zone"}));
}

TEST(Physics2D, EndingAColliderEndsItsContactsWithOneExit)
{
    struct Case
    {
        const char* name;
        std::function<void(Thing& trap)> end;
        Lines trapHears; // what the ended side's own journal gets after the enter
    };
    const Case cases[] = {
        {"collider disabled", [](Thing& t) { t.collider->SetEnabled(false); }, {"Exit Player"}},
        {"object deactivated", [](Thing& t) { t.object->SetActive(false); }, {}},
        {"object destroyed", [](Thing& t) { GameObject::Destroy(t.object); }, {}},
        {"moved far away",
         [](Thing& t) {
             t.object->Transform().SetPosition({1000.0f, 1000.0f, 0.0f});
         },
         {"Exit Player"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Engine engine;
        Thing player = Make(engine, "Player", {0.0f, 0.0f}, Body::Kinematic, true, true);
        Thing trap = Make(engine, "Trap", {0.3f, 0.0f}, Body::Kinematic);
        engine.Step(Frame);
        ASSERT_EQ(player.journal->lines, (Lines{"Enter Trap"}));

        const Ref<Component> trapJournal = trap.journal->SelfRef();
        c.end(trap);
        engine.Step(Frame);
        engine.Step(Frame);
        EXPECT_EQ(player.journal->lines, (Lines{"Enter Trap", "Exit Trap"}));
        if (trapJournal)
        {
            Lines expected{"Enter Player"};
            expected.insert(expected.end(), c.trapHears.begin(), c.trapHears.end());
            EXPECT_EQ(trap.journal->lines, expected);
        }
        EXPECT_EQ(engine.System<Physics2D>().ContactCount(), 0);
    }
}

TEST(Physics2D, ReenabledColliderEntersAgain)
{
    Engine engine;
    Thing player = Make(engine, "Player", {0.0f, 0.0f}, Body::Kinematic);
    Thing item = Make(engine, "Item", {0.2f, 0.2f}, Body::None);
    engine.Step(Frame);
    item.collider->SetEnabled(false);
    engine.Step(Frame);
    item.collider->SetEnabled(true);
    engine.Step(Frame);
    EXPECT_EQ(player.journal->lines, (Lines{"Enter Item", "Exit Item", "Enter Item"}));
}

TEST(Physics2D, EveryPairThatMustMeetMeets)
{
    struct Case
    {
        const char* name;
        Body first;
        Body second;
        bool firstTrigger;
        bool secondTrigger;
        const char* heard; // by the first
    };
    const Case cases[] = {
        {"moving trigger, moving trigger", Body::Kinematic, Body::Kinematic, true, true, "Enter B"},
        {"moving trigger, fixed zone", Body::Kinematic, Body::None, true, true, "Enter B"},
        {"moving solid, fixed zone", Body::Kinematic, Body::None, false, true, "Enter B"},
        {"moving solid, moving solid", Body::Kinematic, Body::Kinematic, false, false, "Hit B"},
        {"dynamic solid, fixed solid", Body::Dynamic, Body::None, false, false, "Hit B"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Engine engine;
        // Both start apart and move into each other by their transforms over several frames.
        Thing a = Make(engine, "A", {-3.0f, 0.0f}, c.first, c.firstTrigger);
        Thing b = Make(engine, "B", {3.0f, 0.0f}, c.second, c.secondTrigger, true);
        engine.Step(Frame);
        ASSERT_TRUE(a.journal->lines.empty());
        const float speed = c.second == Body::None ? 0.6f : 0.3f; // a fixed zone is met by one mover alone
        for (int i = 1; i <= 10; ++i)
        {
            a.object->Transform().SetPosition({-3.0f + speed * static_cast<float>(i), 0.0f, 0.0f});
            if (c.second != Body::None)
                b.object->Transform().SetPosition({3.0f - 0.3f * static_cast<float>(i), 0.0f, 0.0f});
            engine.Step(Frame);
        }
        ASSERT_FALSE(a.journal->lines.empty());
        EXPECT_EQ(a.journal->lines.front(), c.heard);
        EXPECT_EQ(b.journal->lines.front(),
                  std::string(c.heard).substr(0, std::string(c.heard).size() - 1) + "A");
    }
}

TEST(Physics2D, TwoFixedZonesNeverMeet)
{
    Engine engine;
    Thing a = Make(engine, "A", {0.0f, 0.0f}, Body::None);
    Make(engine, "B", {0.1f, 0.0f}, Body::None);
    engine.Step(Frame);
    EXPECT_TRUE(a.journal->lines.empty());
}

TEST(Physics2D, CallbackThatDeactivatesItsObjectMidDelivery)
{
    Engine engine;
    Thing player = Make(engine, "Player", {0.0f, 0.0f}, Body::Kinematic, true, true);
    Thing first = Make(engine, "First", {0.2f, 0.0f}, Body::None);
    Thing second = Make(engine, "Second", {-0.2f, 0.0f}, Body::None);
    GameObject* self = player.object;
    player.journal->onEnter = [self](Collider2D&) { self->SetActive(false); };
    engine.Step(Frame);
    engine.Step(Frame);

    // The player heard one enter and went; neither zone hears of a contact it was never told of.
    EXPECT_EQ(player.journal->lines.size(), 1u);
    EXPECT_TRUE(first.journal->lines.empty());
    EXPECT_TRUE(second.journal->lines.empty());
    EXPECT_EQ(engine.System<Physics2D>().ContactCount(), 0);

    player.journal->onEnter = nullptr;
    player.object->SetActive(true);
    engine.Step(Frame);
    EXPECT_EQ(player.journal->Count("Enter First") + player.journal->Count("Enter Second"), 3);
}

TEST(Physics2D, CallbackThatDestroysTheOtherObjectIsSafe)
{
    Engine engine;
    Thing player = Make(engine, "Player", {0.0f, 0.0f}, Body::Kinematic);
    Thing coin = Make(engine, "Coin", {0.1f, 0.0f}, Body::None);
    player.journal->onEnter = [](Collider2D& other) { GameObject::Destroy(&other.Object()); };
    const Ref<GameObject> coinRef = coin.object->SelfRef();
    engine.Step(Frame);
    EXPECT_FALSE(coinRef);
    EXPECT_EQ(player.journal->lines, (Lines{"Enter Coin", "Exit Coin"}));
    engine.Step(Frame);
    EXPECT_EQ(player.journal->lines.size(), 2u);
}

TEST(Physics2D, CollidersFollowTheTransformsScaleAndOffset)
{
    Engine engine;
    Thing zone = Make(engine, "Zone", {0.0f, 0.0f}, Body::None);
    auto* box = static_cast<BoxCollider2D*>(zone.collider);
    box->SetSize({2.0f, 1.0f});
    box->SetOffset({1.0f, 0.0f});
    zone.object->Transform().SetLocalScale({2.0f, 3.0f, 1.0f});
    // World box: centre (2, 0), 4 wide and 3 high.
    const Rect bounds = box->Bounds();
    EXPECT_NEAR(bounds.x, 0.0f, 1e-5f);
    EXPECT_NEAR(bounds.width, 4.0f, 1e-5f);
    EXPECT_NEAR(bounds.height, 3.0f, 1e-5f);

    Physics2D& physics = engine.System<Physics2D>();
    struct Case
    {
        Vector2 point;
        bool inside;
    };
    for (const Case& c : {Case{{3.9f, 1.4f}, true}, Case{{4.1f, 0.0f}, false}, Case{{0.1f, -1.4f}, true},
                          Case{{-0.1f, 0.0f}, false}, Case{{2.0f, 1.6f}, false}})
    {
        SCOPED_TRACE(testing::Message() << "(" << c.point.x << ", " << c.point.y << ")");
        EXPECT_EQ(box->OverlapPoint(c.point), c.inside);
        EXPECT_EQ(physics.OverlapPoint(c.point) == box, c.inside);
    }

    Thing ball = Make(engine, "Ball", {5.0f, 0.0f}, Body::Kinematic, true, true); // radius 0.5
    engine.Step(Frame);
    EXPECT_TRUE(ball.journal->lines.empty());
    zone.object->Transform().SetLocalScale({2.5f, 3.0f, 1.0f}); // right edge to 5.0
    engine.Step(Frame);
    EXPECT_EQ(ball.journal->lines, (Lines{"Enter Zone"}));
    EXPECT_EQ(physics.OverlapCircle({6.0f, 0.0f}, 0.6f), ball.collider);
    EXPECT_EQ(physics.OverlapCircle({6.0f, 3.0f}, 0.6f), nullptr);
}

TEST(Physics2D, DynamicBodyFallsAndLandsOnAFixedFloor)
{
    Engine engine;
    Thing floor = Make(engine, "Floor", {0.0f, -0.5f}, Body::None, false);
    static_cast<BoxCollider2D*>(floor.collider)->SetSize({20.0f, 1.0f});
    Thing crate = Make(engine, "Crate", {0.0f, 3.0f}, Body::Dynamic, false);
    crate.object->GetComponent<Rigidbody2D>()->SetGravityScale(1.0f);
    for (int i = 0; i < 100; ++i)
        engine.Step(Frame);
    EXPECT_NEAR(crate.object->Transform().Position().y, 0.5f, 0.05f);
    EXPECT_EQ(crate.journal->lines, (Lines{"Hit Floor"}));
    EXPECT_EQ(floor.journal->lines, (Lines{"Hit Crate"}));
}

TEST(Physics2D, AColliderFindsItsBodyAgainAfterBodiesComeAndGoAndItMoves)
{
    Engine engine;
    GameObject& carrier = engine.CreateObject("Carrier");
    Rigidbody2D& carrierBody = carrier.AddComponent<Rigidbody2D>();
    carrierBody.SetGravityScale(0.0f);
    GameObject& other = engine.CreateObject("Other");
    GameObject& part = engine.CreateObject("Part", &carrier.Transform());
    const Collider2D& collider = part.AddComponent<BoxCollider2D>();
    Rigidbody2D* partBody = nullptr;
    Rigidbody2D* otherBody = nullptr;

    struct Step
    {
        const char* what;
        std::function<void()> change;
        std::function<Rigidbody2D*()> expected;
    };
    const Step steps[] = {
        {"the body above", [] {}, [&] { return &carrierBody; }},
        {"a body of its own added", [&] { partBody = &part.AddComponent<Rigidbody2D>(); },
         [&] { return partBody; }},
        {"its own body destroyed", [&] { engine.Destroy(partBody); }, [&] { return &carrierBody; }},
        {"moved under an object without one", [&] { part.Transform().SetParent(&other.Transform()); },
         [] { return nullptr; }},
        {"a body added above", [&] { otherBody = &other.AddComponent<Rigidbody2D>(); },
         [&] { return otherBody; }},
        {"the body above removed with its object",
         [&]
         {
             part.Transform().SetParent(&carrier.Transform());
             engine.Destroy(&other);
         },
         [&] { return &carrierBody; }},
        {"moved to the root", [&] { part.Transform().SetParent(nullptr); }, [] { return nullptr; }},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.change();
        engine.Step(Frame); // destroys happen at the end of the frame; the steps read the body
        EXPECT_EQ(collider.AttachedRigidbody(), step.expected());
    }
}
