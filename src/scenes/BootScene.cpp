#include "scenes/BootScene.h"

#include "boot/LoadSceneController.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObject.h"
#include "scenes/FirstScreenArt.h"
#include "scenes/GameScene.h"
#include "scenes/UIBuild.h"

#include <memory>

namespace game
{
namespace
{
constexpr platform::Vector2 ReferenceResolution{1080.0f, 1920.0f};
constexpr platform::Color StudioCream{0.98f, 0.96f, 0.92f, 1.0f};
// The logo art's own proportions (490 x 150), about three quarters of the screen's width.
constexpr platform::Vector2 LogoSize{784.0f, 240.0f};
constexpr platform::Vector2 FailureTextSize{960.0f, 520.0f};
constexpr float FailureFontSize = 40.0f;

// A missing or unreadable list costs the first screen its rasterising at the hand-over only.
void PrepareFirstScreen(platform::Renderer& renderer, const std::string& artFile)
{
    if (artFile.empty())
        return;
    FirstScreenArt art;
    std::string error;
    if (!ReadFirstScreenArt(artFile, art, error))
    {
        platform::Log::Warning("Boot: the first screen's art is made as it is drawn: " + error);
        return;
    }
    renderer.PrepareArt(std::move(art.Art), art.ScreenHeight);
}
} // namespace

void BuildBootScene(platform::Scene& /*scene*/, bool holdLogo)
{
    platform::Engine& engine = platform::Engine::Current();
    platform::GameObject& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<platform::Camera>().SetBackgroundColor(StudioCream);

    platform::RectTransform& canvas = platform::UIObject::CreateCanvas("Boot Canvas", ReferenceResolution);
    platform::RectTransform& logoRect = Rect("Logo", canvas, {0.5f, 0.5f}, {0.0f, 60.0f}, LogoSize);
    platform::Image& logo = AddArt(logoRect, "logo.svg", platform::Color::White());
    logo.SetRaycastTarget(false);
    platform::RectTransform& failureRect =
        Rect("Failure", canvas, {0.5f, 0.5f}, {0.0f, -360.0f}, FailureTextSize);
    platform::Text& failure = Label("Text", failureRect, "");
    failure.SetFontSize(FailureFontSize);
    failure.SetColor(UIStyle::InkColor);

    // A root object of its own: the controller keeps its object across the scene change, and
    // must not take the canvas with it.
    platform::GameObject& controllerObject = engine.CreateObject("LoadSceneController");
    controllerObject.SetActive(false);
    auto& controller = controllerObject.AddComponent<LoadSceneController>();
    controller.SetLogoImage(&logo);
    controller.SetFailureText(&failure);
    controller.SetSceneName(GameSceneName);
    controller.SetHoldLogo(holdLogo);
    controllerObject.SetActive(true);
}

void SetUpEngine(platform::Engine& engine, const StartOptions& options)
{
    auto content = std::make_shared<GameContent>();
    RegisterGameScene(engine, content, options.GameSceneBuilt);
    const std::string dataRoot = options.DataRoot;
    const bool debugOverlay = options.DebugOverlay;
    engine.AddSceneLoadStep(GameSceneName, {"catalogue", [content, dataRoot, debugOverlay](std::string& error)
                                            {
                                                if (!LoadGameContent(dataRoot, *content, error))
                                                    return platform::SceneLoadStep::Status::Failed;
                                                content->DebugOverlay = debugOverlay;
                                                return platform::SceneLoadStep::Status::Done;
                                            }});
    // The art of the game scene is read, and its cached rasters with it, while the logo is up;
    // then the textures its first screen draws are made at the window's size, a few a frame.
    const std::string artFile = options.PrepareFirstScreenArt ? FirstScreenArtFileBeside(dataRoot) : "";
    engine.AddSceneLoadStep(GameSceneName,
                            {"textures", [&engine, artFile, started = false](std::string& /*error*/) mutable
                             {
                                 platform::Renderer* renderer = engine.FindSystem<platform::Renderer>();
                                 if (renderer == nullptr || !renderer->HasTarget())
                                     return platform::SceneLoadStep::Status::Done;
                                 if (!started)
                                 {
                                     started = true;
                                     renderer->PreloadArt();
                                     PrepareFirstScreen(*renderer, artFile);
                                 }
                                 if (!renderer->ArtPrepared())
                                     return platform::SceneLoadStep::Status::Running;
                                 started = false;
                                 return platform::SceneLoadStep::Status::Done;
                             }});
    const bool holdLogo = options.HoldLogo;
    engine.RegisterScene(BootSceneName,
                         [holdLogo](platform::Scene& scene) { BuildBootScene(scene, holdLogo); });
}

} // namespace game
