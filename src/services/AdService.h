#pragma once

namespace game
{

// What the screens ask of the ads: the banner, the paced interstitial, the rewarded videos and
// the hour without ads. Reached through Services::Ads().
class AdService
{
public:
    // What a rewarded video pays; the values are fixed.
    enum class RewardBasedVideoAdType
    {
        Currency = 0,               // coins
        AdsTemporarilyDisabled = 1, // an hour without banners and interstitials
        GameContinue = 2,           // the game goes on after game over
    };

    virtual ~AdService() = default;

    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    // Shown only when the pacing allows; the ad service decides.
    virtual void DisplayInterstitial() = 0;
    virtual void DisplayRewardBasedVideo(RewardBasedVideoAdType rewardBasedVideoAdType) = 0;
    // Loads again whatever was spent, when the device is online.
    virtual void CheckInternetConnectionAndRequest() = 0;
    // Starts the hour without banners and interstitials.
    virtual void AdsTemporarilyDisabled() = 0;
    // Coins a rewarded video of kind Currency pays.
    virtual int AdmobRewardBasedVideoRewardAmount() const = 0;
};

const char* RewardBasedVideoAdTypeName(AdService::RewardBasedVideoAdType rewardBasedVideoAdType);

} // namespace game
