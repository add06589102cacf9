#include "scenes/MonetisationSetup.h"

#include "monetisation/AdController.h"
#include "monetisation/AnalyticsController.h"
#include "monetisation/KochavaController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/device/Device.h"
#include "platform/sdk/AnalyticsSink.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/TestAdNetwork.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIObject.h"
#include "scenes/GameUI.h"
#include "screens/UIGameContinue.h"
#include "ui/UIController.h"

#include <memory>

namespace game
{
namespace
{
// Above the game's UI, below the debug overlays.
constexpr int AdCanvasSortingOrder = 40;
constexpr int TestNetworkSortingOrder = 50;
} // namespace

void BuildMonetisation(platform::Engine& engine)
{
    platform::GameObject& adObject = engine.CreateObject("AdController");
    adObject.SetActive(false);
    auto& ads = adObject.AddComponent<AdController>();

    // The studio's own banner is placed on this canvas in units of 1/160 inch.
    platform::RectTransform& adCanvas = platform::UIObject::Create("Ad Canvas");
    adCanvas.Transform().SetParent(&adObject.Transform(), false);
    auto& adScaler = adCanvas.Object().AddComponent<platform::CanvasScaler>();
    adScaler.SetUIScaleMode(platform::CanvasScaler::ScaleMode::ConstantPixelSize);
    adScaler.SetConstantScaleFactor(AdController::AdCanvasScale(platform::Screen::Dpi()));
    adCanvas.Object().AddComponent<platform::Canvas>().SetSortingOrder(AdCanvasSortingOrder);

    // The test network draws like a phone's ad views: over everything, sized with the screen.
    platform::RectTransform& networkCanvas =
        platform::UIObject::CreateCanvas("Test Ad Network", GameUILayout::ReferenceResolution);
    networkCanvas.Transform().SetParent(&adObject.Transform(), false);
    networkCanvas.Object().GetComponent<platform::Canvas>()->SetSortingOrder(TestNetworkSortingOrder);
    auto& network = networkCanvas.Object().AddComponent<platform::TestAdNetwork>();
    ads.SetAdNetwork(&network);
    adObject.SetActive(true);

    platform::GameObject& analyticsObject = engine.CreateObject("AnalyticsController");
    analyticsObject.SetActive(false);
    analyticsObject.AddComponent<AnalyticsController>().SetSink(
        std::make_unique<platform::JsonLinesAnalyticsSink>(platform::Device::PersistentDataPath() + "/" +
                                                           AnalyticsFileName));
    analyticsObject.SetActive(true);

    platform::GameObject& attributionObject = engine.CreateObject("KochavaController");
    attributionObject.SetActive(false);
    attributionObject.AddComponent<KochavaController>().SetAttribution(
        std::make_unique<platform::RecordingAttribution>());
    attributionObject.SetActive(true);
}

void ApplyLaunchOptions(const LaunchOptions& options)
{
    if (GameController* game = GameController::Instance())
        game->SetBuild(options.Build);
    if (const UIController* ui = UIController::Instance())
    {
        if (auto* offer = dynamic_cast<UIGameContinue*>(ui->ScreenOf(UIController::UIType::GameContinue)))
            offer->SetGameContinueEnabled(options.OfferContinue);
    }
    const AdController* ads = AdController::Instance();
    auto* network = ads != nullptr ? dynamic_cast<platform::TestAdNetwork*>(ads->AdNetwork()) : nullptr;
    if (network == nullptr)
        return;
    network->SetFailToLoad(platform::AdKind::Banner, options.BannerFailsToLoad);
    network->SetFailToLoad(platform::AdKind::Interstitial, options.InterstitialFailsToLoad);
    network->SetFailToLoad(platform::AdKind::RewardedVideo, options.RewardedVideoFailsToLoad);
}

} // namespace game
