#pragma once

#include "gameplay/GameController.h"

namespace platform
{
class Engine;
} // namespace platform

namespace game
{

// The ad controller with its ad canvas and the desktop's test ad network, the analytics
// controller writing to "Analytics.jsonl" in the data directory, and the attribution controller
// over the recording stand-in. Built after the UI, so the ads draw over it.
void BuildMonetisation(platform::Engine& engine);

// What a run may choose about the scene after it is built and before its first frame.
struct LaunchOptions
{
    // Publish asks for the birth date at a first launch; debug and QA use the debug age range.
    GameController::BuildType Build = GameController::BuildType::PublishBuild;
    bool BannerFailsToLoad = false;
    bool InterstitialFailsToLoad = false;
    bool RewardedVideoFailsToLoad = false;
    // The continue screen, which the shipped game leaves switched off, is offered when a game is lost.
    bool OfferContinue = false;
};

void ApplyLaunchOptions(const LaunchOptions& options);

inline constexpr const char* AnalyticsFileName = "Analytics.jsonl";

} // namespace game
