#pragma once

namespace platform
{

// The process's heap as the system sees it.
namespace Memory
{
// Gives the pages the heap holds free back to the system, so memory released in a burst (the
// textures of a screen size or of screens no longer shown) stops counting as resident. Costs up to
// about a millisecond; called after such a burst, not every frame. Does nothing where the C
// library cannot.
void ReturnFreedToSystem();
} // namespace Memory

} // namespace platform
