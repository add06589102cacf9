#include "platform/render/SpriteRenderer.h"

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
