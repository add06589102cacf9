#include "platform/render/SpriteTextures.h"

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"

#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform
{
namespace
{
// Textures are made at sizes of a few steps per doubling, so a scale tween reuses them.
constexpr int StepsPerDoubling = 4;
constexpr int MinTexturePixels = 4;
constexpr int MaxTexturePixels = 4096;
// Art larger than this is not read into memory.
constexpr std::uintmax_t MaxSpriteFileBytes = 8u << 20;

const char* const PlaceholderSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
    "<rect x=\"0\" y=\"0\" width=\"64\" height=\"64\" rx=\"14\" ry=\"14\" fill=\"#ffffff\"/></svg>";

int TextureBucket(float pixels)
{
    if (!(pixels > MinTexturePixels))
        return MinTexturePixels;
    if (pixels >= MaxTexturePixels)
        return MaxTexturePixels;
    const double steps = std::ceil(std::log2(static_cast<double>(pixels)) * StepsPerDoubling - 1e-9);
    const int bucket = static_cast<int>(std::ceil(std::exp2(steps / StepsPerDoubling) - 1e-6));
    return std::clamp(bucket, MinTexturePixels, MaxTexturePixels);
}

bool EndsWithSvg(std::string_view name)
{
    if (name.size() < 4)
        return false;
    std::string tail(name.substr(name.size() - 4));
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return tail == ".svg";
}
} // namespace

void SpriteTextures::SetTarget(SDL_Renderer* target)
{
    _target = target;
    SDL_RendererInfo info{};
    if (target != nullptr && SDL_GetRendererInfo(target, &info) == 0 && info.num_texture_formats > 0)
        _format = info.texture_formats[0];
}

void SpriteTextures::SetFolder(std::string folder)
{
    _folder = std::move(folder);
    ReleaseTextures();
    _sources.clear();
}

void SpriteTextures::ReleaseTextures()
{
    for (auto& [key, texture] : _textures)
        SDL_DestroyTexture(texture);
    _textures.clear();
}

// Reads one sprite file once: bytes for SVG, the natural size for every kind.
const SpriteTextures::SourceFile& SpriteTextures::Source(const std::string& name)
{
    if (const auto it = _sources.find(name); it != _sources.end())
        return it->second;
    SourceFile& source = _sources[name];
    if (!Renderer::IsPlainFileName(name))
    {
        Log::Warning("Renderer: the sprite name " + name +
                     " is not a plain file name; drawn as a placeholder");
        return source;
    }
    const std::filesystem::path path = std::filesystem::path(_folder) / name;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > MaxSpriteFileBytes)
        return source; // missing or over the cap: drawn as the placeholder, without a log line per file
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    source.Bytes = bytes.str();
    source.Svg = EndsWithSvg(name);
    SDL_RWops* rw = SDL_RWFromConstMem(source.Bytes.data(), static_cast<int>(source.Bytes.size()));
    SDL_Surface* natural = rw != nullptr ? IMG_Load_RW(rw, 1) : nullptr;
    if (natural == nullptr)
    {
        Log::Warning("Renderer: the sprite " + name + " cannot be read; drawn as a placeholder");
        source.Bytes.clear();
        return source;
    }
    source.NaturalPixels = {static_cast<float>(natural->w), static_cast<float>(natural->h)};
    SDL_FreeSurface(natural);
    if (!source.Svg)
        source.Bytes.shrink_to_fit();
    source.Readable = true;
    return source;
}

SDL_Texture* SpriteTextures::Texture(const std::string& file, float widthPixels, float heightPixels,
                                     Vector2* natural)
{
    const SourceFile* source = file.empty() ? nullptr : &Source(file);
    const bool readable = source != nullptr && source->Readable;
    if (natural != nullptr)
        *natural = readable ? source->NaturalPixels : Vector2{PlaceholderPixels, PlaceholderPixels};
    const bool sized = !readable || source->Svg;
    const int w = sized ? TextureBucket(widthPixels) : 0;
    const int h = sized ? TextureBucket(heightPixels) : 0;
    const std::string_view key = readable ? std::string_view(file) : std::string_view();
    if (const auto it = _textures.find(KeyView{key, w, h}); it != _textures.end())
        return it->second;

    SDL_Surface* surface = nullptr;
    if (readable && !source->Svg)
    {
        SDL_RWops* rw = SDL_RWFromConstMem(source->Bytes.data(), static_cast<int>(source->Bytes.size()));
        surface = rw != nullptr ? IMG_Load_RW(rw, 1) : nullptr;
    }
    else
    {
        const std::string_view bytes = readable ? std::string_view(source->Bytes) : PlaceholderSvg;
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        surface = rw != nullptr ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
        if (rw != nullptr)
            SDL_RWclose(rw);
    }
    SDL_Texture* texture = nullptr;
    if (surface != nullptr)
    {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, _format, 0);
        SDL_FreeSurface(surface);
        if (converted != nullptr)
        {
            texture = SDL_CreateTextureFromSurface(_target, converted);
            SDL_FreeSurface(converted);
        }
    }
    if (texture != nullptr)
    {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    // A failure is cached too (as null), so it is not retried every frame.
    _textures.emplace(Key{std::string(key), w, h}, texture);
    return texture;
}

} // namespace platform
