#include "ui/UIController.h"

#include "diagnostics/Debug.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progression/SaveGameController.h"
#include "screens/UIConfirm.h"
#include "screens/UICredits.h"
#include "screens/UIGame.h"
#include "screens/UIGameContinue.h"
#include "screens/UIGameOver.h"
#include "screens/UIInfo.h"
#include "screens/UIMainMenu.h"
#include "screens/UIMission.h"
#include "screens/UIOptions.h"
#include "screens/UIPause.h"
#include "screens/UIRateGame.h"
#include "screens/UIShop.h"
#include "screens/UITutorial.h"
#include "ui/UIAnimator.h"
#include "ui/UIScreen.h"

#include <initializer_list>

namespace game
{
namespace
{
using UIType = UIController::UIType;

bool IsOneOf(UIType type, std::initializer_list<UIType> types)
{
    for (UIType t : types)
    {
        if (t == type)
            return true;
    }
    return false;
}

bool SaveFileHacked()
{
    const SaveGameController* save = SaveGameController::Instance();
    return save != nullptr && save->Hacked();
}

// The overlays that must be answered with their own buttons: the back key and taps on the
// background leave them alone.
bool AnsweredOnlyByButtons(UIType type)
{
    return IsOneOf(
        type, {UIType::Pause, UIType::GameContinue, UIType::GameOver, UIType::Tutorial, UIType::RateGame});
}

// A dimmed panel over the whole canvas.
platform::GameObject& BuildPlainBackground(platform::Transform& parent)
{
    platform::GameObject& background = platform::GameObject::Create(UIController::BackgroundName, &parent);
    platform::RectTransform& rect = platform::RectTransform::Of(background);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    background.AddComponent<platform::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    return background;
}
} // namespace

const char* UIController::Name(UIType type)
{
    switch (type)
    {
    case UIType::Display:
        return "Display";
    case UIType::Game:
        return "Game";
    case UIType::Privacy:
        return "Privacy";
    case UIType::MainMenu:
        return "MainMenu";
    case UIType::Options:
        return "Options";
    case UIType::Credits:
        return "Credits";
    case UIType::Shop:
        return "Shop";
    case UIType::Mission:
        return "Mission";
    case UIType::Pause:
        return "Pause";
    case UIType::GameContinue:
        return "GameContinue";
    case UIType::GameOver:
        return "GameOver";
    case UIType::Tutorial:
        return "Tutorial";
    case UIType::RateGame:
        return "RateGame";
    case UIType::Confirm:
        return "Confirm";
    case UIType::Info:
        return "Info";
    }
    return "Unknown";
}

void UIController::Awake()
{
    if (!ClaimInstance())
        return;
    _uiCanvas = GetComponentInChildren<platform::Canvas>(true);
    CreateUIBackground();
    PushUI(UIType::Display);
}

void UIController::CreateUIBackground()
{
    if (_uiCanvas == nullptr)
    {
        Debug::LogError("UIController: no canvas among the children of " + Object().Name() +
                        "; the shared background is not created");
        return;
    }
    platform::Transform& canvas = _uiCanvas->Transform();
    platform::GameObject& background =
        _uiBackgroundTemplate ? _uiBackgroundTemplate(canvas) : BuildPlainBackground(canvas);
    background.SetName(BackgroundName);
    if (background.Transform().Parent() != &canvas)
        background.Transform().SetParent(&canvas, false);
    background.Transform().SetAsFirstSibling();
    _uiBackgroundGO = &background;
    _uiBackgroundRectTransform = &platform::RectTransform::Of(background);
    _uiBackgroundButton = background.GetComponent<platform::Button>();
    if (_uiBackgroundButton == nullptr)
        _uiBackgroundButton = &background.AddComponent<platform::Button>();
    _uiBackgroundButton->OnClick().AddListener([this] { UIBackground(); });
}

void UIController::Start()
{
    HideAllUIExceptFirstUIOnLaunch();
    if (SaveFileHacked())
    {
        if (_screens.UIInfo != nullptr)
            _screens.UIInfo->Hacked();
        else
            Debug::LogError(
                "UIController: the save file failed its check but there is no info dialog to say so");
    }
}

void UIController::SetMainMenuButtons(platform::GameObject* container, platform::GameObject* moreButton,
                                      platform::GameObject* lessButton)
{
    _mainMenuButtonContainer = container;
    _moreButton = moreButton;
    _lessButton = lessButton;
}

void UIController::PushUI(UIType activeUI)
{
    _previousUI = _activeUI;
    // Play again and continue close their overlay and display the game once more while it is
    // still on the stack: one entry stays, or every replay would leave another Game behind.
    if (_uiStack.empty() || _uiStack.back() != activeUI)
        _uiStack.push_back(activeUI);
    _activeUI = activeUI;
}

void UIController::PopUI()
{
    // The bottom entry stays: every Hide pairs with an earlier Display, so a pop that reaches it
    // is a mistake in the caller, and an empty stack would leave no active screen at all.
    if (_uiStack.size() <= 1)
    {
        Debug::LogWarning(std::string("UIController: PopUI refused on the bottom of the stack (") +
                          Name(_activeUI) + "); a Hide without its Display");
        return;
    }
    _previouslyUsedUI = _activeUI;
    _uiStack.pop_back();
    _activeUI = _uiStack.back();
}

UIScreen* UIController::ScreenOf(UIType type) const
{
    switch (type)
    {
    case UIType::Game:
        return _screens.UIGame;
    case UIType::MainMenu:
        return _screens.UIMainMenu;
    case UIType::Options:
        return _screens.UIOptions;
    case UIType::Credits:
        return _screens.UICredits;
    case UIType::Shop:
        return _screens.UIShop;
    case UIType::Mission:
        return _screens.UIMission;
    case UIType::Pause:
        return _screens.UIPause;
    case UIType::GameContinue:
        return _screens.UIGameContinue;
    case UIType::GameOver:
        return _screens.UIGameOver;
    case UIType::Tutorial:
        return _screens.UITutorial;
    case UIType::RateGame:
        return _screens.UIRateGame;
    case UIType::Confirm:
        return _screens.UIConfirm;
    case UIType::Info:
        return _screens.UIInfo;
    case UIType::Display:
    case UIType::Privacy:
        break;
    }
    return nullptr;
}

void UIController::Display(UIScreen* screen, bool displayUIBackground)
{
    if (screen == nullptr)
    {
        Debug::LogError("UIController: a screen to display is not set on the controller");
        return;
    }
    screen->Display(displayUIBackground);
}

void UIController::Hide(UIScreen* screen, bool hideUIBackground)
{
    if (screen == nullptr)
    {
        Debug::LogError("UIController: a screen to hide is not set on the controller");
        return;
    }
    screen->Hide(hideUIBackground);
}

void UIController::RefuseDisplay()
{
    Debug::Log(DisplayNotImplementedMessage);
}

void UIController::DisplayUIGame()
{
    PlayButtonClick();
    switch (_activeUI)
    {
    case UIType::Display:
        break;
    case UIType::MainMenu:
        Hide(_screens.UIMainMenu, false);
        break;
    case UIType::GameContinue:
        Hide(_screens.UIGameContinue, true);
        break;
    case UIType::GameOver:
        Hide(_screens.UIGameOver, true);
        break;
    default:
        RefuseDisplay();
        return;
    }
    Display(_screens.UIGame, false);
}

void UIController::DisplayUIMainMenu()
{
    PlayButtonClick();
    switch (_activeUI)
    {
    case UIType::Display:
        break;
    case UIType::Options:
        Hide(_screens.UIOptions, false);
        break;
    case UIType::Pause:
        Hide(_screens.UIPause, true);
        Hide(_screens.UIGame, false);
        break;
    case UIType::GameOver:
        Hide(_screens.UIGameOver, true);
        Hide(_screens.UIGame, false);
        break;
    case UIType::Info:
        // The blocking notice may be up: the menu must not open behind it.
        return;
    default:
        RefuseDisplay();
        return;
    }
    Display(_screens.UIMainMenu, false);
}

void UIController::DisplayInPlaceOfMainMenu(UIScreen* screen)
{
    PlayButtonClick();
    if (_activeUI != UIType::MainMenu)
        return RefuseDisplay();
    Hide(_screens.UIMainMenu, false);
    Display(screen, false);
}

void UIController::DisplayUIOptions()
{
    DisplayInPlaceOfMainMenu(_screens.UIOptions);
}
void UIController::DisplayUICredits()
{
    DisplayInPlaceOfMainMenu(_screens.UICredits);
}
void UIController::DisplayUIShop()
{
    DisplayInPlaceOfMainMenu(_screens.UIShop);
}
void UIController::DisplayUIMission()
{
    DisplayInPlaceOfMainMenu(_screens.UIMission);
}

void UIController::DisplayUIPause()
{
    PlayButtonClick();
    if (_activeUI != UIType::Game)
        return RefuseDisplay();
    Display(_screens.UIPause, true);
}

void UIController::DisplayUIGameContinue()
{
    PlayButtonClick();
    if (_activeUI != UIType::Game)
        return RefuseDisplay();
    Display(_screens.UIGameContinue, false);
}

void UIController::DisplayUIGameOver()
{
    PlayButtonClick();
    if (_activeUI != UIType::Game)
        return RefuseDisplay();
    Display(_screens.UIGameOver, true);
}

void UIController::DisplayUITutorial()
{
    if (_activeUI != UIType::Game)
        return RefuseDisplay();
    Display(_screens.UITutorial, true);
}

void UIController::DisplayUIRateGame()
{
    if (!IsOneOf(_activeUI, {UIType::MainMenu, UIType::Credits, UIType::GameOver}))
        return RefuseDisplay();
    Display(_screens.UIRateGame, true);
}

void UIController::DisplayUIConfirm()
{
    if (!IsOneOf(_activeUI, {UIType::Game, UIType::MainMenu, UIType::Options, UIType::Credits, UIType::Shop,
                             UIType::Mission, UIType::GameOver}))
        return RefuseDisplay();
    Display(_screens.UIConfirm, true);
}

void UIController::DisplayUIInfo()
{
    PlayButtonClick();
    // An info over a confirm would leave two dialogs to answer; it is dropped without a word.
    if (_activeUI == UIType::Confirm)
        return;
    if (!IsOneOf(_activeUI, {UIType::Display, UIType::Game, UIType::MainMenu, UIType::Options,
                             UIType::Credits, UIType::Shop, UIType::Mission, UIType::GameOver}))
        return RefuseDisplay();
    Display(_screens.UIInfo, true);
}

bool UIController::DialogHidesBackground(UIType closing) const
{
    switch (closing)
    {
    case UIType::RateGame:
        return !IsOneOf(_previousUI,
                        {UIType::Pause, UIType::GameOver, UIType::Tutorial, UIType::Confirm, UIType::Info});
    case UIType::Confirm:
        return !IsOneOf(_previousUI,
                        {UIType::Pause, UIType::GameOver, UIType::Tutorial, UIType::RateGame, UIType::Info});
    case UIType::Info:
        return !IsOneOf(_previousUI, {UIType::Pause, UIType::GameOver, UIType::Tutorial, UIType::RateGame,
                                      UIType::Confirm});
    default:
        return true;
    }
}

void UIController::UIHide()
{
    if (!_uiHideEnabled)
        return;
    PlayButtonClick();
    switch (_activeUI)
    {
    case UIType::Game:
        Display(_screens.UIPause, true);
        break;
    case UIType::MainMenu:
        if (_screens.UIConfirm != nullptr)
            _screens.UIConfirm->QuitApplication();
        else
            Debug::LogError("UIController: no confirm dialog to ask whether to exit");
        break;
    case UIType::Options:
    case UIType::Credits:
    case UIType::Shop:
    case UIType::Mission:
        Hide(ScreenOf(_activeUI), false);
        Display(_screens.UIMainMenu, false);
        break;
    case UIType::Pause:
    case UIType::GameContinue:
    case UIType::Tutorial:
        Hide(ScreenOf(_activeUI), true);
        break;
    case UIType::GameOver:
        DisplayUIGame();
        break;
    case UIType::RateGame:
    case UIType::Confirm:
    case UIType::Info:
        Hide(ScreenOf(_activeUI), DialogHidesBackground(_activeUI));
        break;
    case UIType::Display:
    case UIType::Privacy:
        Debug::Log(HideNotImplementedMessage);
        break;
    }
}

void UIController::UIBackground()
{
    if (AnsweredOnlyByButtons(_activeUI))
        return;
    UIHide();
}

void UIController::SetUIBackgroundToPreviousUI()
{
    if (_uiBackgroundGO == nullptr || _previousUI == UIType::Display)
        return;
    platform::Transform& background = _uiBackgroundGO->Transform();
    if (UIScreen* screen = ScreenOf(_previousUI))
    {
        background.SetParent(&screen->Transform(), false);
        background.SetAsFirstSibling();
        return;
    }
    Debug::Log(BackgroundNotImplementedMessage);
    background.SetParent(nullptr, false);
    background.SetAsFirstSibling();
}

void UIController::RemoveUIBackgroundButtonListeners()
{
    if (_uiBackgroundButton != nullptr)
        _uiBackgroundButton->OnClick().RemoveAllListeners();
}

void UIController::HideAllUI()
{
    for (UIAnimator* animator : Object().OwnerEngine().FindObjectsOfType<UIAnimator>(true))
        animator->HideUI();
}

void UIController::HideAllUIExceptFirstUI()
{
    HideAllUI();
    UIScreen* first = _firstUI == FirstUIType::Game ? static_cast<UIScreen*>(_screens.UIGame)
                                                    : static_cast<UIScreen*>(_screens.UIMainMenu);
    if (first == nullptr)
        return;
    if (UIAnimator* animator = first->Animator())
        animator->DisplayUI();
}

void UIController::HideAllUIExceptFirstUIOnLaunch()
{
    if (_hideAllExceptFirstUIOnLaunch)
        HideAllUIExceptFirstUI();
}

void UIController::SetDeviceOrientation(DeviceOrientationType deviceOrientationType)
{
    _deviceOrientationType = deviceOrientationType;
    if (deviceOrientationType == DeviceOrientationType::Portrait)
        SetCanvasScalerReferenceResolution(480.0f, 320.0f);
    else
        SetCanvasScalerReferenceResolution(320.0f, 480.0f);
}

void UIController::SetCanvasScalerReferenceResolution(float width, float height)
{
    auto* scaler = GetComponentInChildren<platform::CanvasScaler>(true);
    if (scaler == nullptr)
    {
        Debug::LogWarning("UIController: no canvas scaler among the children of " + Object().Name());
        return;
    }
    scaler->SetUIScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({width, height});
    scaler->SetMatchWidthOrHeight(0.5f);
}

void UIController::DisplayMoreButtons()
{
    if (_mainMenuButtonContainer == nullptr || _moreButton == nullptr || _lessButton == nullptr)
    {
        Debug::LogWarning("UIController: the main menu's button container or more/less buttons are not set");
        return;
    }
    _lessButton->SetActive(true);
    _moreButton->SetActive(false);
    platform::Transform& container = _mainMenuButtonContainer->Transform();
    _startingPosition = container.LocalPosition();
    // Only the height moves: the rest of the position is left to whatever else places the buttons.
    platform::TweenManager::Current()
        .To(
            *this, [&container] { return container.LocalPosition().y; },
            [&container](float y)
            {
                platform::Vector3 position = container.LocalPosition();
                position.y = y;
                container.SetLocalPosition(position);
            },
            _startingPosition.y + MoreButtonsLift, MoreButtonsSeconds)
        .SetTarget(*_mainMenuButtonContainer);
}

void UIController::DisplayLessButtons()
{
    if (_mainMenuButtonContainer == nullptr || _moreButton == nullptr || _lessButton == nullptr)
    {
        Debug::LogWarning("UIController: the main menu's button container or more/less buttons are not set");
        return;
    }
    _lessButton->SetActive(false);
    _moreButton->SetActive(true);
    platform::TweenManager::Current().LocalMove(*this, _mainMenuButtonContainer->Transform(),
                                                _startingPosition, MoreButtonsSeconds);
}

void UIController::Update()
{
    if (platform::Input::BackKeyDown())
        OnBackKey();
}

void UIController::OnBackKey()
{
    // The custom banner's web view takes the back key itself while it is on screen; that check
    // joins here with the ad controller. iOS has no back key. While the save file is marked as
    // tampered the blocking notice must stay up.
    if (platform::Device::Platform() == platform::Device::PlatformType::IOS)
        return;
    if (SaveFileHacked())
        return;
    if (AnsweredOnlyByButtons(_activeUI))
        return;
    UIHide();
}

} // namespace game
