#include "monetisation/MonetisationDump.h"

#include "monetisation/AdController.h"
#include "monetisation/AnalyticsController.h"
#include "monetisation/KochavaController.h"
#include "monetisation/UIPrivacyController.h"
#include "platform/sdk/TestAdNetwork.h"
#include "progression/SaveGameController.h"

#include <nlohmann/json.hpp>

namespace game
{
namespace
{
nlohmann::ordered_json RequestJson(const platform::AdRequest& request)
{
    nlohmann::ordered_json json;
    json["childDirected"] = request.TagForChildDirectedTreatment;
    nlohmann::ordered_json extras = nlohmann::ordered_json::object();
    for (const auto& [key, value] : request.Extras)
        extras[key] = value;
    json["extras"] = extras;
    return json;
}
} // namespace

nlohmann::ordered_json AdsDumpJson()
{
    const AdController* ads = AdController::Instance();
    if (ads == nullptr)
        return nullptr;
    nlohmann::ordered_json json;
    json["setUp"] = ads->AdmobSetUp();
    json["bannerDisplayed"] = ads->BannerDisplayed();
    json["customBannerDisplayed"] = ads->CustomAdDisplaying();
    json["interstitialReady"] = ads->InterstitialReady();
    json["fullScreenAdShowing"] = ads->FullScreenAdShowing();
    json["interstitialsShown"] = ads->InterstitialsShown();
    json["rewardedVideosShown"] = ads->RewardBasedVideosShown();
    const platform::AdNetwork* network = ads->AdNetwork();
    json["interstitialLoaded"] = network != nullptr && network->InterstitialLoaded();
    json["rewardedVideoLoaded"] = ads->IsRewardBasedVideoAdLoaded();
    if (const SaveGameController* save = SaveGameController::Instance())
    {
        json["adsEnabled"] = save->SaveGameData().AdsEnabled;
        json["adsTemporarilyDisabled"] = save->SaveGameData().AdsTemporarilyDisabled;
    }
    if (const auto* test = dynamic_cast<const platform::TestAdNetwork*>(network))
    {
        nlohmann::ordered_json testNetwork;
        testNetwork["bannerVisible"] = test->BannerVisible();
        testNetwork["showing"] = test->ShowingInterstitial()    ? "interstitial"
                                 : test->ShowingRewardedVideo() ? "rewardedVideo"
                                                                : "none";
        nlohmann::ordered_json failing = nlohmann::ordered_json::array();
        for (platform::AdKind kind :
             {platform::AdKind::Banner, platform::AdKind::Interstitial, platform::AdKind::RewardedVideo})
        {
            if (test->FailsToLoad(kind))
                failing.push_back(platform::AdKindName(kind));
        }
        testNetwork["failing"] = failing;
        nlohmann::ordered_json requests = nlohmann::ordered_json::array();
        for (const platform::TestAdNetwork::RequestRecord& record : test->Requests())
        {
            nlohmann::ordered_json entry = RequestJson(record.Request);
            entry["kind"] = platform::AdKindName(record.Kind);
            requests.push_back(std::move(entry));
        }
        testNetwork["requests"] = requests;
        json["testNetwork"] = testNetwork;
    }
    return json;
}

nlohmann::ordered_json PrivacyDumpJson()
{
    const UIPrivacyController* privacy = UIPrivacyController::Instance();
    if (privacy == nullptr)
        return nullptr;
    nlohmann::ordered_json json;
    json["ageRange"] = UIPrivacyController::Name(privacy->AgeRange());
    json["personalDataRefused"] = PersonalDataRefused();
    json["settled"] = privacy->Settled();
    const KochavaController* attribution = KochavaController::Instance();
    json["attributionStarted"] = attribution != nullptr && attribution->Started();
    return json;
}

nlohmann::ordered_json AnalyticsDumpJson()
{
    const AnalyticsController* analytics = AnalyticsController::Instance();
    if (analytics == nullptr)
        return nullptr;
    nlohmann::ordered_json json;
    json["events"] = nlohmann::ordered_json(analytics->SentEvents());
    json["waiting"] = nlohmann::ordered_json(analytics->WaitingEvents());
    return json;
}

} // namespace game
