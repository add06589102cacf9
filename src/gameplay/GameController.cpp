#include "gameplay/GameController.h"

#include "diagnostics/Debug.h"
#include "gameplay/PoolController.h"
#include "gameplay/ScoreDisplay.h"
#include "platform/core/Camera.h"
#include "platform/core/Time.h"
#include "platform/device/Culture.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Text.h"
#include "progression/SaveGameController.h"
#include "services/Services.h"
#include "util/SaturatingMath.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace game
{
namespace
{
// The save record, or nullptr (and one line in the log) when the scene has no save controller:
// coins and score have nowhere to live then, so the change is refused.
SaveGameData* Record(const char* operation)
{
    if (SaveGameController* save = SaveGameController::Instance())
        return &save->SaveGameData();
    Debug::LogWarning(std::string("GameController: ") + operation +
                      " refused: there is no SaveGameController in the scene");
    return nullptr;
}

void Save()
{
    SaveGameController::Instance()->SaveGame();
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The second-to-last element of the path split at "/": the project's folder name.
std::string ProjectFolderName(const std::string& dataPath)
{
    std::vector<std::string> parts;
    size_t begin = 0;
    for (;;)
    {
        const size_t slash = dataPath.find('/', begin);
        parts.push_back(dataPath.substr(begin, slash - begin));
        if (slash == std::string::npos)
            break;
        begin = slash + 1;
    }
    return parts.size() >= 2 ? parts[parts.size() - 2] : std::string();
}
} // namespace

GameController::StoreLinks GameController::ValidateStoreLinks(const std::string& projectDataPath,
                                                              int32_t appleID, const StoreSettings& settings)
{
    StoreLinks links;
    links.AppleID = std::max(appleID, 0);
    const std::string folder = Lower(ProjectFolderName(projectDataPath));

    std::string applicationId = folder;
    std::erase_if(applicationId, [](char c) { return c == '-' || c == ' '; });
    links.AndroidURL = "https://" + settings.AndroidStoreHost +
                       "/store/apps/details?id=" + settings.ApplicationIdPrefix + applicationId;

    std::string appName = folder;
    std::replace(appName.begin(), appName.end(), ' ', '-');
    links.IOSURL = "https://" + settings.IOSStoreHost + "/ca/app/" + appName + "/id" +
                   std::to_string(links.AppleID) + "?mt=8";
    return links;
}

void GameController::Awake()
{
    ClaimInstance();
}

void GameController::Start()
{
    if (Instance() != this)
        return;
    ApplyFrameRate();
    platform::Input::SetMultiTouchEnabled(_multiTouchEnabled);
}

void GameController::ApplyFrameRate()
{
    switch (_targetFrameRate)
    {
    case TargetFrameRateType::SixtyFramesPerSecond:
        platform::Time::SetTargetFrameRate(60);
        platform::Time::SetVSyncCount(0);
        break;
    case TargetFrameRateType::ThirtyFramesPerSecond:
        platform::Time::SetTargetFrameRate(30);
        platform::Time::SetVSyncCount(2);
        break;
    case TargetFrameRateType::Uncapped:
        break;
    }
}

void GameController::ResetGameCounters()
{
    _gamePlayCounter = 0;
    _gameOverCounter = 0;
}

void GameController::IncrementGamePlayCounter()
{
    _gamePlayCounter = SaturatingAdd(_gamePlayCounter, 1);
}
void GameController::IncrementGameOverCounter()
{
    _gameOverCounter = SaturatingAdd(_gameOverCounter, 1);
}

void GameController::PauseGame()
{
    platform::Time::SetTimeScale(0.0f);
}
void GameController::ResumeGame()
{
    platform::Time::SetTimeScale(1.0f);
}

void GameController::Vibrate()
{
    const SaveGameData* record = Record("Vibrate");
    if (record != nullptr && record->VibrateEnabled)
        platform::Device::Vibrate();
}

void GameController::ShakeCamera(float duration, float strength, int32_t vibrato, float randomness)
{
    platform::TweenManager& tweens = platform::TweenManager::Current();
    if (_shakingCamera && tweens.IsActive(_shakeTween))
        return;
    _shakingCamera = false;
    platform::Camera* camera = platform::Camera::Main();
    if (camera == nullptr)
    {
        Debug::LogWarning("GameController: no main camera to shake");
        return;
    }
    _shakingCamera = true;
    const platform::Ref<Component> self = SelfRef();
    // Only x and y: the camera keeps its distance to the field.
    _shakeTween = tweens
                      .ShakePosition(*this, camera->Transform(), duration, {strength, strength, 0.0f},
                                     vibrato, randomness, true)
                      .OnComplete(
                          [self]
                          {
                              if (auto* controller = dynamic_cast<GameController*>(self.Get()))
                                  controller->DoneShaking();
                          });
}

void GameController::DoneShaking()
{
    _shakingCamera = false;
}

void GameController::RateGame()
{
    Services::PlayButtonClick();
    switch (platform::Device::Platform())
    {
    case platform::Device::PlatformType::Android:
    case platform::Device::PlatformType::Desktop:
        platform::Device::OpenURL(_androidURL);
        break;
    case platform::Device::PlatformType::IOS:
        platform::Device::OpenURL(_iOSURL + "&action=write-review");
        break;
    }
}

platform::Color GameController::CurrentCurrencyColor() const
{
    switch (_currencyColorType)
    {
    case CurrencyColorType::MatchCurrencyTextColor:
        if (_currencyColorText != nullptr)
            return _currencyColorText->GetColor();
        break;
    case CurrencyColorType::SetToColor:
        return _currencyColor;
    }
    return platform::Color::White();
}

bool GameController::CheckInternetAvailability() const
{
    return platform::Device::InternetReachability() != platform::Device::NetworkReachability::NotReachable;
}

std::string GameController::NumberToStringCommaNumber(int32_t number) const
{
    return platform::Culture::FormatNumber(number);
}

void GameController::AddCoin(int32_t amount, float duration)
{
    SaveGameData* record = Record("AddCoin");
    if (record == nullptr)
        return;
    record->Coin = SaturatingAdd(record->Coin, amount);
    Save();
    ShowCoin(duration);
}

void GameController::RemoveCoin(int32_t amount, float duration)
{
    SaveGameData* record = Record("RemoveCoin");
    if (record == nullptr)
        return;
    record->Coin = std::max(SaturatingSubtract(record->Coin, amount), 0);
    Save();
    ShowCoin(duration);
}

void GameController::SetCoin(int32_t amount, float duration)
{
    SaveGameData* record = Record("SetCoin");
    if (record == nullptr)
        return;
    record->Coin = std::max(amount, 0);
    Save();
    ShowCoin(duration);
}

void GameController::AddScore(int32_t amount, float duration)
{
    SaveGameData* record = Record("AddScore");
    if (record == nullptr)
        return;
    record->Score = SaturatingAdd(record->Score, amount);
    ShowScore(duration);
    // Every mission counted by score sees the new score as its counter.
    Services::Missions().UpdateScoreMissions(record->Score);
}

void GameController::SetScore(int32_t amount, float duration)
{
    SaveGameData* record = Record("SetScore");
    if (record == nullptr)
        return;
    record->Score = std::max(amount, 0);
    ShowScore(duration);
}

void GameController::SetScoreDisplay(game::ScoreDisplay* display)
{
    _scoreDisplay = display;
    if (display == nullptr || SaveGameController::Instance() == nullptr)
        return;
    ShowScore(0.0f);
    ShowCoin(0.0f);
}

void GameController::ShowScore(float durationSeconds) const
{
    if (_scoreDisplay != nullptr)
        _scoreDisplay->UpdateScoreText(durationSeconds);
}

void GameController::ShowCoin(float durationSeconds) const
{
    if (_scoreDisplay != nullptr)
        _scoreDisplay->UpdateCoinText(durationSeconds);
}

platform::GameObject* GameController::GetWorldUIProgressBarFromPool(
    PoolType poolType, platform::Transform& parentTransformContainer, platform::Transform& targetTransform,
    platform::Vector3 targetBufferPosition)
{
    PoolController* pools = PoolController::Instance();
    platform::GameObject* bar = pools != nullptr ? pools->GetPooledObject(poolType) : nullptr;
    if (bar == nullptr)
    {
        Debug::LogWarning("GameController: the pool " + std::string(PoolTypeName(poolType)) +
                          " has no progress bar to give");
        return nullptr;
    }
    bar->SetActive(true);
    bar->Transform().SetPosition(targetTransform.Position() + targetBufferPosition);
    bar->Transform().SetParent(&parentTransformContainer, true);
    return bar;
}

void GameController::TestAndroidURL()
{
    if (_androidURL.empty())
    {
        Debug::LogError(
            "Build Error - Android store page URL not setup properly.\nWill fail android publish build.");
        return;
    }
    platform::Device::OpenURL(_androidURL);
}

void GameController::TestIOSURL()
{
    if (_iOSURL.empty())
    {
        Debug::LogError("Build Error - iOS store page URL not setup properly.\nWill fail iOS publish build.");
        return;
    }
    platform::Device::OpenURL(_iOSURL);
}

} // namespace game
