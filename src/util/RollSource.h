#pragma once

#include <concepts>

namespace game
{

// Where the random helpers take their draws from: platform::Random (the shared generator by
// default) or, in tests, a scripted source. Value() is a roll, a uniform float in [0, 1] with both
// ends included; Range(0, n) is a random index below n.
template <class T>
concept RollSource = requires(T& source)
{
    {
        source.Value()
        } -> std::convertible_to<float>;
    {
        source.Range(0, 1)
        } -> std::convertible_to<int>;
};

} // namespace game
