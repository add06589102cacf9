#include "platform/render/TextPieces.h"

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/DrawLog.h"
#include "platform/render/SdlConvert.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasurer.h"

#include <algorithm>
#include <cmath>

namespace platform
{
namespace
{
// The font size the measurer works at; widths scale linearly from it.
constexpr int MeasureFontPixels = 64;
constexpr int MaxFontPixels = 512;
// Frames a font may go unused before it is closed, and how often that is looked at.
constexpr unsigned KeptFontFrames = 120;
constexpr unsigned FontCheckEveryFrames = 30;
// Texts whose measured widths are kept before the memo starts again.
constexpr size_t MaxMeasuredWidths = 2048;
} // namespace

// Widths and line heights from the font the renderer draws with.
class TextPieces::FontMeasurer final : public TextMeasurer
{
public:
    explicit FontMeasurer(TTF_Font* font) : _font(font) {}
    ~FontMeasurer() override { TTF_CloseFont(_font); }

    float Width(std::string_view utf8, float fontSize, bool bold) const override
    {
        if (utf8.empty() || fontSize <= 0.0f)
            return 0.0f;
        // Layout asks for the same words again and again; the font is asked once per word and
        // style while the memo stays small.
        // The key is the text with a last byte for the style; without it, the text for the font.
        _buffer.assign(utf8);
        _buffer += bold ? '\1' : '\0';
        if (const auto it = _widths.find(_buffer); it != _widths.end())
            return static_cast<float>(it->second) * fontSize / MeasureFontPixels;
        TTF_SetFontStyle(_font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        int width = 0;
        int height = 0;
        if (TTF_SizeUTF8(_font, std::string(utf8).c_str(), &width, &height) != 0)
            return TextMeasurer::Width(utf8, fontSize, bold);
        if (_widths.size() >= MaxMeasuredWidths)
            _widths.clear();
        _widths.emplace(_buffer, width);
        return static_cast<float>(width) * fontSize / MeasureFontPixels;
    }

    float LineHeight(float fontSize) const override
    {
        return static_cast<float>(TTF_FontLineSkip(_font)) * fontSize / MeasureFontPixels;
    }

private:
    TTF_Font* _font;
    mutable std::string _buffer;
    // Widths at the measuring size by text and a last byte for the style.
    mutable std::unordered_map<std::string, int> _widths;
};

void TextPieces::Start(SDL_Renderer* target, const std::string& fontFile)
{
    _target = target;
    _fontFile = fontFile;
    if (TTF_Init() != 0)
    {
        Log::Error(std::string("Renderer: the text library does not start: ") + TTF_GetError());
        return;
    }
    _ttfReady = true;
    TTF_Font* measureFont = TTF_OpenFont(_fontFile.c_str(), MeasureFontPixels);
    if (measureFont == nullptr)
    {
        if (!_fontFault)
            Log::Error("Renderer: no text is drawn, the font " + _fontFile + " cannot be read");
        _fontFault = true;
        return;
    }
    _measurer = std::make_shared<FontMeasurer>(measureFont);
    TextMeasurer::SetCurrent(_measurer);
}

void TextPieces::ReleaseTextures()
{
    for (auto& [text, entry] : _entries)
        DropPieces(entry.Pieces);
    _entries.clear();
}

void TextPieces::Release()
{
    ReleaseTextures();
    for (auto& [size, open] : _fonts)
        if (open.Font != nullptr)
            TTF_CloseFont(open.Font);
    _fonts.clear();
    if (_measurer && &TextMeasurer::Current() == _measurer.get())
        TextMeasurer::SetCurrent(nullptr);
    _measurer.reset();
    if (_ttfReady)
        TTF_Quit();
    _ttfReady = false;
    _target = nullptr;
}

void TextPieces::Forget(const Text& text)
{
    const auto it = _entries.find(&text);
    if (it == _entries.end())
        return;
    DropPieces(it->second.Pieces);
    _entries.erase(it);
}

void TextPieces::DropPieces(std::vector<Piece>& pieces)
{
    for (Piece& piece : pieces)
        if (piece.Texture != nullptr)
        {
            _releasedBytes += SdlConvert::TextureBytes(piece.Texture);
            SDL_DestroyTexture(piece.Texture);
            DrawLog::TexturesChanged();
        }
    pieces.clear();
}

TTF_Font* TextPieces::Font(int pixels)
{
    pixels = std::clamp(pixels, 1, MaxFontPixels);
    if (const auto it = _fonts.find(pixels); it != _fonts.end())
    {
        it->second.LastFrame = _frame;
        return it->second.Font;
    }
    TTF_Font* font = _ttfReady ? TTF_OpenFont(_fontFile.c_str(), pixels) : nullptr;
    _fonts.emplace(pixels, OpenFont{font, _frame});
    return font;
}

void TextPieces::BeginFrame()
{
    ++_frame;
    if (_frame % FontCheckEveryFrames != 0)
        return;
    for (auto it = _fonts.begin(); it != _fonts.end();)
    {
        if (it->second.LastFrame + KeptFontFrames < _frame)
        {
            if (it->second.Font != nullptr)
                TTF_CloseFont(it->second.Font);
            it = _fonts.erase(it);
        }
        else
            ++it;
    }
}

void TextPieces::Draw(const Text& text, float canvasScale)
{
    if (!_measurer || text.GetText().empty())
        return;
    const RectTransform& rectTransform = text.RectTransform();
    const Rect rect = rectTransform.ScreenRect();
    const Vector2 localSize = rectTransform.Size();
    const float pixelScale = canvasScale > 0.0f ? canvasScale : 1.0f;
    // Drawn size over the size the pieces were made at (a scale tween stretches them).
    const float stretch = localSize.x > 0.0f ? rect.width / localSize.x / pixelScale : 1.0f;
    const std::vector<Text::Line>& lines = text.Lines();

    const float groupAlpha = text.Alpha() > 0.0f ? text.DrawAlpha() / text.Alpha() : 0.0f;
    const float s = pixelScale * stretch;
    float total = 0.0f;
    float widest = 0.0f;
    for (const Text::Line& line : lines)
    {
        total += line.Height * s;
        widest = std::max(widest, line.Width * s);
    }
    const int alignment = static_cast<int>(text.GetAlignment());
    const int column = alignment % 3;
    const int row = alignment / 3;
    float top = rect.YMax();
    if (row == 1)
        top = rect.Center().y + total * 0.5f;
    else if (row == 2)
        top = rect.y + total;
    // Text wholly off the screen (on a parked screen) makes no pieces: its lines lie between
    // the rectangle's edge and the widest line's width from it.
    const float left = column == 0   ? rect.x
                       : column == 1 ? rect.Center().x - widest * 0.5f
                                     : rect.XMax() - widest;
    if (left >= static_cast<float>(Screen::Width()) || left + widest <= 0.0f || top <= 0.0f ||
        top - total >= static_cast<float>(Screen::Height()))
        return;

    Entry& entry = _entries[&text];
    if (entry.Text != text.GetText() || entry.FontSize != text.FontSize() || entry.Bold != text.Bold() ||
        entry.Rich != text.RichTextEnabled() || entry.RectWidth != localSize.x ||
        entry.PixelScale != pixelScale || entry.MeasurerVersion != TextMeasurer::Version())
    {
        // Runs that read as before keep their textures: a block whose figures change redraws
        // only the lines that show them.
        std::vector<Piece> previous = std::move(entry.Pieces);
        entry.Pieces.clear();
        entry.Text = text.GetText();
        entry.FontSize = text.FontSize();
        entry.Bold = text.Bold();
        entry.Rich = text.RichTextEnabled();
        entry.RectWidth = localSize.x;
        entry.PixelScale = pixelScale;
        entry.MeasurerVersion = TextMeasurer::Version();
        for (size_t l = 0; l < lines.size(); ++l)
            for (size_t r = 0; r < lines[l].Runs.size(); ++r)
                entry.Pieces.push_back(Reused(previous, text, lines[l].Runs[r], pixelScale,
                                              static_cast<int>(l), static_cast<int>(r)));
        DropPieces(previous);
    }

    const float screenH = static_cast<float>(Screen::Height());
    size_t piece = 0;
    for (size_t l = 0; l < lines.size(); ++l)
    {
        const Text::Line& line = lines[l];
        const float width = line.Width * s;
        float x = rect.x;
        if (column == 1)
            x = rect.Center().x - width * 0.5f;
        else if (column == 2)
            x = rect.XMax() - width;
        const float bottom = top - line.Height * s;
        for (; piece < entry.Pieces.size() && entry.Pieces[piece].Line == static_cast<int>(l); ++piece)
        {
            const Piece& p = entry.Pieces[piece];
            const float w = static_cast<float>(p.Width) * stretch;
            const float h = static_cast<float>(p.Height) * stretch;
            Color c = p.Texture != nullptr ? text.RunColor(line.Runs[static_cast<size_t>(p.Run)]) : Color{};
            c.a *= groupAlpha;
            const SDL_Color tint = SdlConvert::ToSdl(c);
            // An invisible or vanishing piece costs the renderer a copy all the same.
            if (p.Texture != nullptr && tint.a > 0 && w >= 0.5f && h >= 0.5f)
            {
                SDL_SetTextureColorMod(p.Texture, tint.r, tint.g, tint.b);
                SDL_SetTextureAlphaMod(p.Texture, tint.a);
                const SDL_FRect dest =
                    SdlConvert::AtTextureSize({x, screenH - bottom - h, w, h}, p.Width, p.Height);
                DrawLog::Copy(_target, p.Texture, nullptr, dest);
            }
            x += w;
        }
        top = bottom;
    }
}

TextPieces::Piece TextPieces::Reused(std::vector<Piece>& previous, const Text& text, const TextRun& run,
                                     float pixelScale, int line, int runIndex)
{
    const int pixels = static_cast<int>(std::lround(text.RunFontSize(run) * pixelScale));
    const bool bold = text.RunBold(run);
    for (Piece& old : previous)
        if (old.Texture != nullptr && old.FontPixels == pixels && old.Bold == bold && old.RunText == run.Text)
        {
            Piece piece = std::move(old);
            old = Piece{};
            piece.Line = line;
            piece.Run = runIndex;
            // The font is still in use, so it is not closed while its pieces are reused.
            Font(pixels);
            return piece;
        }
    return MakePiece(text, run, pixelScale, line, runIndex);
}

TextPieces::Piece TextPieces::MakePiece(const Text& text, const TextRun& run, float pixelScale, int line,
                                        int runIndex)
{
    Piece piece;
    piece.Line = line;
    piece.Run = runIndex;
    piece.FontPixels = static_cast<int>(std::lround(text.RunFontSize(run) * pixelScale));
    piece.Bold = text.RunBold(run);
    piece.RunText = run.Text;
    TTF_Font* font = Font(piece.FontPixels);
    if (font == nullptr || run.Text.empty())
        return piece;
    TTF_SetFontStyle(font, piece.Bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, run.Text.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr)
        return piece;
    piece.Width = surface->w;
    piece.Height = surface->h;
    piece.Texture = SDL_CreateTextureFromSurface(_target, surface);
    DrawLog::TexturesChanged();
    SDL_FreeSurface(surface);
    if (piece.Texture != nullptr)
        SDL_SetTextureBlendMode(piece.Texture, SDL_BLENDMODE_BLEND);
    return piece;
}

} // namespace platform
