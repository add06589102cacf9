#pragma once

#include <functional>

namespace game
{

// What a window does to the game besides its input: the play area takes a new size in pixels,
// or the application loses focus (pausing it) or gets it back.
struct WindowChange
{
    enum class Kind
    {
        Resize,
        Focus,
    };

    Kind Change = Kind::Resize;
    int Width = 0;       // Resize
    int Height = 0;      // Resize
    bool Focused = true; // Focus

    bool operator==(const WindowChange&) const = default;
};

using WindowChangeHandler = std::function<void(const WindowChange&)>;

} // namespace game
