#include "platform/ui/Text.h"

#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/VerticalLayoutGroup.h"

#include <algorithm>

namespace platform
{

void Text::Invalidate()
{
    _linesValid = false;
    _preferredWidthMeasurer = 0;
    LayoutRebuilder::MarkPreferredSizeChanged(Object());
}

void Text::SetText(std::string text)
{
    if (text == _text)
        return;
    _text = std::move(text);
    _runsValid = false;
    Invalidate();
}

void Text::SetFontSize(float size)
{
    if (size <= 0.0f)
    {
        Log::Warning("Text: font size " + std::to_string(size) + " refused on \"" + Object().Name() +
                     "\"; it must be above 0");
        return;
    }
    if (size == _fontSize)
        return;
    _fontSize = size;
    Invalidate();
}

void Text::SetWordWrap(bool wrap)
{
    if (wrap == _wordWrap)
        return;
    _wordWrap = wrap;
    Invalidate();
}

void Text::SetBold(bool bold)
{
    if (bold == _bold)
        return;
    _bold = bold;
    Invalidate();
}

void Text::SetRichTextEnabled(bool enabled)
{
    if (enabled == _richText)
        return;
    _richText = enabled;
    _runsValid = false;
    Invalidate();
}

const std::vector<TextRun>& Text::Runs() const
{
    if (!_runsValid)
    {
        if (_richText)
            _runs = RichText::Parse(_text);
        else
            _runs =
                _text.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{TextRun{_text, {}, {}, false}};
        _runsValid = true;
    }
    return _runs;
}

const std::vector<Text::Line>& Text::Lines() const
{
    const float width = RectTransform().Size().x;
    if (!_linesValid || width != _linesWidth || _linesMeasurer != TextMeasurer::Version())
    {
        _lines = Layout(width, _wordWrap);
        _linesValid = true;
        _linesWidth = width;
        _linesMeasurer = TextMeasurer::Version();
    }
    return _lines;
}

Color Text::RunColor(const TextRun& run) const
{
    if (!run.RunColor)
        return GetColor();
    Color c = *run.RunColor;
    c.a *= GetColor().a;
    return c;
}

float Text::PreferredWidth() const
{
    if (_preferredWidthMeasurer != TextMeasurer::Version())
    {
        float widest = 0.0f;
        for (const Line& line : Layout(0.0f, false))
            widest = std::max(widest, line.Width);
        _preferredWidth = widest;
        _preferredWidthMeasurer = TextMeasurer::Version();
    }
    return _preferredWidth;
}

float Text::PreferredHeight() const
{
    float height = 0.0f;
    for (const Line& line : Lines())
        height += line.Height;
    return height;
}

std::vector<Text::Line> Text::Layout(float maxWidth, bool wrap) const
{
    const TextMeasurer& measurer = TextMeasurer::Current();
    std::vector<Line> lines;
    if (Runs().empty())
        return lines;
    Line line;
    bool lineHasWord = false;
    float lineFontSize = 0.0f;

    auto measure = [&](const TextRun& style, std::string_view s)
    { return measurer.Width(s, RunFontSize(style), RunBold(style)); };
    auto append = [&](const TextRun& style, std::string_view s)
    {
        if (!line.Runs.empty() && line.Runs.back().RunColor == style.RunColor &&
            line.Runs.back().FontSize == style.FontSize && line.Runs.back().Bold == style.Bold)
            line.Runs.back().Text += s;
        else
            line.Runs.push_back({std::string(s), style.RunColor, style.FontSize, style.Bold});
        line.Width += measure(style, s);
        lineFontSize = std::max(lineFontSize, RunFontSize(style));
    };
    auto trimTrailingSpaces = [&]
    {
        while (!line.Runs.empty())
        {
            TextRun& last = line.Runs.back();
            const size_t end = last.Text.find_last_not_of(' ');
            const size_t keep = end == std::string::npos ? 0 : end + 1;
            if (keep < last.Text.size())
            {
                line.Width -= measure(last, std::string_view(last.Text).substr(keep));
                last.Text.resize(keep);
            }
            if (!last.Text.empty())
                break;
            line.Runs.pop_back();
        }
        line.Width = std::max(0.0f, line.Width);
    };
    auto finish = [&]
    {
        line.Height = measurer.LineHeight(lineFontSize > 0.0f ? lineFontSize : _fontSize);
        lines.push_back(std::move(line));
        line = Line{};
        lineHasWord = false;
        lineFontSize = 0.0f;
    };

    bool wrappedHere = false; // the current line began at a wrap: its leading spaces are dropped
    for (const TextRun& run : Runs())
    {
        const std::string_view s = run.Text;
        size_t pos = 0;
        while (pos < s.size())
        {
            if (s[pos] == '\n')
            {
                finish();
                wrappedHere = false;
                ++pos;
                continue;
            }
            if (s[pos] == ' ')
            {
                const size_t end = std::min(s.find_first_not_of(' ', pos), s.size());
                if (!wrappedHere || lineHasWord)
                    append(run, s.substr(pos, end - pos));
                pos = end;
                continue;
            }
            const size_t end = std::min(s.find_first_of(" \n", pos), s.size());
            const std::string_view word = s.substr(pos, end - pos);
            if (wrap && lineHasWord && line.Width + measure(run, word) > maxWidth + 1e-3f)
            {
                trimTrailingSpaces();
                finish();
                wrappedHere = true;
            }
            append(run, word);
            lineHasWord = true;
            pos = end;
        }
    }
    finish();
    return lines;
}

} // namespace platform
