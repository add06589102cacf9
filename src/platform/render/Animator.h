#pragma once

#include "platform/core/Component.h"

#include <map>
#include <string>

namespace platform
{

// Plays the named states of an object's animation and holds the parameters that pick them.
// Game code drives it through integer parameters, the playback speed and Play; the renderer
// reads the current state and how far into it playback is.
class Animator : public Component
{
public:
    // Parameters that were never set read 0.
    int GetInteger(const std::string& name) const;
    void SetInteger(const std::string& name, int value) { _integers[name] = value; }

    // Playback rate: 1 is normal, 0 holds the current frame.
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    // Starts the named state from its beginning, also when it is the state already playing.
    void Play(const std::string& stateName);
    const std::string& CurrentStateName() const { return _stateName; }
    // Seconds of playback since the current state started, scaled by Speed.
    float StateTimeSeconds() const { return _stateTimeSeconds; }
    // How many times Play has started a state.
    int PlayCount() const { return _playCount; }

protected:
    void Update() override;

private:
    std::map<std::string, int> _integers;
    std::string _stateName;
    float _speed = 1.0f;
    float _stateTimeSeconds = 0.0f; // game time: stands still while paused
    int _playCount = 0;
};

} // namespace platform
