// The cost of the UI of a frame: a canvas holding a realistic set of screens (a HUD, a menu of
// buttons, a shop whose scroll list is stacked by a layout group and sized by a fitter, and
// hidden screens waiting their turn), stepped idle and with one change a frame. The drawn
// variants add a software renderer over a small screen, so scanning, not filling pixels, shows.

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/RenderSurface.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObject.h"
#include "platform/ui/VerticalLayoutGroup.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace
{
using namespace platform;

constexpr float FrameSeconds = 1.0f / 60.0f;
constexpr int HiddenScreens = 8;
constexpr int MenuButtons = 8;
constexpr int ShopRows = 40;
constexpr int WorldSprites = 150;

RectTransform& Box(const std::string& name, RectTransform& parent, Vector2 size, Vector2 position)
{
    RectTransform& rect = UIObject::Create(name, &parent);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

Image& AddImage(const std::string& name, RectTransform& parent, Vector2 size, Vector2 position)
{
    Image& image = Box(name, parent, size, position).Object().AddComponent<Image>();
    image.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    return image;
}

Text& AddLabel(const std::string& name, RectTransform& parent, const std::string& text, float fontSize)
{
    RectTransform& rect = UIObject::Create(name, &parent);
    UIObject::Stretch(rect);
    Text& label = rect.Object().AddComponent<Text>();
    label.SetFontSize(fontSize);
    label.SetText(text);
    return label;
}

// A full-screen panel with a background and a title.
RectTransform& AddScreen(const std::string& name, RectTransform& canvas)
{
    RectTransform& screen = UIObject::Create(name, &canvas);
    UIObject::Stretch(screen);
    AddImage(name + "Background", screen, {1080.0f, 1920.0f}, {});
    AddLabel(name + "Title",
             AddImage(name + "TitleBar", screen, {900.0f, 160.0f}, {0.0f, 800.0f}).RectTransform(),
             "<b>" + name + "</b>", 72.0f);
    return screen;
}

void AddButtons(RectTransform& screen, int count)
{
    for (int i = 0; i < count; ++i)
    {
        Image& button =
            AddImage("Button" + std::to_string(i), screen, {600.0f, 120.0f}, {0.0f, 500.0f - 150.0f * i});
        AddLabel("Label", button.RectTransform(), "Button " + std::to_string(i), 48.0f);
    }
}

struct Hierarchy
{
    RectTransform* Canvas = nullptr;
    Text* Score = nullptr;         // a HUD label that no layout reads
    Text* FittedLabel = nullptr;   // a label in the shop list, whose height the list reads
    RectTransform* Knob = nullptr; // a joystick knob, moved freely
};

Hierarchy BuildUI()
{
    Hierarchy h;
    h.Canvas = &UIObject::CreateCanvas("Canvas", {1080.0f, 1920.0f});

    RectTransform& hud = UIObject::Create("HUD", h.Canvas);
    UIObject::Stretch(hud);
    h.Score =
        &AddLabel("Score", AddImage("ScoreCard", hud, {400.0f, 120.0f}, {-300.0f, 850.0f}).RectTransform(),
                  "Score: <#FFD700FF>0</color>", 48.0f);
    AddImage("HealthBack", hud, {600.0f, 40.0f}, {0.0f, 750.0f});
    Image& fill = AddImage("HealthFill", hud, {600.0f, 40.0f}, {0.0f, 750.0f});
    fill.SetType(Image::ImageType::Filled);
    fill.SetFillMethod(Image::FillMethod::Horizontal);
    fill.SetFillAmount(0.7f);
    RectTransform& joystick = AddImage("Joystick", hud, {300.0f, 300.0f}, {-300.0f, -700.0f}).RectTransform();
    h.Knob = &AddImage("Knob", joystick, {120.0f, 120.0f}, {}).RectTransform();

    RectTransform& menu = AddScreen("MainMenu", *h.Canvas);
    AddButtons(menu, MenuButtons);

    RectTransform& shop = AddScreen("Shop", *h.Canvas);
    RectTransform& viewport = Box("Viewport", shop, {900.0f, 1300.0f}, {0.0f, -100.0f});
    viewport.Object().AddComponent<RectMask>();
    RectTransform& content = UIObject::Create("Content", &viewport);
    content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content.SetPivot({0.5f, 1.0f});
    content.SetSizeDelta({0.0f, 0.0f});
    VerticalLayoutGroup& group = content.Object().AddComponent<VerticalLayoutGroup>();
    group.SetPadding({20.0f, 20.0f, 20.0f, 20.0f});
    group.SetSpacing(10.0f);
    group.SetChildControlWidth(true);
    group.SetChildControlHeight(true);
    content.Object().AddComponent<ContentSizeFitter>().SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < ShopRows; ++i)
    {
        RectTransform& row = UIObject::Create("Row" + std::to_string(i), &content);
        Text& label = row.Object().AddComponent<Text>();
        label.SetFontSize(40.0f);
        label.SetText("Item " + std::to_string(i) + ": a hat that fits any head, <b>" +
                      std::to_string(i * 50) + "</b> coins");
        if (i == ShopRows / 2)
            h.FittedLabel = &label;
        AddImage("Icon", row, {100.0f, 100.0f}, {-350.0f, 0.0f});
    }

    for (int s = 0; s < HiddenScreens; ++s)
    {
        RectTransform& screen = AddScreen("Hidden" + std::to_string(s), *h.Canvas);
        AddButtons(screen, 4);
        screen.Object().SetActive(false);
    }
    menu.Object().SetActive(false);
    return h;
}

void Settle(Engine& engine)
{
    for (int i = 0; i < 10; ++i)
        engine.Step(FrameSeconds);
}

void BM_UIIdleFrame(benchmark::State& state)
{
    Log::SetConsoleEnabled(false);
    Screen::SetSize(1080, 1920);
    Engine engine;
    BuildUI();
    Settle(engine);
    for (auto _ : state)
        engine.Step(FrameSeconds);
}
BENCHMARK(BM_UIIdleFrame)->Unit(benchmark::kMicrosecond);

// One label in the fitted list changes length every frame: the list is laid out again.
void BM_UIFrameWithListChange(benchmark::State& state)
{
    Log::SetConsoleEnabled(false);
    Screen::SetSize(1080, 1920);
    Engine engine;
    const Hierarchy h = BuildUI();
    Settle(engine);
    bool longer = false;
    for (auto _ : state)
    {
        longer = !longer;
        h.FittedLabel->SetText(longer ? "A hat that fits any head and a scarf to go with it, 900 coins"
                                      : "A hat, 900 coins");
        engine.Step(FrameSeconds);
    }
}
BENCHMARK(BM_UIFrameWithListChange)->Unit(benchmark::kMicrosecond);

// What play changes every frame: the score label and the joystick knob, neither read by a layout.
void BM_UIFrameWithHudChange(benchmark::State& state)
{
    Log::SetConsoleEnabled(false);
    Screen::SetSize(1080, 1920);
    Engine engine;
    const Hierarchy h = BuildUI();
    Settle(engine);
    int frame = 0;
    for (auto _ : state)
    {
        ++frame;
        h.Score->SetText("Score: <#FFD700FF>" + std::to_string(frame) + "</color>");
        h.Knob->SetAnchoredPosition({static_cast<float>(frame % 60), static_cast<float>(frame % 40)});
        engine.Step(FrameSeconds);
    }
}
BENCHMARK(BM_UIFrameWithHudChange)->Unit(benchmark::kMicrosecond);

// The same UI over a field of world sprites, drawn by the software renderer into a small surface;
// with a spawn, one world object is shown or hidden every frame, as the field's pools do.
void DrawnFrames(benchmark::State& state, bool spawn)
{
    Log::SetConsoleEnabled(false);
    Screen::SetSize(135, 240);
    Engine engine;
    Renderer& renderer = engine.System<Renderer>();
    RenderSurface surface(135, 240);
    if (!surface.Valid())
    {
        state.SkipWithError("no software renderer");
        return;
    }
    renderer.SetTarget(surface.Target());
    GameObject& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.Transform().SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject.AddComponent<Camera>();
    std::vector<GameObject*> field;
    for (int i = 0; i < WorldSprites; ++i)
    {
        GameObject& object = engine.CreateObject("Sprite" + std::to_string(i));
        object.Transform().SetPosition(
            {static_cast<float>(i % 10) - 5.0f, static_cast<float>(i / 10) - 7.0f, 0.0f});
        SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
        sprite.SetSpriteFile("missing.svg"); // drawn as a placeholder
        sprite.SetSize({0.2f, 0.2f});
        sprite.SetSortingOrder(i % 3);
        // Objects without sprites, as the field's pools and controllers are.
        engine.CreateObject("Empty" + std::to_string(i), &object.Transform());
        field.push_back(&object);
    }
    BuildUI();
    Settle(engine);
    size_t frame = 0;
    for (auto _ : state)
    {
        if (spawn)
        {
            GameObject& pooled = *field[frame % field.size()];
            pooled.SetActive(!pooled.ActiveSelf());
        }
        ++frame;
        engine.Step(FrameSeconds);
    }
    renderer.SetTarget(nullptr);
    Screen::SetSize(1080, 1920);
}

void BM_UIAndWorldDrawnIdleFrame(benchmark::State& state)
{
    DrawnFrames(state, false);
}
BENCHMARK(BM_UIAndWorldDrawnIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_UIAndWorldDrawnFrameWithSpawn(benchmark::State& state)
{
    DrawnFrames(state, true);
}
BENCHMARK(BM_UIAndWorldDrawnFrameWithSpawn)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
