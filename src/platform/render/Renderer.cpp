#include "platform/render/Renderer.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Memory.h"
#include "platform/core/Screen.h"
#include "platform/render/CanvasPass.h"
#include "platform/render/DrawLog.h"
#include "platform/render/SpriteTextures.h"
#include "platform/render/TextPieces.h"
#include "platform/render/WorldPass.h"
#include "platform/ui/Text.h"

#include <SDL.h>
#include <chrono>
#include <filesystem>

namespace platform
{
namespace
{
// Released texture pixels after which the heap's free pages are given back.
constexpr size_t ReturnFreedAfterBytes = 1u << 20;
} // namespace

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
    _preparedNext = 0; // what was prepared went with the old target's textures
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
    _preparedNext = 0;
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

void Renderer::PrepareArt(std::vector<ArtSize> art, float referenceHeight)
{
    if (!(referenceHeight >= 1.0f))
    {
        Log::Warning("Renderer: art prepared for a screen " + std::to_string(referenceHeight) +
                     " pixels high refused");
        return;
    }
    _prepared = std::move(art);
    _preparedReferenceHeight = referenceHeight;
    _preparedNext = 0;
    _impl->Sprites.ExpectPrepared();
}

bool Renderer::ArtPrepared() const
{
    if (_impl->Target == nullptr || _prepared.empty() || _impl->Sprites.PreparedTaken())
        return true;
    return _preparedNext == _prepared.size() && _preparedForWidth == Screen::Width() &&
           _preparedForHeight == Screen::Height();
}

void Renderer::PrepareSome()
{
    if (ArtPrepared())
    {
        if (_impl->Sprites.PreparedTaken())
            _prepared.clear();
        return;
    }
    if (_preparedForWidth != Screen::Width() || _preparedForHeight != Screen::Height())
    {
        // The resized screen's first frame released the textures made at the old size.
        _preparedForWidth = Screen::Width();
        _preparedForHeight = Screen::Height();
        _preparedNext = 0;
    }
    const float scale = static_cast<float>(Screen::Height()) / _preparedReferenceHeight;
    const auto start = std::chrono::steady_clock::now();
    while (_preparedNext < _prepared.size() &&
           std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() <
               PrepareMillisecondsPerFrame)
    {
        const ArtSize& art = _prepared[_preparedNext++];
        _impl->Sprites.Prepare({art.File, art.Width * scale, art.Height * scale, art.Rounded});
    }
}

void Renderer::RecordMadeArt(std::vector<ArtSize>* made)
{
    _impl->Sprites.RecordMadeArt(made);
}

size_t Renderer::ArtRasterisations() const
{
    return _impl->Sprites.Rasterisations();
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
    // Textures released (a new screen size, screens no longer shown, texts that changed) leave
    // their pages free in the heap; they are given back once the screen has settled, so a frame
    // in motion never pays for it.
    else if (_releasedBytes >= ReturnFreedAfterBytes)
    {
        Memory::ReturnFreedToSystem();
        _releasedBytes = 0;
    }
    PrepareSome();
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
    _releasedBytes += _impl->Sprites.TakeReleasedBytes() + _impl->Texts.TakeReleasedBytes();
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
