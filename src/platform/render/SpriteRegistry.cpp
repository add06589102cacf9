#include "platform/render/SpriteRegistry.h"

#include "platform/render/SpriteRenderer.h"

#include <algorithm>

namespace platform
{
namespace
{
bool CreatedBefore(const SpriteRenderer* a, const SpriteRenderer* b)
{
    return a->CreationIndex() < b->CreationIndex();
}
} // namespace

void SpriteRegistry::Add(SpriteRenderer& sprite)
{
    const auto at = std::lower_bound(_sprites.begin(), _sprites.end(), &sprite, CreatedBefore);
    if (at != _sprites.end() && *at == &sprite)
        return;
    _sprites.insert(at, &sprite);
    ++_version;
}

void SpriteRegistry::Remove(SpriteRenderer& sprite)
{
    const auto at = std::lower_bound(_sprites.begin(), _sprites.end(), &sprite, CreatedBefore);
    if (at == _sprites.end() || *at != &sprite)
        return;
    _sprites.erase(at);
    ++_version;
}

} // namespace platform
