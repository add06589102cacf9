#include "platform/render/SpriteRenderer.h"

#include "platform/core/Engine.h"
#include "platform/render/SpriteRegistry.h"

#include <map>
#include <memory>

namespace platform
{
namespace
{
// One shared sprite per file name: switching a trap between its two pictures every two seconds
// must not allocate each time.
const SpriteRef& SpriteOfFile(const std::string& fileName)
{
    static std::map<std::string, SpriteRef> sprites;
    SpriteRef& sprite = sprites[fileName];
    if (!sprite)
    {
        auto made = std::make_shared<Sprite>();
        made->Path = fileName;
        sprite = std::move(made);
    }
    return sprite;
}
} // namespace

void SpriteRenderer::SetSortingLayerName(std::string layer)
{
    if (layer == _sortingLayerName)
        return;
    _sortingLayerName = std::move(layer);
    ++_sortingVersion;
}

void SpriteRenderer::SetSortingOrder(int order)
{
    if (order == _sortingOrder)
        return;
    _sortingOrder = order;
    ++_sortingVersion;
}

void SpriteRenderer::OnEnable()
{
    Object().OwnerEngine().System<SpriteRegistry>().Add(*this);
}

void SpriteRenderer::OnDisable()
{
    if (SpriteRegistry* registry = Object().OwnerEngine().FindSystem<SpriteRegistry>())
        registry->Remove(*this);
}

void SpriteRenderer::OnDestroy()
{
    OnDisable();
}

void SpriteRenderer::SetSpriteFile(const std::string& fileName)
{
    if (fileName.empty())
    {
        _sprite.reset();
        return;
    }
    _sprite = SpriteOfFile(fileName);
}

} // namespace platform
