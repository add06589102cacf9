#pragma once

#include "common/TempDataDir.h"
#include "diagnostics/Debug.h"
#include "gameplay/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Journal.h"
#include "platform/core/Time.h"
#include "platform/device/Culture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/AssetController.h"
#include "progression/SaveGameController.h"
#include "screens/UIGame.h"
#include "screens/UIGameOver.h"
#include "screens/UIMainMenu.h"
#include "screens/UIViewCoin.h"
#include "screens/UIViewScore.h"
#include "services/Services.h"
#include "ui/UIAnimator.h"
#include "ui/UIController.h"

#include <string>
#include <vector>

namespace test
{

struct HudSceneOptions
{
    game::UIGame::DisplayRewardVasedVideoAdType rewardButton =
        game::UIGame::DisplayRewardVasedVideoAdType::Currency;
    game::MissionAsset missions;
};

// The game screen as the game scene sets it up, over the save record, the catalogue and the game
// controller, with the main menu and game-over screens to switch between: its counters, mission
// texts and both reward buttons. Services are the stand-ins, writing to a cleared journal.
class HudScene
{
public:
    using UIType = game::UIController::UIType;
    static constexpr float Frame = 0.02f;

    explicit HudScene(HudSceneOptions options = {})
    {
        game::Debug::ResetLookup();
        game::Services::Reset();
        platform::Journal::Clear();
        platform::Time::SetTimeScale(1.0f);
        engine.CreateObject("Save").AddComponent<game::SaveGameController>();
        game::AssetCatalogue catalogue;
        catalogue.MissionAsset = std::move(options.missions);
        engine.CreateObject("Assets").AddComponent<game::AssetController>(std::move(catalogue));
        gameController = &engine.CreateObject("GameController").AddComponent<game::GameController>();

        platform::GameObject& root = engine.CreateObject("UI Controller");
        root.SetActive(false);
        platform::GameObject& canvasObject = engine.CreateObject("UI Canvas", &root.Transform());
        canvasObject.AddComponent<platform::Canvas>();
        canvasObject.AddComponent<platform::CanvasScaler>();
        controller = &root.AddComponent<game::UIController>();
        hud = &AddScreen<game::UIGame>(canvasObject, "UIGame");
        controller->SetScreen(UIType::Game, hud);
        controller->SetScreen(UIType::MainMenu, &AddScreen<game::UIMainMenu>(canvasObject, "UIMainMenu"));
        controller->SetScreen(UIType::GameOver, &AddScreen<game::UIGameOver>(canvasObject, "UIGameOver"));

        hud->SetDisplayRewardVasedVideoAdType(options.rewardButton);
        coinsButton = &engine.CreateObject("RewardCoins", &hud->Object().Transform());
        noAdsButton = &engine.CreateObject("RewardNoAds", &hud->Object().Transform());
        hud->SetRewardBasedVideoAdCurrencyButtonObject(coinsButton);
        hud->SetRewardBasedVideoAdAdsTemporarilyDisabledButtonObject(noAdsButton);
        content = &AddText("Mission Content Text");
        counter = &AddText("Mission Counter Text");
        counter->SetColor(CounterColor);
        target = &AddText("Mission Max Counter Text");
        complete = &AddText("Mission Complete Text");
        complete->SetColor(CompleteColor);
        hud->SetMissionContentText(content);
        hud->SetMissionCurrentCounterText(counter);
        hud->SetMissionMaxCounterText(target);
        hud->SetMissionCompleteText(complete);
        coinText = &AddText("Coin Text");
        coins = &coinText->Object().AddComponent<game::UIViewCoin>();
        coins->SetText(coinText);
        scoreText = &AddText("Score Text");
        score = &scoreText->Object().AddComponent<game::UIViewScore>();
        score->SetText(scoreText);
        hud->SetViewCoin(coins);
        hud->SetViewScore(score);
        root.SetActive(true);
        gameController->SetScoreDisplay(hud);
        engine.Step(Frame); // Start: the launch steps
    }

    ~HudScene()
    {
        platform::Time::SetTimeScale(1.0f);
        platform::Culture::SetNowOverride(std::nullopt);
        game::Services::Reset();
    }

    static constexpr platform::Color CounterColor{0.9f, 0.9f, 0.9f, 1.0f};
    static constexpr platform::Color CompleteColor{1.0f, 0.85f, 0.35f, 1.0f};

    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
            engine.Step(Frame);
    }

    game::SaveGameData& Save() { return game::SaveGameController::Instance()->SaveGameData(); }
    // The save record as the file on disk holds it now.
    std::optional<game::SaveGameData> SavedRecord() const
    {
        return game::SaveGameData::FromJsonText(dataDir.Read(game::SaveGameController::FileName));
    }

    // The journal's entries without the button clicks of the screen switches.
    static std::vector<std::string> Requests()
    {
        std::vector<std::string> entries;
        for (const std::string& entry : platform::Journal::Entries())
        {
            if (entry != "sound ButtonClick")
                entries.push_back(entry);
        }
        return entries;
    }

    TempDataDir dataDir; // before the save controller reads it
    platform::Engine engine;
    game::GameController* gameController = nullptr;
    game::UIController* controller = nullptr;
    game::UIGame* hud = nullptr;
    platform::GameObject* coinsButton = nullptr;
    platform::GameObject* noAdsButton = nullptr;
    platform::Text* content = nullptr;
    platform::Text* counter = nullptr;
    platform::Text* target = nullptr;
    platform::Text* complete = nullptr;
    platform::Text* coinText = nullptr;
    platform::Text* scoreText = nullptr;
    game::UIViewCoin* coins = nullptr;
    game::UIViewScore* score = nullptr;

private:
    template <class T> T& AddScreen(platform::GameObject& canvas, const char* name)
    {
        platform::GameObject& object = engine.CreateObject(name, &canvas.Transform());
        platform::RectTransform::Of(object);
        platform::GameObject& panel = engine.CreateObject("Panel", &object.Transform());
        platform::RectTransform::Of(panel);
        object.AddComponent<game::UIAnimator>();
        return object.AddComponent<T>();
    }

    platform::Text& AddText(const char* name)
    {
        platform::GameObject& object =
            engine.CreateObject(name, &hud->Object().Transform().Child(0)->Object().Transform());
        platform::RectTransform::Of(object);
        return object.AddComponent<platform::Text>();
    }
};

} // namespace test
