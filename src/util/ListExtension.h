#pragma once

#include "platform/core/Random.h"
#include "util/RollSource.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game
{

// In-place list helpers over std::vector. The random ones draw an index below the count from the
// shared generator unless handed another roll source; on an empty list they draw nothing and
// return the element type's default value (0, or nullptr for pointers).
class ListExtension
{
public:
    ListExtension() = delete;

    template <class T> static void AddToFront(std::vector<T>& list, T item)
    {
        list.insert(list.begin(), std::move(item));
    }

    // Only for 0 < index < count; any other index, 0 included, changes nothing.
    template <class T> static void MoveItemAtIndexToFront(std::vector<T>& list, int index)
    {
        if (index <= 0 || static_cast<size_t>(index) >= list.size())
            return;
        const auto at = list.begin() + index;
        std::rotate(list.begin(), at, at + 1);
    }

    // Callers keep the list non-empty; an empty one is left alone rather than broken.
    template <class T> static void RemoveAtEnd(std::vector<T>& list)
    {
        if (!list.empty())
            list.pop_back();
    }

    template <class T, RollSource R = platform::Random>
    static T GetRandomItem(const std::vector<T>& list, R& rolls = platform::Random::Shared())
    {
        if (list.empty())
            return T{};
        return list[RandomIndex(list, rolls)];
    }

    template <class T, RollSource R = platform::Random>
    static T GetAndRemoveRandomItem(std::vector<T>& list, R& rolls = platform::Random::Shared())
    {
        if (list.empty())
            return T{};
        const size_t index = RandomIndex(list, rolls);
        T item = std::move(list[index]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return item;
    }

    // Removes a random element and returns where it stood; 0 for an empty list.
    template <class T, RollSource R = platform::Random>
    static int GetIndexOfRemovedRandomItem(std::vector<T>& list, R& rolls = platform::Random::Shared())
    {
        if (list.empty())
            return 0;
        const size_t index = RandomIndex(list, rolls);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return static_cast<int>(index);
    }

    // Stores itemToReplace at a random index and returns what stood there.
    template <class T, RollSource R = platform::Random>
    static T GetAndReplaceRandomItem(std::vector<T>& list, T itemToReplace,
                                     R& rolls = platform::Random::Shared())
    {
        if (list.empty())
            return T{};
        const size_t index = RandomIndex(list, rolls);
        T item = std::move(list[index]);
        list[index] = std::move(itemToReplace);
        return item;
    }

    // Descending. NaN counts as the lowest value, so it ends up last here and first ascending.
    static void SortHighestToLowest(std::vector<float>& list)
    {
        SortLowestToHighest(list);
        std::reverse(list.begin(), list.end());
    }
    static void SortHighestToLowest(std::vector<int>& list)
    {
        SortLowestToHighest(list);
        std::reverse(list.begin(), list.end());
    }

    static void SortLowestToHighest(std::vector<float>& list)
    {
        std::sort(list.begin(), list.end(),
                  [](float a, float b)
                  {
                      if (std::isnan(a))
                          return !std::isnan(b);
                      return !std::isnan(b) && a < b;
                  });
    }
    static void SortLowestToHighest(std::vector<int>& list) { std::sort(list.begin(), list.end()); }

private:
    // A source that strays outside [0, count) is clamped, so no scripted or faulty draw can index
    // past the list.
    template <class T, RollSource R> static size_t RandomIndex(const std::vector<T>& list, R& rolls)
    {
        const int count = static_cast<int>(std::min<size_t>(list.size(), 0x7FFFFFFF));
        const int drawn = rolls.Range(0, count);
        return static_cast<size_t>(std::clamp(drawn, 0, count - 1));
    }
};

} // namespace game
