#pragma once

#include "platform/core/Math.h"

#include <SDL.h>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace platform
{

// The textures of the sprite files for one SDL renderer. Files are read once from the sprite
// folder; SVG art is rasterised again for each size it is drawn at, rounded up to a few steps
// per doubling so that a scale tween reuses textures. A file that is missing or unreadable gives
// a white rounded rectangle, tinted by the colour it is drawn with.
class SpriteTextures
{
public:
    // Sprites whose file cannot be read are this large in pixels before scaling.
    static constexpr float PlaceholderPixels = 100.0f;

    SpriteTextures() = default;
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;
    ~SpriteTextures() { ReleaseTextures(); }

    // The renderer the textures are made for; the caller releases the old textures first.
    void SetTarget(SDL_Renderer* target);
    // Forgets every file read and every texture made from the old folder.
    void SetFolder(std::string folder);
    void ReleaseTextures();

    // The texture of a file at about the given pixel size; "" (or an unreadable file) gives the
    // placeholder. When natural is given it receives the file's own size in pixels.
    SDL_Texture* Texture(const std::string& file, float widthPixels, float heightPixels, Vector2* natural);
    size_t Count() const { return _textures.size(); }

private:
    // What a sprite file holds: its bytes (SVG is rasterised again per size) and natural size.
    struct SourceFile
    {
        bool Readable = false;
        bool Svg = false;
        std::string Bytes;
        Vector2 NaturalPixels{};
    };
    struct Key
    {
        std::string File;
        int Width = 0;
        int Height = 0;
    };
    struct KeyView
    {
        std::string_view File;
        int Width = 0;
        int Height = 0;
    };
    struct KeyLess
    {
        using is_transparent = void;
        template <class A, class B> bool operator()(const A& a, const B& b) const
        {
            const int byFile = std::string_view(a.File).compare(std::string_view(b.File));
            if (byFile != 0)
                return byFile < 0;
            if (a.Width != b.Width)
                return a.Width < b.Width;
            return a.Height < b.Height;
        }
    };

    const SourceFile& Source(const std::string& name);

    SDL_Renderer* _target = nullptr;
    Uint32 _format = SDL_PIXELFORMAT_ARGB8888;
    std::string _folder = "sprites";
    std::map<std::string, SourceFile, std::less<>> _sources;
    std::map<Key, SDL_Texture*, KeyLess> _textures;
};

} // namespace platform
