#pragma once

namespace game
{

// Opens the tutorial over a starting game when it is due. Reached through Services::Tutorial().
class TutorialService
{
public:
    virtual ~TutorialService() = default;

    virtual void DisplayTutorial() = 0;
};

} // namespace game
