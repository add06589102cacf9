#include "platform/render/Renderer.h"

#include "platform/core/Engine.h"
#include "platform/render/CanvasPass.h"
#include "platform/render/DrawLog.h"
#include "platform/render/SpriteTextures.h"
#include "platform/render/TextPieces.h"
#include "platform/render/WorldPass.h"
#include "platform/ui/Text.h"

#include <SDL.h>
#include <filesystem>

namespace platform
{

struct Renderer::Impl
{
    SDL_Renderer* Target = nullptr;
    SpriteTextures Sprites;
    TextPieces Texts;
    WorldPass World;
    CanvasPass Canvases;
    DrawLog Recorded; // this frame's calls
    DrawLog Drawn;    // the calls of the frame in the target

    // Everything made for the target, which goes with it.
    void Release()
    {
        Sprites.ReleaseTextures();
        Texts.Release();
        Canvases.Release();
    }
};

Renderer::Renderer() : _impl(std::make_unique<Impl>()), _spriteFolder("sprites"), _fontFile(DefaultFontFile())
{
    _impl->Sprites.SetFolder(_spriteFolder);
}

Renderer::~Renderer() = default;

bool Renderer::HasTarget() const
{
    return _impl->Target != nullptr;
}

void Renderer::SetTarget(SDL_Renderer* target)
{
    if (target == _impl->Target)
        return;
    _impl->Release();
    _impl->Target = target;
    _drawnValid = false;
    if (target == nullptr)
        return;
    _impl->Sprites.SetTarget(target);
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
    _impl->Texts.Start(target, _fontFile);
}

void Renderer::SetSpriteFolder(std::string folder)
{
    _spriteFolder = std::move(folder);
    _impl->Sprites.SetFolder(_spriteFolder);
    _impl->Texts.ReleaseTextures();
}

std::string Renderer::SpriteFolderBesideData(const std::string& dataDir)
{
    return (std::filesystem::path(dataDir) / ".." / "sprites").lexically_normal().string();
}

void Renderer::SetFontFile(std::string path)
{
    _fontFile = std::move(path);
    _impl->Texts.ClearFontFault();
    SDL_Renderer* target = _impl->Target;
    if (target != nullptr)
    {
        _impl->Target = nullptr;
        SetTarget(target);
    }
}

std::string Renderer::DefaultFontFile()
{
    static const char* const candidates[] = {
        "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    std::error_code error;
    for (const char* candidate : candidates)
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate;
    return candidates[0];
}

bool Renderer::IsPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

void Renderer::SetArtCacheFolder(std::string folder)
{
    _impl->Sprites.Raster().SetFolder(std::move(folder));
}

size_t Renderer::PreloadArt()
{
    return _impl->Sprites.PreloadArt();
}

size_t Renderer::CachedSpriteTextures() const
{
    return _impl->Sprites.Count();
}

size_t Renderer::CachedTexts() const
{
    return _impl->Texts.Count();
}

size_t Renderer::LayerCompositions() const
{
    return _impl->Canvases.Compositions();
}

size_t Renderer::OpenFonts() const
{
    return _impl->Texts.FontCount();
}

void Renderer::EndFrame()
{
    _frameChanged = false;
    if (_impl->Target == nullptr || !Engine::HasCurrent())
        return;
    Record();
    const bool same = _drawnValid && _drawnTexturesVersion == DrawLog::TexturesVersion() &&
                      _impl->Recorded.SameAs(_impl->Drawn);
    if (!same)
        Send();
}

void Renderer::OnComponentDestroyed(Component& component)
{
    // Called for a label destroyed alone and for each label of a destroyed object alike.
    if (const auto* text = dynamic_cast<const Text*>(&component))
        _impl->Texts.Forget(*text);
}

void Renderer::Draw()
{
    _frameChanged = false;
    if (_impl->Target == nullptr || !Engine::HasCurrent())
        return;
    Record();
    Send();
}

void Renderer::Record()
{
    _impl->Recorded.Clear();
    DrawLog::SetCurrent(&_impl->Recorded);
    _impl->Sprites.BeginFrame();
    _impl->Texts.BeginFrame();
    _impl->World.Draw(_impl->Target, _impl->Sprites, _sortingLayers);
    _impl->Canvases.Draw(_impl->Target, _impl->Sprites, _impl->Texts);
    DrawLog::SetCurrent(nullptr);
}

void Renderer::Send()
{
    _impl->Recorded.ReplayAll(_impl->Target);
    std::swap(_impl->Recorded, _impl->Drawn);
    _drawnValid = true;
    _drawnTexturesVersion = DrawLog::TexturesVersion();
    _frameChanged = true;
    if (_drawLog != nullptr)
        *_drawLog = _impl->Drawn;
}

} // namespace platform
