#pragma once

namespace platform
{

class Engine;

// Feeds the frame's touches and mouse presses from the input system to the UI event system,
// in the same frame: the input system latches first, then the event system routes.
void ConnectPointerInput(Engine& engine);

} // namespace platform
