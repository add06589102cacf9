#pragma once

#include "gameplay/PoolType.h"
#include "platform/core/Math.h"
#include "platform/core/Singleton.h"
#include "platform/tween/TweenValue.h"
#include "platform/ui/Sprite.h"

#include <cstdint>
#include <string>

namespace platform
{
class Image;
class Text;
} // namespace platform

namespace game
{

class ScoreDisplay;

// Settings and operations that belong to the whole application rather than one screen: the
// frame-rate and multi-touch settings, the currency's presentation, the store links, the run
// counters, the game clock (pause and resume), vibration, camera shake, and the only way coins
// and score change. One per game, kept across scene loads, reached through Instance().
class GameController final : public platform::Singleton<GameController>
{
public:
    enum class BuildType
    {
        DebugBuild = 0,
        QABuild = 1,
        PublishBuild = 2,
    };

    enum class TargetFrameRateType
    {
        Uncapped = 0,
        ThirtyFramesPerSecond = 1,
        SixtyFramesPerSecond = 2,
    };

    enum class CurrencyColorType
    {
        MatchCurrencyTextColor = 0,
        SetToColor = 1,
    };

    enum class CurrencyRewardVideoAdRewardAmountType
    {
        MatchShopItemTypePrice = 0,
        SetToAmount = 1,
    };

    // Where the store links point; the hosts and the maker's id prefix are per-game settings.
    struct StoreSettings
    {
        std::string AndroidStoreHost;
        std::string IOSStoreHost;
        std::string ApplicationIdPrefix; // reverse-domain, e.g. "com.maker."
    };

    // The store links rebuilt from the project's folder name; an editor-time check that a tool
    // may run, never the game. A negative Apple id becomes 0.
    struct StoreLinks
    {
        int32_t AppleID = 0;
        std::string AndroidURL;
        std::string IOSURL;
    };
    static StoreLinks ValidateStoreLinks(const std::string& projectDataPath, int32_t appleID,
                                         const StoreSettings& settings);

    void ResetGameCounters();
    void IncrementGamePlayCounter();
    void IncrementGameOverCounter();
    int32_t GamePlayCounter() const { return _gamePlayCounter; }
    int32_t GameOverCounter() const { return _gameOverCounter; }

    // Game time stops at 0 and runs again at exactly 1.
    void PauseGame();
    void ResumeGame();

    // One short vibration, when the player allows it.
    void Vibrate();
    // Shakes the main camera's position; a shake in progress is never restarted or stacked.
    void ShakeCamera(float duration, float strength, int32_t vibrato, float randomness);
    void DoneShaking();
    bool ShakingCamera() const { return _shakingCamera; }
    // Opens the store page for a review on Android (and the desktop) or iOS.
    void RateGame();
    bool CheckInternetAvailability() const;
    // The number with the current culture's group separators and no decimals: 1,234,567.
    std::string NumberToStringCommaNumber(int32_t number) const;

    // Coin changes are saved (once at the end of the frame for all made in it); score changes
    // reach the file with the next save. The display counts to the new total over duration
    // seconds of game time.
    // Totals saturate at the 32-bit limits; RemoveCoin, SetCoin and SetScore never go below 0.
    void AddCoin(int32_t amount, float duration);
    void RemoveCoin(int32_t amount, float duration);
    void SetCoin(int32_t amount, float duration);
    void AddScore(int32_t amount, float duration);
    void SetScore(int32_t amount, float duration);
    // Where score and coin changes are shown; it shows the current totals at once, and nullptr
    // (or a display that unregisters itself when it goes) leaves them unshown.
    void SetScoreDisplay(game::ScoreDisplay* display);
    game::ScoreDisplay* ScoreDisplay() const { return _scoreDisplay; }

    // Takes an object from the pool, shows it with its rectangle at the target's world position
    // plus the buffer, under the container (keeping that position), and returns it; nullptr when
    // the pool has nothing to give.
    platform::GameObject* GetWorldUIProgressBarFromPool(PoolType poolType,
                                                        platform::Transform& parentTransformContainer,
                                                        platform::Transform& targetTransform,
                                                        platform::Vector3 targetBufferPosition);

    // Editor checks of the store links: log a build error when one is missing, else open it.
    void TestAndroidURL();
    void TestIOSURL();

    BuildType Build() const { return _buildType; }
    void SetBuild(BuildType build) { _buildType = build; }
    const std::string& AndroidURL() const { return _androidURL; }
    void SetAndroidURL(std::string url) { _androidURL = std::move(url); }
    const std::string& IOSURL() const { return _iOSURL; }
    void SetIOSURL(std::string url) { _iOSURL = std::move(url); }
    int32_t AppleID() const { return _appleID; }
    void SetAppleID(int32_t appleID) { _appleID = appleID; }

    TargetFrameRateType TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(TargetFrameRateType rate) { _targetFrameRate = rate; }
    bool MultiTouchEnabled() const { return _multiTouchEnabled; }
    void SetMultiTouchEnabled(bool enabled) { _multiTouchEnabled = enabled; }

    // The currency's picture and the text element whose colour its name matches; either may be
    // absent.
    platform::Image* CurrencySprite() const { return _currencySprite; }
    void SetCurrencySprite(platform::Image* image) { _currencySprite = image; }
    platform::Text* CurrencyColorText() const { return _currencyColorText; }
    void SetCurrencyColorText(platform::Text* text) { _currencyColorText = text; }
    // The colour messages give the currency's name: the text element's current colour, the set
    // colour, or opaque white when the choice cannot be met.
    platform::Color CurrentCurrencyColor() const;

    const platform::SpriteRef& DefaultIconSprite() const { return _defaultIconSprite; }
    void SetDefaultIcon(platform::SpriteRef defaultIconSprite)
    {
        _defaultIconSprite = std::move(defaultIconSprite);
    }

    const std::string& CurrencyName() const { return _currencyName; }
    void SetCurrencyName(std::string name) { _currencyName = std::move(name); }
    CurrencyColorType CurrentCurrencyColorType() const { return _currencyColorType; }
    void SetCurrencyColorType(CurrencyColorType type) { _currencyColorType = type; }
    platform::Color CurrencyColor() const { return _currencyColor; }
    void SetCurrencyColor(platform::Color color) { _currencyColor = color; }
    CurrencyRewardVideoAdRewardAmountType CurrentCurrencyRewardVideoAdRewardAmountType() const
    {
        return _currencyRewardVideoAdRewardAmountType;
    }
    // A shop item number; the shop's item type once the shop exists.
    int32_t CurrencyRewardVideoAdShopItemType() const { return _currencyRewardVideoAdShopItemType; }
    int32_t CurrencyRewardVideoAdRewardAmount() const { return _currencyRewardVideoAdRewardAmount; }
    platform::Color RewardColor() const { return _rewardColor; }
    void SetRewardColor(platform::Color color) { _rewardColor = color; }
    platform::Color WarningColor() const { return _warningColor; }
    void SetWarningColor(platform::Color color) { _warningColor = color; }

protected:
    void Awake() override;
    void Start() override;

private:
    void ApplyFrameRate();
    // The display counts to the record's new total over the game seconds.
    void ShowScore(float durationSeconds) const;
    void ShowCoin(float durationSeconds) const;

    TargetFrameRateType _targetFrameRate = TargetFrameRateType::SixtyFramesPerSecond;
    bool _multiTouchEnabled = true;
    platform::Image* _currencySprite = nullptr;
    std::string _currencyName;
    platform::Text* _currencyColorText = nullptr;
    platform::SpriteRef _defaultIconSprite;
    CurrencyColorType _currencyColorType = CurrencyColorType::MatchCurrencyTextColor;
    platform::Color _currencyColor = platform::Color::White();
    CurrencyRewardVideoAdRewardAmountType _currencyRewardVideoAdRewardAmountType =
        CurrencyRewardVideoAdRewardAmountType::MatchShopItemTypePrice;
    int32_t _currencyRewardVideoAdShopItemType = 1;
    int32_t _currencyRewardVideoAdRewardAmount = 25;
    platform::Color _rewardColor = platform::Color::White();
    platform::Color _warningColor = platform::Color::White();
    game::ScoreDisplay* _scoreDisplay = nullptr;
    BuildType _buildType = BuildType::DebugBuild;
    int32_t _appleID = 0;
    std::string _androidURL;
    std::string _iOSURL;

    int32_t _gamePlayCounter = 0; // games started since launch
    int32_t _gameOverCounter = 0; // games ended since launch
    bool _shakingCamera = false;
    // The running shake; it dies with its camera without completing, which also ends the shake.
    platform::TweenHandle _shakeTween;
};

} // namespace game
