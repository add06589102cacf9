#include "platform/core/Engine.h"

#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace platform;

namespace
{
// Writes each callback it receives into a shared journal.
class Recorder : public Component
{
public:
    explicit Recorder(std::vector<std::string>& journal, std::string name = "r")
        : _journal(journal), _name(std::move(name))
    {
    }

protected:
    void Awake() override { _journal.push_back(_name + ".Awake"); }
    void OnEnable() override { _journal.push_back(_name + ".OnEnable"); }
    void Start() override { _journal.push_back(_name + ".Start"); }
    void Update() override { _journal.push_back(_name + ".Update"); }
    void LateUpdate() override { _journal.push_back(_name + ".LateUpdate"); }
    void OnDisable() override { _journal.push_back(_name + ".OnDisable"); }
    void OnDestroy() override { _journal.push_back(_name + ".OnDestroy"); }

private:
    std::vector<std::string>& _journal;
    std::string _name;
};

class Thrower : public Component
{
protected:
    void Update() override { throw std::runtime_error("boom"); }
};
} // namespace

TEST(Engine, CallbacksRunInLifecycleOrder)
{
    std::vector<std::string> journal; // outlives the engine, whose teardown still reports
    Engine engine;
    GameObject& object = engine.CreateObject("A");
    object.AddComponent<Recorder>(journal);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));

    engine.Step(0.02f);
    engine.Step(0.02f);
    object.SetActive(false);
    object.SetActive(true);
    GameObject::Destroy(&object);
    engine.Step(0.02f); // the destroy lands at the end of this frame, after its Update
    EXPECT_EQ(journal,
              (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate",
                                        "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnEnable", "r.Update",
                                        "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST(Engine, InactiveObjectWaitsForActivationBeforeAwake)
{
    std::vector<std::string> journal; // outlives the engine, whose teardown still reports
    Engine engine;
    GameObject& parent = engine.CreateObject("Parent");
    parent.SetActive(false);
    GameObject& child = engine.CreateObject("Child", &parent.Transform());
    child.AddComponent<Recorder>(journal);
    engine.Step(0.02f);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());

    parent.SetActive(true);
    engine.Step(0.02f);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST(Engine, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren)
{
    std::vector<std::string> journal; // outlives the engine, whose teardown still reports
    Engine engine;
    GameObject& parent = engine.CreateObject("Parent");
    GameObject& child = engine.CreateObject("Child", &parent.Transform());
    child.AddComponent<Recorder>(journal, "child");

    class DestroyOnUpdate : public Component
    {
    public:
        explicit DestroyOnUpdate(GameObject& target) : _target(target) {}

    protected:
        void Update() override
        {
            GameObject::Destroy(&_target);
            seenAlive = !_target.Transform().Children().empty();
        }

    public:
        bool seenAlive = false;

    private:
        GameObject& _target;
    };
    auto& killer = engine.CreateObject("Killer").AddComponent<DestroyOnUpdate>(parent);
    const Ref<GameObject> childRef = child.SelfRef();
    engine.Step(0.02f);
    EXPECT_TRUE(killer.seenAlive);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(journal.back(), "child.OnDestroy");
    EXPECT_EQ(engine.Objects().size(), 1u);
}

TEST(Engine, ExceptionInCallbackIsReportedAndTheFrameGoesOn)
{
    std::vector<std::string> journal; // outlives the engine, whose teardown still reports
    Engine engine;
    std::vector<std::string> reports;
    const int id = Log::Subscribe(
        [&](const std::string& message, const std::string& where, Log::Type type)
        {
            if (type == Log::Type::Exception)
                reports.push_back(message + " @ " + where);
        });
    engine.CreateObject("Bad").AddComponent<Thrower>();
    engine.CreateObject("Good").AddComponent<Recorder>(journal);
    engine.Step(0.02f);
    Log::Unsubscribe(id);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "boom @ Thrower.Update() (on Bad)");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "r.Update"), journal.end());
}

TEST(Engine, PersistentObjectsSurviveSceneLoads)
{
    Engine engine;
    int builds = 0;
    engine.RegisterScene("Game",
                         [&](Scene&)
                         {
                             ++builds;
                             engine.CreateObject("SceneObject");
                         });
    engine.LoadScene("Game");
    GameObject& keeper = engine.CreateObject("Keeper");
    engine.DontDestroyOnLoad(keeper);
    engine.LoadScene("Game");
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(engine.Objects().size(), 2u);
    EXPECT_NE(engine.Find("Keeper"), nullptr);
    EXPECT_EQ(&engine.Find("Keeper")->OwnerScene(), &engine.PersistentScene());
}

TEST(Engine, FixedStepsFollowGameTimeAndStopWhilePaused)
{
    Engine engine;
    struct Counter : EngineSystem
    {
        int steps = 0;
        void FixedStep(float) override { ++steps; }
    };
    Counter& counter = engine.System<Counter>();
    for (int i = 0; i < 50; ++i)
        engine.Step(0.02f);
    EXPECT_EQ(counter.steps, 50);
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 50; ++i)
        engine.Step(0.02f);
    EXPECT_EQ(counter.steps, 50);
    Time::SetTimeScale(1.0f);
    engine.Step(0.05f);
    EXPECT_EQ(counter.steps, 52);
}

TEST(Transform, WorldValuesComposeThroughParents)
{
    Engine engine;
    GameObject& parent = engine.CreateObject("Parent");
    parent.Transform().SetLocalPosition({10, 0, 0});
    parent.Transform().SetLocalScale({2, 2, 1});
    parent.Transform().SetLocalEulerAngles({0, 0, 90});
    GameObject& child = engine.CreateObject("Child", &parent.Transform());
    child.Transform().SetLocalPosition({1, 0, 0});
    const Vector3 p = child.Transform().Position();
    EXPECT_NEAR(p.x, 10.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);

    child.Transform().SetPosition({0, 0, 0});
    const Vector3 local = child.Transform().LocalPosition();
    EXPECT_NEAR(local.x, 0.0f, 1e-5f);
    EXPECT_NEAR(local.y, 5.0f, 1e-5f);

    // Reparenting with worldPositionStays keeps the world position.
    child.Transform().SetParent(nullptr);
    EXPECT_NEAR(child.Transform().Position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(child.Transform().Position().y, 0.0f, 1e-5f);
    EXPECT_NEAR(child.Transform().LossyScale().x, 2.0f, 1e-5f);
}

namespace
{
class Controller : public Singleton<Controller>
{
public:
    int loads = 0;

protected:
    void Awake() override
    {
        if (!ClaimInstance())
            return;
        ++loads;
    }
};
} // namespace

TEST(Singleton, FirstInstanceWinsAndDuplicatesDestroyTheirObject)
{
    {
        Engine engine;
        Controller& first = engine.CreateObject("First").AddComponent<Controller>();
        engine.CreateObject("Second").AddComponent<Controller>();
        engine.Step(0.02f);
        EXPECT_EQ(Controller::Instance(), &first);
        EXPECT_EQ(first.loads, 1);
        EXPECT_EQ(engine.Find("Second"), nullptr);
        EXPECT_EQ(&first.Object().OwnerScene(), &engine.PersistentScene());
    }
    // The engine is gone, and with it the instance: a new engine starts clean.
    EXPECT_EQ(Controller::Instance(), nullptr);
}

TEST(Engine, DestroyingAComponentTwiceDestroysItOnce)
{
    std::vector<std::string> journal; // outlives the engine, whose teardown still reports
    Engine engine;
    GameObject& object = engine.CreateObject("A");
    Recorder& recorder = object.AddComponent<Recorder>(journal);
    engine.Step(0.02f);
    journal.clear();

    GameObject::Destroy(&recorder);
    GameObject::Destroy(&recorder);
    engine.Step(0.02f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.OnDestroy"), 1);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    engine.Step(0.02f);
}

TEST(Engine, AComponentQueuedForDestroyMayGoWithItsSceneFirst)
{
    std::vector<std::string> journal; // outlives the engine, whose teardown still reports
    Engine engine;
    engine.RegisterScene("Game", [&](Scene&) {});
    GameObject& object = engine.CreateObject("A");
    Recorder& recorder = object.AddComponent<Recorder>(journal);
    GameObject::Destroy(&recorder); // between frames: lands at the end of the next one
    engine.LoadScene("Game");       // between frames: takes the object at once
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.OnDestroy"), 1);
    engine.Step(0.02f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.OnDestroy"), 1);
}

TEST(Engine, FramesStayBoundedForAnyTimeScaleOrFrameTime)
{
    Engine engine;
    struct Counter : EngineSystem
    {
        int steps = 0;
        void FixedStep(float) override { ++steps; }
    };
    Counter& counter = engine.System<Counter>();

    // Refused scales leave the clock as it was.
    const float refused[] = {-1.0f, std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()};
    for (const float scale : refused)
    {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        Time::SetTimeScale(scale);
        EXPECT_EQ(Time::TimeScale(), 1.0f);
    }

    // A frame time that is no number counts as no time at all.
    engine.Step(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Time::GameTime(), 0.0);
    EXPECT_EQ(Time::RealtimeSinceStartup(), 0.0);
    engine.Step(0.02f);
    EXPECT_NEAR(Time::GameTime(), 0.02, 1e-9);

    // A huge scale cannot make one frame take physics steps without end.
    Time::SetTimeScale(1e30f);
    counter.steps = 0;
    engine.Step(0.02f);
    EXPECT_GT(counter.steps, 0);
    EXPECT_LE(counter.steps, Engine::MaxFixedStepsPerFrame);
    Time::SetTimeScale(1.0f);
    counter.steps = 0;
    engine.Step(0.02f);
    EXPECT_EQ(counter.steps, 1) << "the time dropped by the cap is not carried into later frames";
}

namespace
{
// Writes into the journal what the engine tells its systems of destroyed parts.
class DestroyListener : public EngineSystem
{
public:
    void OnComponentDestroyed(Component& component) override
    {
        journal->push_back("heard " + names.at(&component));
    }
    void OnObjectDestroyed(GameObject& object) override { journal->push_back("heard " + object.Name()); }

    std::vector<std::string>* journal = nullptr;
    std::map<const Component*, std::string> names;
};
} // namespace

TEST(Engine, SystemsHearOfEveryComponentDestroyedAloneOrWithItsObject)
{
    std::vector<std::string> journal; // outlives the engine, whose teardown still reports
    Engine engine;
    DestroyListener& listener = engine.System<DestroyListener>();
    listener.journal = &journal;
    GameObject& object = engine.CreateObject("A");
    Recorder& first = object.AddComponent<Recorder>(journal, "first");
    Recorder& second = object.AddComponent<Recorder>(journal, "second");
    listener.names = {{&first, "first"}, {&second, "second"}};
    engine.Step(0.02f);

    journal.clear();
    GameObject::Destroy(&first);
    engine.Step(0.02f);
    // Only the one component, after its OnDestroy; its sibling and the object go on.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "heard first"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "heard second"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "heard A"), 0);
    EXPECT_LT(std::find(journal.begin(), journal.end(), "first.OnDestroy"),
              std::find(journal.begin(), journal.end(), "heard first"));
    EXPECT_NE(std::find(journal.begin(), journal.end(), "second.Update"), journal.end());

    journal.clear();
    GameObject::Destroy(&object);
    engine.Step(0.02f);
    const std::vector<std::string> heard = [&]
    {
        std::vector<std::string> only;
        std::copy_if(journal.begin(), journal.end(), std::back_inserter(only),
                     [](const std::string& line) { return line.rfind("heard ", 0) == 0; });
        return only;
    }();
    EXPECT_EQ(heard, (std::vector<std::string>{"heard second", "heard A"}));
}

namespace
{
// A scene "Game" whose load takes three steps of the given number of calls each, the second one
// failing on its last call when asked to; every call is written to the journal.
struct StepwiseScene
{
    Engine engine;
    std::vector<std::string> journal;
    int builds = 0;

    explicit StepwiseScene(bool secondFails = false)
    {
        engine.CreateObject("BootObject");
        engine.RegisterScene("Game",
                             [this](Scene&)
                             {
                                 ++builds;
                                 engine.CreateObject("GameObject");
                             });
        const auto step = [this](std::string name, int calls, bool fails)
        {
            auto left = std::make_shared<int>(calls);
            return SceneLoadStep{name, [this, name, left, fails](std::string& error)
                                 {
                                     journal.push_back(name);
                                     if (--*left > 0)
                                         return SceneLoadStep::Status::Running;
                                     if (fails)
                                     {
                                         error = "the file is damaged";
                                         return SceneLoadStep::Status::Failed;
                                     }
                                     return SceneLoadStep::Status::Done;
                                 }};
        };
        engine.AddSceneLoadStep("Game", step("catalogue", 1, false));
        engine.AddSceneLoadStep("Game", step("textures", 2, secondFails));
        engine.AddSceneLoadStep("Game", step("sounds", 1, false));
    }
};
} // namespace

TEST(Engine, BackgroundLoadRunsOneStepCallAFrameAndWaitsAtReadyUntilAllowed)
{
    StepwiseScene s;
    const std::shared_ptr<AsyncOperation> load = s.engine.LoadSceneAsync("Game");
    ASSERT_NE(load, nullptr);
    load->SetAllowSceneActivation(false);

    struct Frame
    {
        std::vector<std::string> calls;
        float progress;
    };
    const float third = AsyncOperation::ReadyProgress / 3.0f;
    const Frame frames[] = {
        {{"catalogue"}, third},
        {{"textures"}, third},
        {{"textures"}, 2.0f * third},
        {{"sounds"}, AsyncOperation::ReadyProgress},
        {{}, AsyncOperation::ReadyProgress},
        {{}, AsyncOperation::ReadyProgress},
    };
    for (size_t i = 0; i < std::size(frames); ++i)
    {
        SCOPED_TRACE(testing::Message() << "frame " << i + 1);
        s.journal.clear();
        s.engine.Step(0.1f);
        EXPECT_EQ(s.journal, frames[i].calls);
        EXPECT_NEAR(load->Progress(), frames[i].progress, 1e-6f);
        EXPECT_FALSE(load->IsDone());
        EXPECT_EQ(s.builds, 0) << "held back: the scene is not built";
        EXPECT_NE(s.engine.Find("BootObject"), nullptr);
    }

    load->SetAllowSceneActivation(true);
    s.engine.Step(0.1f);
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(s.builds, 1);
    EXPECT_EQ(s.engine.ActiveScene().Name(), "Game");
    EXPECT_EQ(s.engine.Find("BootObject"), nullptr);
    EXPECT_NE(s.engine.Find("GameObject"), nullptr);
}

TEST(Engine, FailedLoadStepKeepsTheActiveSceneAndNamesTheStep)
{
    {
        SCOPED_TRACE("in the background");
        StepwiseScene s(true);
        const std::shared_ptr<AsyncOperation> load = s.engine.LoadSceneAsync("Game");
        for (int i = 0; i < 6; ++i)
            s.engine.Step(0.1f);
        EXPECT_TRUE(load->Failed());
        EXPECT_FALSE(load->IsDone());
        EXPECT_NE(load->Error().find("textures"), std::string::npos) << load->Error();
        EXPECT_NE(load->Error().find("the file is damaged"), std::string::npos) << load->Error();
        EXPECT_EQ(s.journal, (std::vector<std::string>{"catalogue", "textures", "textures"}))
            << "the steps after a failed one never run";
        EXPECT_EQ(s.builds, 0);
        EXPECT_NE(s.engine.Find("BootObject"), nullptr);
    }
    {
        SCOPED_TRACE("at once");
        StepwiseScene s(true);
        std::string error;
        EXPECT_FALSE(s.engine.LoadScene("Game", &error));
        EXPECT_NE(error.find("textures: the file is damaged"), std::string::npos) << error;
        EXPECT_EQ(s.builds, 0);
        EXPECT_NE(s.engine.Find("BootObject"), nullptr);
    }
}

TEST(Engine, LoadAtOnceRunsEveryStepBeforeBuilding)
{
    StepwiseScene s;
    EXPECT_TRUE(s.engine.LoadScene("Game"));
    EXPECT_EQ(s.journal, (std::vector<std::string>{"catalogue", "textures", "textures", "sounds"}));
    EXPECT_EQ(s.builds, 1);
    EXPECT_EQ(s.engine.Find("BootObject"), nullptr);
}

TEST(Engine, PlainQuitKeepsAnEarlierFaultStatus)
{
    Engine engine;
    EXPECT_EQ(engine.ExitStatus(), 0);
    engine.RequestQuit(3);
    engine.RequestQuit();
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_EQ(engine.ExitStatus(), 3);
}

TEST(Engine, SceneArrivingAtTheEndOfAFrameStartsBeforeThatFrameIsDrawn)
{
    std::vector<std::string> journal; // outlives the engine, whose objects write to it as they go
    Engine engine;
    struct Drawer : EngineSystem
    {
        std::vector<std::string>* journal = nullptr;
        void EndFrame() override { journal->push_back("draw"); }
    };
    engine.System<Drawer>().journal = &journal;
    engine.RegisterScene("Game", [&](Scene&)
                         { engine.CreateObject("Field").AddComponent<Recorder>(journal, "field"); });
    const std::shared_ptr<AsyncOperation> load = engine.LoadSceneAsync("Game");
    journal.clear();
    engine.Step(0.1f);
    ASSERT_TRUE(load->IsDone());
    const auto start = std::find(journal.begin(), journal.end(), "field.Start");
    const auto draw = std::find(journal.begin(), journal.end(), "draw");
    ASSERT_NE(start, journal.end());
    EXPECT_LT(start, draw) << "the first frame drawn shows the started scene";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "field.Update"), 0)
        << "its first Update is next frame's";
}

namespace
{
class Base : public Component
{
};
class Leaf final : public Base
{
};
class OtherLeaf final : public Component
{
};
} // namespace

TEST(Engine, GetComponentFindsFinalTypesExactlyAndBasesByCastSkippingDestroyedOnes)
{
    Engine engine;
    GameObject& object = engine.CreateObject("A");
    OtherLeaf& other = object.AddComponent<OtherLeaf>();
    Leaf& first = object.AddComponent<Leaf>();
    Leaf& second = object.AddComponent<Leaf>();
    EXPECT_EQ(object.GetComponent<Leaf>(), &first);
    EXPECT_EQ(object.GetComponent<const Leaf>(), &first);
    EXPECT_EQ(object.GetComponent<Base>(), &first) << "a base class is still found through its subclass";
    EXPECT_EQ(object.GetComponent<OtherLeaf>(), &other);

    GameObject::Destroy(&first);
    GameObject::Destroy(&other);
    engine.Step(0.02f);
    EXPECT_EQ(object.GetComponent<Leaf>(), &second) << "a destroyed component is passed over";
    EXPECT_EQ(object.GetComponent<Base>(), &second);
    EXPECT_EQ(object.GetComponent<OtherLeaf>(), nullptr);
}
