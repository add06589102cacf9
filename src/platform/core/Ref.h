#pragma once

#include <memory>

namespace platform
{

// A reference that notices when what it points at is destroyed: Get() then returns nullptr
// instead of a dangling pointer. Objects and components hand these out through Ref().
template <class T> class Ref
{
public:
    Ref() = default;
    Ref(T* target, std::weak_ptr<const void> life) : _target(target), _life(std::move(life)) {}

    T* Get() const { return _life.expired() ? nullptr : _target; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool Expired() const { return _life.expired(); }

    template <class U> Ref<U> StaticCast() const { return Ref<U>(static_cast<U*>(_target), _life); }

private:
    T* _target = nullptr;
    std::weak_ptr<const void> _life;
};

} // namespace platform
