#include "platform/render/Animator.h"

#include "platform/core/Time.h"

namespace platform
{

int Animator::GetInteger(const std::string& name) const
{
    const auto it = _integers.find(name);
    return it == _integers.end() ? 0 : it->second;
}

void Animator::Play(const std::string& stateName)
{
    _stateName = stateName;
    _stateTimeSeconds = 0.0f;
    ++_playCount;
}

void Animator::Update()
{
    _stateTimeSeconds += Time::DeltaTime() * _speed;
}

} // namespace platform
