#pragma once

#include "ui/UIScreen.h"

#include <array>
#include <string>
#include <string_view>

namespace platform
{
class Button;
class GameObject;
class Image;
class Slider;
class Text;
} // namespace platform

namespace game
{

// The prompt that asks the player to rate the game: a slider lights one to five stars, and
// submitting sends three stars or more to the store's review page and fewer to a feedback e-mail.
// Due from the fifth game of a run unless answered, put off for a day, or the player is under
// thirteen. Opened by the UIController's DisplayUIRateGame; never on iOS.
class UIRateGame final : public UIScreen
{
public:
    static constexpr int StarCount = 5;
    static constexpr int PostponeMinutes = 1440;
    // Games started in this run after which the prompt may come: it is due from the fifth.
    static constexpr int GamesBeforePrompt = 4;
    static constexpr const char* LitColorHex = "#009688FF";
    static constexpr const char* UnlitColorHex = "#DBDBDBFF";
    static constexpr const char* FeedbackBody = "Please tell us your issue: ";

    UIController::UIType Type() const override { return UIController::UIType::RateGame; }

    // Settings, made before the object wakes; any may be missing.
    void SetPanel(platform::GameObject* panel) { _panel = panel; }
    void SetIconImage(platform::Image* image) { _iconImage = image; }
    void SetTitleText(platform::Text* text) { _titleText = text; }
    void SetStarImages(const std::array<platform::Image*, StarCount>& images) { _starImages = images; }
    void SetStarSlider(platform::Slider* slider) { _starSlider = slider; }
    void SetSubmitButton(platform::Button* button) { _submitButton = button; }
    // A second button made of the submit label, so a tap on the words submits as well.
    void SetSubmitTextButton(platform::Button* button) { _submitTextButton = button; }
    void SetSubmitText(platform::Text* text) { _submitText = text; }
    // Where the feedback e-mail goes, e.g. "feedback@example.com".
    void SetFeedbackEmailAddress(std::string address) { _feedbackEmailAddress = std::move(address); }
    const std::string& FeedbackEmailAddress() const { return _feedbackEmailAddress; }

    // Whether the prompt is due: not answered, not put off past now, the player not under
    // thirteen (by the save record's age range), and more than four games started in this run.
    // False without a save controller.
    bool CanDisplay() const;
    // Shows the prompt when it is due and the platform is not iOS (where its panel is switched
    // off); otherwise refused with a log line and nothing changes.
    void Display(bool displayUIBackground) override;
    // Hides the prompt and resets it: no star lit, slider at 0, submit disabled.
    void Hide(bool hideUIBackground) override;

    // Lights the stars for the slider's value; every change of the value calls it.
    void AndroidSliderValueChangeCheck();

    // The submit buttons: the store page for three stars or more, else the feedback e-mail. The
    // prompt ends for good when the link opened; a link that did not open puts it off as No does.
    void Yes();
    // The postpone button: not again before 1440 minutes have passed.
    void No();

    // How many stars the slider lights now (0 to 5).
    int StarsLit() const;
    // The feedback e-mail link for this platform and the save record's version, subject and body
    // percent-encoded.
    std::string FeedbackMailto() const;
    // Every byte but the unreserved letters, digits and "-._~" as %XX (upper-case hex).
    static std::string PercentEncode(std::string_view text);

protected:
    void Awake() override;

private:
    void ShowStars(int starsLit);
    // Puts the prompt off for a day and saves.
    void Postpone();

    platform::GameObject* _panel = nullptr;
    platform::Image* _iconImage = nullptr;
    platform::Text* _titleText = nullptr;
    std::array<platform::Image*, StarCount> _starImages{};
    platform::Slider* _starSlider = nullptr;
    platform::Button* _submitButton = nullptr;
    platform::Button* _submitTextButton = nullptr;
    platform::Text* _submitText = nullptr;
    std::string _feedbackEmailAddress;
    std::array<bool, StarCount> _starEnabled{};
};

} // namespace game
