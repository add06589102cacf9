#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace platform
{

// A list of listeners that a UI control calls when something happens to it (a click, a new
// value). Listeners run in the order they were added; one added or removed while the event is
// being raised takes effect from the next raise.
template <class... Args> class UIEvent
{
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener)
    {
        const int id = _nextId++;
        _listeners.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(int id)
    {
        std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(_listeners.size()); }

    void Invoke(Args... args) const
    {
        const std::vector<Entry> listeners = _listeners;
        for (const Entry& e : listeners)
        {
            if (e.listener)
                e.listener(args...);
        }
    }

private:
    struct Entry
    {
        int id = 0;
        Listener listener;
    };

    std::vector<Entry> _listeners;
    int _nextId = 1;
};

} // namespace platform
