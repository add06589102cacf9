#include "gameplay/PoolController.h"

#include "gameplay/PooledTextAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using game::PoolData;
using game::PoolType;
using platform::GameObject;
using platform::Transform;

namespace
{
// Stands in for the pop-up text's animator: notes where its object was when it was stopped.
class FakeTextAnimation final : public platform::Component, public game::PooledTextAnimation
{
public:
    void StopAnimation() override
    {
        ++stops;
        parentWhenStopped = Transform().Parent();
        activeWhenStopped = Object().ActiveInHierarchy();
    }

    int stops = 0;
    platform::Transform* parentWhenStopped = nullptr;
    bool activeWhenStopped = false;
};

game::Prefabs::Prefab PrefabNamed(std::string name, bool withTextAnimation = false)
{
    return [name, withTextAnimation](Transform* parent) -> GameObject&
    {
        GameObject& object = platform::Engine::Current().CreateObject(name, parent);
        if (withTextAnimation)
            object.AddComponent<FakeTextAnimation>();
        return object;
    };
}

PoolData Pool(int amount, bool canGrow, game::Prefabs::Prefab prefab)
{
    PoolData pool;
    pool.ObjectTemplate = std::move(prefab);
    pool.Amount = amount;
    pool.CanGrow = canGrow;
    return pool;
}

class PoolController : public testing::Test
{
protected:
    PoolController() { platform::Log::SetConsoleEnabled(false); }
    ~PoolController() override { platform::Log::SetConsoleEnabled(true); }

    game::PoolController& MakeController(game::PoolController::PoolDictionary pools)
    {
        return engine.CreateObject("PoolController").AddComponent<game::PoolController>(std::move(pools));
    }

    Transform* Container(game::PoolController& controller, PoolType type)
    {
        const PoolData* pool = controller.Pool(type);
        return pool ? pool->ContainerTransform : nullptr;
    }

    platform::Engine engine;
    GameObject& field = engine.CreateObject("Field");
};
} // namespace

TEST_F(PoolController, MakesOneNamedContainerPerPoolInTableOrder)
{
    game::PoolController::PoolDictionary pools;
    pools.emplace_back(PoolType::DeathRay, Pool(2, true, PrefabNamed("Ray")));
    pools.emplace_back(PoolType::Text, Pool(1, true, PrefabNamed("PopUp")));
    pools.emplace_back(PoolType::FloatingTextHealth, Pool(0, true, PrefabNamed("Health")));
    game::PoolController& controller = MakeController(std::move(pools));

    const Transform& node = controller.Transform();
    ASSERT_EQ(node.ChildCount(), 3);
    EXPECT_EQ(node.Child(0)->Object().Name(), "DeathRay Container");
    EXPECT_EQ(node.Child(1)->Object().Name(), "Text Container");
    EXPECT_EQ(node.Child(2)->Object().Name(), "FloatingTextHealth Container");

    Transform* rays = Container(controller, PoolType::DeathRay);
    ASSERT_EQ(rays, node.Child(0));
    ASSERT_EQ(rays->ChildCount(), 2);
    for (int k = 0; k < 2; ++k)
    {
        const GameObject& copy = rays->Child(k)->Object();
        EXPECT_EQ(copy.Name(), "Pool DeathRay (" + std::to_string(k) + ")");
        EXPECT_FALSE(copy.ActiveSelf());
        EXPECT_EQ(controller.Pool(PoolType::DeathRay)->PooledObjectList[static_cast<size_t>(k)].Get(), &copy);
    }
    EXPECT_EQ(Container(controller, PoolType::FloatingTextHealth)->ChildCount(), 0);
    EXPECT_EQ(controller.Pool(PoolType::Row), nullptr);
}

TEST_F(PoolController, HandsOutCopiesInOrderThenGrowsOnlyWhenAllowed)
{
    for (const bool canGrow : {true, false})
    {
        SCOPED_TRACE(testing::Message() << "CanGrow " << canGrow);
        platform::Engine local;
        GameObject& elsewhere = local.CreateObject("Field");
        game::PoolController::PoolDictionary pools;
        pools.emplace_back(PoolType::Item, Pool(3, canGrow, PrefabNamed("ItemPrefab")));
        game::PoolController& controller =
            local.CreateObject("PoolController").AddComponent<game::PoolController>(std::move(pools));

        for (int k = 0; k < 3; ++k)
        {
            GameObject* taken = controller.GetPooledObject(PoolType::Item);
            ASSERT_NE(taken, nullptr);
            EXPECT_EQ(taken->Name(), "Pool Item (" + std::to_string(k) + ")");
            EXPECT_FALSE(taken->ActiveSelf()) << "handed out as it lies in the pool";
            taken->Transform().SetParent(&elsewhere.Transform());
        }

        GameObject* fourth = controller.GetPooledObject(PoolType::Item);
        const PoolData& pool = *controller.Pool(PoolType::Item);
        if (canGrow)
        {
            ASSERT_NE(fourth, nullptr);
            EXPECT_EQ(fourth->Name(), "ItemPrefab");
            EXPECT_EQ(fourth->Transform().Parent(), nullptr);
            EXPECT_FALSE(fourth->ActiveSelf());
            ASSERT_EQ(pool.PooledObjectList.size(), 4u);
            EXPECT_EQ(pool.PooledObjectList.back().Get(), fourth);
        }
        else
        {
            EXPECT_EQ(fourth, nullptr);
            EXPECT_EQ(pool.PooledObjectList.size(), 3u);
        }
    }
}

TEST_F(PoolController, AnObjectLeftUnderItsContainerIsHandedOutAgain)
{
    game::PoolController::PoolDictionary pools;
    pools.emplace_back(PoolType::Spike, Pool(2, true, PrefabNamed("Spike")));
    game::PoolController& controller = MakeController(std::move(pools));

    GameObject* first = controller.GetPooledObject(PoolType::Spike);
    GameObject* again = controller.GetPooledObject(PoolType::Spike);
    EXPECT_EQ(first, again);
    EXPECT_EQ(controller.Pool(PoolType::Spike)->PooledObjectList.size(), 2u);
}

TEST_F(PoolController, ReturningPutsTheObjectLastUnderItsContainerInactiveWhereItWas)
{
    game::PoolController::PoolDictionary pools;
    pools.emplace_back(PoolType::Monster, Pool(3, false, PrefabNamed("Monster")));
    game::PoolController& controller = MakeController(std::move(pools));
    Transform* container = Container(controller, PoolType::Monster);
    field.Transform().SetPosition({10.0f, -2.0f, 0.0f});

    GameObject* monster = controller.GetPooledObject(PoolType::Monster);
    monster->Transform().SetParent(&field.Transform());
    monster->SetActive(true);
    monster->Transform().SetPosition({1000.0f, 1000.0f, 0.0f});

    controller.ReturnPooledObject(PoolType::Monster, monster);
    EXPECT_EQ(monster->Transform().Parent(), container);
    EXPECT_EQ(monster->Transform().SiblingIndex(), 2);
    EXPECT_FALSE(monster->ActiveSelf());
    const platform::Vector3 position = monster->Transform().Position();
    EXPECT_FLOAT_EQ(position.x, 1000.0f);
    EXPECT_FLOAT_EQ(position.y, 1000.0f);

    // A free object handed back again is refused: it keeps its place at the head of the free list.
    GameObject* head = &container->Child(0)->Object();
    controller.ReturnPooledObject(PoolType::Monster, head);
    EXPECT_EQ(container->ChildCount(), 3);
    EXPECT_EQ(head->Transform().SiblingIndex(), 0);
    EXPECT_EQ(controller.GetPooledObject(PoolType::Monster), head);
}

namespace
{
// What a refused return must leave alone: every container's children in order, where the
// object is and whether it is on, and the generation of its loan.
struct PoolState
{
    std::vector<std::vector<std::string>> free;
    Transform* parent = nullptr;
    bool active = false;
    uint32_t generation = 0;
    bool operator==(const PoolState&) const = default;
};

PoolState StateOf(const game::PoolController& controller, const GameObject& object)
{
    PoolState state;
    for (const auto& [type, pool] : controller.Pools())
    {
        std::vector<std::string>& names = state.free.emplace_back();
        for (int i = 0; i < pool.ContainerTransform->ChildCount(); ++i)
            names.push_back(pool.ContainerTransform->Child(i)->Object().Name());
    }
    state.parent = object.Transform().Parent();
    state.active = object.ActiveSelf();
    state.generation = controller.HandleOf(&object).Generation;
    return state;
}
} // namespace

TEST_F(PoolController, AMisusedReturnIsRefusedWithALogLineAndChangesNothing)
{
    game::PoolController::PoolDictionary pools;
    pools.emplace_back(PoolType::Item, Pool(3, false, PrefabNamed("Item")));
    pools.emplace_back(PoolType::Spike, Pool(2, false, PrefabNamed("Spike")));
    pools.emplace_back(PoolType::Coin, Pool(1, false, PrefabNamed("Coin")));
    game::PoolController& controller = MakeController(std::move(pools));
    auto take = [&](PoolType type)
    {
        GameObject* object = controller.GetPooledObject(type);
        object->Transform().SetParent(&field.Transform());
        object->SetActive(true);
        return object;
    };
    GameObject& stranger = engine.CreateObject("Stranger", &field.Transform());
    game::PooledHandle oldCoin;

    struct Case
    {
        const char* what;
        std::function<GameObject*()> setup; // the object the refused return is about
        std::function<void(GameObject&)> misuse;
        std::vector<std::string> inMessage;
    };
    const Case cases[] = {
        {"to the wrong pool",
         [&] { return take(PoolType::Item); },
         [&](GameObject& item) { controller.ReturnPooledObject(PoolType::Spike, &item); },
         {"Pool: ", "to Spike", "\"Pool Item (0)\"", "pool Item"}},
        {"twice",
         [&]
         {
             GameObject* spike = take(PoolType::Spike);
             controller.ReturnPooledObject(PoolType::Spike, spike);
             return spike;
         },
         [&](GameObject& spike) { controller.ReturnPooledObject(PoolType::Spike, &spike); },
         {"Pool: ", "\"Pool Spike (0)\"", "already free in Spike", "generation 2"}},
        {"an object no pool made",
         [&] { return &stranger; },
         [&](GameObject& object) { controller.ReturnPooledObject(PoolType::Item, &object); },
         {"Pool: ", "to Item", "\"Stranger\"", "no pool made"}},
        {"through a handle kept past its return, the object handed out again",
         [&]
         {
             GameObject* coin = take(PoolType::Coin);
             oldCoin = controller.HandleOf(coin);
             EXPECT_TRUE(controller.IsCurrent(oldCoin));
             controller.ReturnPooledObject(PoolType::Coin, oldCoin);
             EXPECT_FALSE(controller.IsCurrent(oldCoin));
             EXPECT_EQ(take(PoolType::Coin), coin) << "the pool's only coin, now someone else's";
             return coin;
         },
         [&](GameObject&) { controller.ReturnPooledObject(PoolType::Coin, oldCoin); },
         {"Pool: ", "to Coin", "stale handle", "\"Pool Coin (0)\"", "generation 1", "now 2"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GameObject* subject = c.setup();
        ASSERT_NE(subject, nullptr);
        const PoolState before = StateOf(controller, *subject);
        std::vector<std::string> warnings;
        const int listener = platform::Log::Subscribe(
            [&](const std::string& message, const std::string&, platform::Log::Type type)
            {
                if (type == platform::Log::Type::Warning)
                    warnings.push_back(message);
            });
        c.misuse(*subject);
        platform::Log::Unsubscribe(listener);

        EXPECT_TRUE(StateOf(controller, *subject) == before);
        ASSERT_EQ(warnings.size(), 1u);
        for (const std::string& part : c.inMessage)
            EXPECT_NE(warnings[0].find(part), std::string::npos) << warnings[0] << " lacks " << part;
    }
}

TEST_F(PoolController, AGrownCopyJoinsThePoolWhenReturned)
{
    game::PoolController::PoolDictionary pools;
    pools.emplace_back(PoolType::Row, Pool(0, true, PrefabNamed("Row")));
    game::PoolController& controller = MakeController(std::move(pools));

    GameObject* grown = controller.GetPooledObject(PoolType::Row);
    ASSERT_NE(grown, nullptr);
    grown->Transform().SetParent(&field.Transform());
    controller.ReturnPooledObject(PoolType::Row, grown);

    EXPECT_EQ(grown->Transform().Parent(), Container(controller, PoolType::Row));
    EXPECT_EQ(controller.GetPooledObject(PoolType::Row), grown);
    EXPECT_EQ(controller.Pool(PoolType::Row)->PooledObjectList.size(), 1u);
}

TEST_F(PoolController, ReturnAllTakesBackShownObjectsAndLeavesInactiveOnesElsewhere)
{
    game::PoolController::PoolDictionary pools;
    pools.emplace_back(PoolType::Item, Pool(4, false, PrefabNamed("Item")));
    pools.emplace_back(PoolType::Spike, Pool(1, false, PrefabNamed("Spike")));
    game::PoolController& controller = MakeController(std::move(pools));
    GameObject& hiddenParent = engine.CreateObject("HiddenRow");
    hiddenParent.SetActive(false);

    auto take = [&](PoolType type, Transform& parent, bool active)
    {
        GameObject* object = controller.GetPooledObject(type);
        object->Transform().SetParent(&parent);
        object->SetActive(active);
        return object;
    };
    GameObject* shown = take(PoolType::Item, field.Transform(), true);
    GameObject* switchedOff = take(PoolType::Item, field.Transform(), false);
    GameObject* underHidden = take(PoolType::Item, hiddenParent.Transform(), true);
    GameObject* spike = take(PoolType::Spike, field.Transform(), true);

    controller.ReturnAllPooledObjects();

    struct Expectation
    {
        const char* what;
        GameObject* object;
        Transform* parent;
    };
    const Expectation cases[] = {
        {"shown item", shown, Container(controller, PoolType::Item)},
        {"shown spike", spike, Container(controller, PoolType::Spike)},
        {"item switched off on the field", switchedOff, &field.Transform()},
        {"item under an inactive row", underHidden, &hiddenParent.Transform()},
    };
    for (const Expectation& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.object->Transform().Parent(), c.parent);
    }
    EXPECT_FALSE(shown->ActiveSelf());
    EXPECT_FALSE(spike->ActiveSelf());
    EXPECT_TRUE(underHidden->ActiveSelf()) << "left exactly as it was";
    // The free item that never left is still first; the returned one went to the end.
    Transform* items = Container(controller, PoolType::Item);
    ASSERT_EQ(items->ChildCount(), 2);
    EXPECT_EQ(items->Child(1)->Object().Name(), shown->Name());
}

TEST_F(PoolController, ReturnAllStopsATextAnimationBeforeTakingTheTextBack)
{
    struct Case
    {
        PoolType type;
        int expectedStops;
    };
    const Case cases[] = {{PoolType::Text, 1}, {PoolType::FloatingTextScore, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "pool " << game::PoolTypeName(c.type));
        platform::Engine local;
        GameObject& canvas = local.CreateObject("Canvas");
        game::PoolController::PoolDictionary pools;
        pools.emplace_back(c.type, Pool(2, true, PrefabNamed("Text", true)));
        game::PoolController& controller =
            local.CreateObject("PoolController").AddComponent<game::PoolController>(std::move(pools));

        GameObject* text = controller.GetPooledObject(c.type);
        text->SetActive(true);
        text->Transform().SetParent(&canvas.Transform());
        GameObject* idle = &controller.Pool(c.type)->ContainerTransform->Child(0)->Object();

        controller.ReturnAllPooledObjects(c.type);

        const auto* animation = text->GetComponent<FakeTextAnimation>();
        EXPECT_EQ(animation->stops, c.expectedStops);
        if (c.expectedStops > 0)
        {
            EXPECT_EQ(animation->parentWhenStopped, &canvas.Transform()) << "stopped while still shown";
            EXPECT_TRUE(animation->activeWhenStopped);
        }
        EXPECT_EQ(text->Transform().Parent(), controller.Pool(c.type)->ContainerTransform);
        EXPECT_EQ(idle->GetComponent<FakeTextAnimation>()->stops, 0) << "a free text is not touched";
    }
}

TEST_F(PoolController, APoolTypeMissingFromTheTableIsRefusedAndChangesNothing)
{
    game::PoolController::PoolDictionary pools;
    pools.emplace_back(PoolType::Coin, Pool(1, true, PrefabNamed("Coin")));
    game::PoolController& controller = MakeController(std::move(pools));
    std::vector<std::string> errors;
    const int listener = platform::Log::Subscribe(
        [&](const std::string& message, const std::string&, platform::Log::Type type)
        {
            if (type == platform::Log::Type::Error)
                errors.push_back(message);
        });

    EXPECT_EQ(controller.GetPooledObject(PoolType::Enemy), nullptr);
    GameObject* coin = controller.GetPooledObject(PoolType::Coin);
    coin->Transform().SetParent(&field.Transform());
    coin->SetActive(true);
    controller.ReturnPooledObject(PoolType::Enemy, coin);
    controller.ReturnAllPooledObjects(PoolType::Enemy);
    platform::Log::Unsubscribe(listener);

    EXPECT_EQ(coin->Transform().Parent(), &field.Transform());
    EXPECT_TRUE(coin->ActiveSelf());
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("Enemy"), std::string::npos) << errors[0];
}

TEST_F(PoolController, ARepeatedPoolTypeKeepsItsFirstEntry)
{
    game::PoolController::PoolDictionary pools;
    pools.emplace_back(PoolType::Coin, Pool(1, true, PrefabNamed("First")));
    pools.emplace_back(PoolType::Coin, Pool(2, true, PrefabNamed("Second")));
    game::PoolController& controller = MakeController(std::move(pools));

    EXPECT_EQ(controller.Transform().ChildCount(), 1);
    EXPECT_EQ(controller.Pool(PoolType::Coin)->PooledObjectList.size(), 1u);
    controller.ReturnAllPooledObjects(); // walks the kept entry only
    EXPECT_EQ(Container(controller, PoolType::Coin)->ChildCount(), 1);
}

TEST_F(PoolController, ASecondControllerDestroysItsOwnObjectAndKeepsTheFirst)
{
    game::PoolController::PoolDictionary first;
    first.emplace_back(PoolType::Coin, Pool(1, true, PrefabNamed("Coin")));
    game::PoolController& controller = MakeController(std::move(first));

    engine.Step(0.02f);
    game::PoolController::PoolDictionary second;
    second.emplace_back(PoolType::Row, Pool(5, true, PrefabNamed("Row")));
    GameObject& duplicate = engine.CreateObject("PoolController 2");
    const platform::Ref<GameObject> duplicateRef = duplicate.SelfRef();
    duplicate.AddComponent<game::PoolController>(std::move(second));
    engine.Step(0.02f);

    EXPECT_EQ(game::PoolController::Instance(), &controller);
    EXPECT_FALSE(duplicateRef) << "the duplicate's object is gone";
    EXPECT_EQ(engine.Find("Row Container"), nullptr) << "the duplicate made no pools";
    EXPECT_NE(controller.GetPooledObject(PoolType::Coin), nullptr);
}
