#pragma once

#include "platform/ui/Alignment.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

#include <string>
#include <vector>

namespace platform
{

// A label: text (rich-text markup by default), font size, colour, alignment and word wrap.
// It parses the markup into runs and breaks them into lines with the current TextMeasurer, so
// drawing only has to draw runs. A run's own colour replaces the text's colour, and its alpha
// is multiplied by the text's alpha, so fading the label fades coloured runs too.
class Text final : public Graphic
{
public:
    using Alignment = platform::Alignment;

    struct Line
    {
        std::vector<TextRun> Runs;
        float Width = 0.0f;
        float Height = 0.0f;
    };

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    // Canvas units; values of 0 or below are refused.
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    Alignment GetAlignment() const { return _alignment; }
    void SetAlignment(Alignment alignment) { _alignment = alignment; }
    bool WordWrap() const { return _wordWrap; }
    void SetWordWrap(bool wrap);
    bool Bold() const { return _bold; }
    void SetBold(bool bold);
    // Off: the text is shown as written, tags included.
    bool RichTextEnabled() const { return _richText; }
    void SetRichTextEnabled(bool enabled);

    const std::vector<TextRun>& Runs() const;
    // Lines broken at "\n" and, with word wrap, at spaces before the rectangle's width.
    const std::vector<Line>& Lines() const;
    Color RunColor(const TextRun& run) const;
    float RunFontSize(const TextRun& run) const { return run.FontSize.value_or(_fontSize); }
    bool RunBold(const TextRun& run) const { return run.Bold || _bold; }

    // Width of the widest line without wrapping, and the height of the lines as wrapped now.
    float PreferredWidth() const;
    float PreferredHeight() const;

private:
    std::vector<Line> Layout(float maxWidth, bool wrap) const;
    // What is measured changed: lines are broken again, and a layout reading the size runs.
    void Invalidate();

    std::string _text;
    float _fontSize = 14.0f;
    Alignment _alignment = Alignment::UpperLeft;
    bool _wordWrap = true;
    bool _bold = false;
    bool _richText = true;

    mutable std::vector<TextRun> _runs;
    mutable bool _runsValid = false;
    mutable std::vector<Line> _lines;
    mutable bool _linesValid = false;
    mutable float _linesWidth = 0.0f;
    mutable unsigned _linesMeasurer = 0;
    // The unwrapped width, which does not depend on the rectangle; valid for this measurer.
    mutable float _preferredWidth = 0.0f;
    mutable unsigned _preferredWidthMeasurer = 0;
};

} // namespace platform
