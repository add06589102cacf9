#include "scenes/GameScene.h"

#include "diagnostics/DebugException.h"
#include "diagnostics/DebugFile.h"
#include "gameplay/GameController.h"
#include "platform/core/Engine.h"
#include "platform/ui/PointerInput.h"
#include "progression/SaveGameController.h"

namespace game
{

void BuildGameScene(platform::Scene& /*scene*/)
{
    platform::Engine& engine = platform::Engine::Current();

    // The log comes first so that whatever the others report on waking reaches the file.
    platform::GameObject& debug = engine.CreateObject("Debug");
    debug.AddComponent<DebugFile>();
    debug.AddComponent<DebugException>();

    engine.CreateObject("SaveGameController").AddComponent<SaveGameController>();
    engine.CreateObject("GameController").AddComponent<GameController>();
}

void SetUpEngine(platform::Engine& engine)
{
    platform::ConnectPointerInput(engine);
    engine.RegisterScene(GameSceneName, BuildGameScene);
}

} // namespace game
