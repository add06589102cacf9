#pragma once

#include <deque>
#include <gtest/gtest.h>
#include <initializer_list>

// A roll source that hands out the draws a test scripted, in order, and counts what was taken.
// Running out is a test failure: the code drew more than the test expected.
class ScriptedRolls
{
public:
    ScriptedRolls(std::initializer_list<float> rolls = {}, std::initializer_list<int> indexes = {})
        : _rolls(rolls), _indexes(indexes)
    {
    }

    float Value()
    {
        ++_rollsDrawn;
        if (_rolls.empty())
        {
            ADD_FAILURE() << "more rolls drawn than scripted";
            return 0.0f;
        }
        const float roll = _rolls.front();
        _rolls.pop_front();
        return roll;
    }

    int Range(int min, int max)
    {
        ++_indexesDrawn;
        _lastRangeMax = max;
        if (_indexes.empty())
        {
            ADD_FAILURE() << "more indexes drawn than scripted";
            return min;
        }
        const int index = _indexes.front();
        _indexes.pop_front();
        return index;
    }

    int RollsDrawn() const { return _rollsDrawn; }
    int IndexesDrawn() const { return _indexesDrawn; }
    int LastRangeMax() const { return _lastRangeMax; }

private:
    std::deque<float> _rolls;
    std::deque<int> _indexes;
    int _rollsDrawn = 0;
    int _indexesDrawn = 0;
    int _lastRangeMax = -1;
};
