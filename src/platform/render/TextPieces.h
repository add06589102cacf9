#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform
{

class Text;
struct TextRun;

// The text of one SDL renderer: the text library, a measurer backed by the font's metrics
// (installed as the current TextMeasurer, so layout measures what is drawn), fonts by pixel
// size (closed when no text has used them for a while, so the sizes of an old window size go),
// and the runs of each label rendered into textures, kept until the label's text, style, width
// or scale or the measurer changes.
class TextPieces
{
public:
    TextPieces() = default;
    TextPieces(const TextPieces&) = delete;
    TextPieces& operator=(const TextPieces&) = delete;
    ~TextPieces() { Release(); }

    // Starts the text library for the target and reads the font; without a readable font no
    // text is drawn, and the fault is logged once until ClearFontFault.
    void Start(SDL_Renderer* target, const std::string& fontFile);
    // Everything Start made, the text library included.
    void Release();
    void ReleaseTextures();
    void ClearFontFault() { _fontFault = false; }
    // Drops what was made for a label that is going away.
    void Forget(const Text& text);
    size_t Count() const { return _entries.size(); }
    // Bytes of pixels in the pieces released since the last call.
    size_t TakeReleasedBytes() { return std::exchange(_releasedBytes, 0); }

    void Draw(const Text& text, float canvasScale);
    // Starts a frame: fonts unused for a while are closed.
    void BeginFrame();
    size_t FontCount() const { return _fonts.size(); }

private:
    struct Piece
    {
        SDL_Texture* Texture = nullptr;
        int Line = 0;
        int Run = 0;
        int Width = 0;
        int Height = 0;
        // What it shows, so a label whose text changes can keep the runs that did not.
        std::string RunText;
        int FontPixels = 0;
        bool Bold = false;
    };
    struct Entry
    {
        std::string Text;
        float FontSize = 0.0f;
        float RectWidth = 0.0f;
        float PixelScale = 0.0f;
        unsigned MeasurerVersion = 0;
        bool Bold = false;
        bool Rich = false;
        std::vector<Piece> Pieces;
    };
    class FontMeasurer;

    void DropPieces(std::vector<Piece>& pieces);
    TTF_Font* Font(int pixels);
    Piece MakePiece(const Text& text, const TextRun& run, float pixelScale, int line, int runIndex);
    // A piece of previous that shows the run as it would be made now, taken out of it; else a new one.
    Piece Reused(std::vector<Piece>& previous, const Text& text, const TextRun& run, float pixelScale,
                 int line, int runIndex);

    SDL_Renderer* _target = nullptr;
    std::string _fontFile;
    bool _ttfReady = false;
    bool _fontFault = false;
    std::shared_ptr<FontMeasurer> _measurer;
    struct OpenFont
    {
        TTF_Font* Font = nullptr;
        unsigned LastFrame = 0;
    };
    std::map<int, OpenFont> _fonts;
    unsigned _frame = 1;
    size_t _releasedBytes = 0;
    std::unordered_map<const Text*, Entry> _entries;
};

} // namespace platform
