#pragma once

#include "services/AdService.h"
#include "services/AnalyticsService.h"
#include "services/AudioService.h"
#include "services/CrossPromotionService.h"
#include "services/MissionService.h"
#include "services/TutorialService.h"

namespace game
{

// Where the game reaches the services that sit above its callers or run outside the program:
// sound, ads, analytics, missions, the tutorial and cross promotion. Until the component that
// provides one registers itself, a stand-in answers and writes each request to the journal
// (platform::Journal), e.g. "sound ButtonClick" or "banner requested".
// A provider unregisters (Set...(nullptr)) before it is destroyed. Main thread only.
class Services
{
public:
    static AudioService& Audio();
    static AdService& Ads();
    static AnalyticsService& Analytics();
    static MissionService& Missions();
    static TutorialService& Tutorial();
    static CrossPromotionService& CrossPromotion();

    // nullptr puts the stand-in back.
    static void SetAudio(AudioService* service);
    static void SetAds(AdService* service);
    static void SetAnalytics(AnalyticsService* service);
    static void SetMissions(MissionService* service);
    static void SetTutorial(TutorialService* service);
    static void SetCrossPromotion(CrossPromotionService* service);

    // The click that most buttons and every screen switch play before anything else.
    static void PlayButtonClick() { Audio().PlaySoundEffect(SoundEffectType::ButtonClick); }

    // Every service back to its stand-in (tests, scene teardown).
    static void Reset();
};

} // namespace game
