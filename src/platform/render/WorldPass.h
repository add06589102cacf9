#pragma once

#include <SDL.h>
#include <string>
#include <vector>

namespace platform
{

class Camera;
class SpriteRegistry;
class SpriteRenderer;
class SpriteTextures;

// Clears the target to the main camera's background and draws the world sprites through that
// camera, by sorting layer, then order in the layer. The sprites come from the SpriteRegistry;
// their drawing order is kept until a sprite joins or leaves or a layer or order changes.
class WorldPass
{
public:
    void Draw(SDL_Renderer* target, SpriteTextures& textures, const std::vector<std::string>& layers);

private:
    struct Item
    {
        int Layer = 0;
        int Order = 0;
        size_t Sequence = 0;
        const SpriteRenderer* Sprite = nullptr;
    };

    void Sort(const SpriteRegistry& registry, const std::vector<std::string>& layers);

    void DrawSprite(SDL_Renderer* target, SpriteTextures& textures, const SpriteRenderer& sprite,
                    const Camera& camera, float pixelsPerUnit, float cameraAngle);

    std::vector<Item> _items;
    const SpriteRegistry* _sortedRegistry = nullptr;
    unsigned _sortedRegistryVersion = 0;
    unsigned _sortedSortingVersion = 0;
    std::vector<std::string> _sortedLayers;
};

} // namespace platform
