/*
 * Turns a label's marked-up string into positioned runs for drawing. Compute parses it into styled
 * spans, Split cuts those into words, blanks and breaks, and Compute then fills lines and merges
 * neighbours of equal style into runs. Layout keeps the latest result under a key of its inputs.
 * BuildLines picks the font size, searching for a smaller one when autoSize is on, then aligns the
 * lines in the box and converts them to draw space. Local layout measures y downwards, while the
 * box's y grows upwards.
 */
#include "ui/Text.h"

#include <algorithm>
#include <deque>

#include "ui/TextMetrics.h"

namespace ui {

namespace {
// A text that would wrap at its full size first tries one line down to this share of its size.
constexpr float NoWrapScale = 0.8f;
}  // namespace

namespace {

// Holds either blanks only or no blanks at all, in one style. A hard break has empty text and
// keeps only its style.
struct Piece {
    std::string text;
    TextStyle style;
    bool space = false;
    bool lineBreak = false;
};

// Cuts at blanks, breaks and span borders, so a word with a style change inside becomes several
// adjacent pieces: "ab", bold "c", " ", "d". Compute joins such neighbours again when it measures
// a word.
std::vector<Piece> Split(const std::vector<StyledSpan>& spans) {
    std::vector<Piece> out;
    for (const auto& span : spans) {
        const std::string& t = span.text;
        std::size_t i = 0;
        while (i < t.size()) {
            if (t[i] == '\n') {
                out.push_back({"", span.style, false, true});
                ++i;
                continue;
            }
            // Dropped so that "\r\n" counts as one break.
            if (t[i] == '\r') {
                ++i;
                continue;
            }
            bool sp = t[i] == ' ' || t[i] == '\t';
            std::size_t j = i;
            while (j < t.size() && t[j] != '\n' && t[j] != '\r' && ((t[j] == ' ' || t[j] == '\t') == sp)) ++j;
            out.push_back({t.substr(i, j - i), span.style, sp, false});
            i = j;
        }
    }
    return out;
}

}  // namespace

std::string Text::PlainText() const {
    TextStyle base;
    // Of the base style only the case can alter the characters, so the rest keeps its defaults.
    base.textCase = textCase;
    std::string out;
    for (auto& s : RichText::Parse(text, base, richText)) out += s.text;
    return out;
}

Text::LayoutKey Text::KeyFor(float width, float sizeOverride) const {
    LayoutKey k;
    k.text = text;
    k.font = font;
    k.fontSize = fontSize;
    k.sizeOverride = sizeOverride;
    // Without wrapping the width has no effect on the result, so it is stored as 0 and one cached
    // layout serves different widths.
    k.width = (wordWrap && width > 0.0f) ? width : 0.0f;
    k.characterSpacing = characterSpacing;
    k.lineSpacing = lineSpacing;
    k.bold = bold;
    k.italic = italic;
    k.richText = richText;
    k.wordWrap = wordWrap;
    k.autoSize = autoSize;
    k.fontSizeMin = fontSizeMin;
    k.textCase = textCase;
    k.color = color;
    // A different measurer generation makes the cached layout miss, since its widths may no longer
    // hold.
    k.measurer = TextMeasurerGeneration();
    return k;
}

// There is a single cache entry, so asking for another width or size replaces it. Any new field
// that Compute reads must also go into the key, or a stale layout is returned.
Text::LocalLayout Text::Layout(float width, float fontSizeOverride) const {
    LayoutKey key = KeyFor(width, fontSizeOverride);
    if (_cachedKey && *_cachedKey == key) return _cached;
    _cached = Compute(width, fontSizeOverride);
    _cachedKey = std::move(key);
    return _cached;
}

Text::LocalLayout Text::Compute(float width, float fontSizeOverride) const {
    const ITextMeasurer& m = GetTextMeasurer();
    const float size = fontSizeOverride > 0.0f ? fontSizeOverride : fontSize;
    const float scale = fontSize > 0.0f ? size / fontSize : 1.0f;
    TextStyle base;
    base.color = color;
    base.bold = bold;
    base.italic = italic;
    base.textCase = textCase;
    base.characterSpacing = characterSpacing;
    // Parsing uses the unscaled size; the override is applied to the spans afterwards.
    base.size = fontSize;
    auto spans = RichText::Parse(text, base, richText);
    // Keeps the proportions between styles: in a label of size 36 laid out at 18, a span of size
    // 72 comes out at 36.
    for (auto& s : spans) s.style.size *= scale;
    auto pieces = Split(spans);

    auto measure = [&](const Piece& p) {
        // Spacing counts characters, not bytes, and includes the last one: five characters with
        // spacing 2 add 10.
        return m.Width(p.text, font, p.style.size, p.style.bold) +
               p.style.characterSpacing * static_cast<float>(Utf8Length(p.text));
    };
    const bool wrap = wordWrap && width > 0.0f;
    // A word wider than the whole line (an e-mail address, a long name) is broken between its
    // characters rather than run past the edges: at once for a fixed size, and for a label that
    // shrinks only once it is at its smallest size.
    const bool breakLongWords = wrap && (!autoSize || size <= fontSizeMin + 0.01f);
    std::deque<Piece> brokenPieces;  // the characters of broken words (stable addresses)

    LocalLayout out;
    out.fontSize = size;
    // Lines point into pieces and brokenPieces, so pieces must not grow or be reordered from here
    // on.
    std::vector<std::vector<const Piece*>> lines(1);
    // Blanks wait here until the next word shows whether they stay on the line or vanish at a
    // wrap.
    std::vector<const Piece*> pendingSpaces;
    float lineWidth = 0.0f;
    std::size_t i = 0;
    while (i < pieces.size()) {
        const Piece& p = pieces[i];
        if (p.lineBreak) {
            lines.emplace_back();
            // Blanks just before a hard break are dropped, so they do not shift centred or
            // right-aligned text.
            pendingSpaces.clear();
            lineWidth = 0.0f;
            ++i;
            continue;
        }
        if (p.space) {
            pendingSpaces.push_back(&p);
            ++i;
            continue;
        }
        // A word: the pieces up to the next space or break, whatever their styles.
        std::size_t j = i;
        // Measured as a whole, so a style change inside a word never becomes a place to wrap.
        float w = 0.0f;
        while (j < pieces.size() && !pieces[j].space && !pieces[j].lineBreak) w += measure(pieces[j++]);
        float spaces = 0.0f;
        for (const Piece* s : pendingSpaces) spaces += measure(*s);
        // The 0.01 absorbs rounding, so a word exactly as wide as the box is not broken.
        if (breakLongWords && w > width + 0.01f) {
            // A long word starts on the current line if room is left after the blanks; otherwise
            // it starts a new line and the blanks are dropped.
            if (!lines.back().empty() && lineWidth + spaces >= width) {
                lines.emplace_back();
                lineWidth = 0.0f;
            } else {
                for (const Piece* s : pendingSpaces) lines.back().push_back(s);
                lineWidth += spaces;
            }
            pendingSpaces.clear();
            for (std::size_t k = i; k < j; ++k) {
                for (std::size_t at = 0; at < pieces[k].text.size();) {
                    std::size_t n = 1;
                    // UTF-8 continuation bytes have the form 10xxxxxx. Taking them along with
                    // their lead byte keeps a multi-byte character whole.
                    while (at + n < pieces[k].text.size() &&
                           (static_cast<unsigned char>(pieces[k].text[at + n]) & 0xC0) == 0x80)
                        ++n;
                    brokenPieces.push_back({pieces[k].text.substr(at, n), pieces[k].style, false, false});
                    at += n;
                    const Piece& c = brokenPieces.back();
                    const float cw = measure(c);
                    // An empty line accepts a character even if it is wider than the box;
                    // otherwise a very narrow box would add an empty line before each one.
                    if (!lines.back().empty() && lineWidth + cw > width + 0.01f) {
                        lines.emplace_back();
                        lineWidth = 0.0f;
                    }
                    lines.back().push_back(&c);
                    lineWidth += cw;
                }
            }
            i = j;
            continue;
        }
        // With width 100, a line of 60, blanks of 5 and a word of 40 make 105, so the word wraps
        // and the blanks go. On an empty line the word stays, however wide.
        if (wrap && !lines.back().empty() && lineWidth + spaces + w > width + 0.01f) {
            lines.emplace_back();
            lineWidth = 0.0f;
        } else {
            // Leading spaces of the text (or after a hard break) are kept; wrapped ones dropped.
            for (const Piece* s : pendingSpaces) lines.back().push_back(s);
            lineWidth += spaces;
        }
        pendingSpaces.clear();
        for (std::size_t k = i; k < j; ++k) lines.back().push_back(&pieces[k]);
        lineWidth += w;
        i = j;
    }
    // Blanks at the very end of the text are kept and count towards the last line's width.
    for (const Piece* s : pendingSpaces) lines.back().push_back(s);

    float y = 0.0f;
    for (const auto& pl : lines) {
        LocalLine line;
        line.top = y;
        // Starting from the label's own size gives a line without pieces its height; larger runs
        // can only raise it.
        float h = m.LineHeight(font, size, bold);
        float x = 0.0f;
        for (const Piece* p : pl) {
            float w = measure(*p);
            h = std::max(h, m.LineHeight(font, p->style.size, p->style.bold));
            // Rejoins words, blanks and the single characters of broken words, so a line in one
            // style becomes one run.
            if (!line.runs.empty() && line.runs.back().style == p->style) {
                line.runs.back().text += p->text;
                line.runs.back().width += w;
            } else {
                line.runs.push_back({p->text, p->style, x, w});
            }
            x += w;
        }
        line.width = x;
        // The spacing follows the last line too: three lines of 40 with spacing 5 make a height of
        // 135.
        line.height = h + lineSpacing;
        y += line.height;
        out.lines.push_back(std::move(line));
    }
    // A trailing empty line (text ending in a line break) still takes room, like a typed one.
    out.height = y;
    return out;
}

float Text::preferredWidth() const {
    float w = 0.0f;
    // Width 0 turns wrapping off, so only hard breaks separate lines here.
    for (const auto& l : Layout(0.0f).lines) w = std::max(w, l.width);
    return w;
}

float Text::preferredHeight() const {
    // A label without an object is measured unwrapped.
    float width = gameObject() ? RectMath::Size(gameObject()).x : 0.0f;
    return Layout(width).height;
}

float Text::GetRenderedWidth() const {
    float width = gameObject() ? RectMath::Size(gameObject()).x : 0.0f;
    float w = 0.0f;
    for (const auto& l : Layout(width).lines)
        if (!l.runs.empty()) w = std::max(w, l.width);
    return w;
}

std::vector<TextLine> Text::BuildLines(const Placement& pl, const Color& tint) const {
    const Rect& box = pl.local;
    LocalLayout lay;
    // Identifies a finished size search. Height and minimum size are included because they decide
    // which size fits, even when the text is unchanged.
    AutoKey autoKey{KeyFor(box.width, 0.0f), box.height, fontSizeMin};
    if (autoSize && _autoKey && *_autoKey == autoKey) {
        // The size is already known, so repeated frames need no search and normally come from
        // Layout's cache.
        lay = Layout(box.width, _autoSize);
    } else if (autoSize && fontSize > fontSizeMin) {
        // Compute is called directly so that trial sizes do not overwrite Layout's cache entry.
        lay = Compute(box.width, 0.0f);
        // Shrink until the lines fit the height and no line is wider than the box.
        auto fits = [&](const LocalLayout& l) {
            if (l.height > box.height + 0.01f) return false;
            for (const auto& line : l.lines)
                if (line.width > box.width + 0.01f) return false;
            return true;
        };
        float s = fontSize;
        // A short text that wraps at its full size (a button's caption, a title) keeps to one
        // line when a little smaller is enough: down to NoWrapScale of its size.
        if (wordWrap && lay.lines.size() > 1) {
            // For size 36 the limit is 28.8, so 35 down to 29 are tried, unless fontSizeMin is
            // higher. If none gives one line, the wrapped full-size layout stands.
            const float floor = std::max(fontSizeMin, fontSize * NoWrapScale);
            for (float t = fontSize - 1.0f; t >= floor; t -= 1.0f) {
                LocalLayout one = Compute(box.width, t);
                if (one.lines.size() == 1 && fits(one)) {
                    lay = std::move(one);
                    s = t;
                    break;
                }
            }
        }
        // Above the minimum, long words are not broken, so one that is too wide forces another
        // step. The last step lands exactly on fontSizeMin, and that layout is used even if it
        // does not fit.
        while (!fits(lay) && s > fontSizeMin) {
            s = std::max(fontSizeMin, s - 1.0f);
            lay = Compute(box.width, s);
        }
        _autoKey = autoKey;
        _autoSize = s;
    } else {
        lay = Layout(box.width);
    }
    const float ax = AnchorX(alignment), ay = AnchorYFromTop(alignment);
    // Spare height is shared out by ay: a box of 100 with text of 60 and ay = 0.5 starts 20 below
    // the top. Text taller than the box makes this negative and sticks out above.
    const float top = box.yMax() - (box.height - lay.height) * ay;
    std::vector<TextLine> out;
    out.reserve(lay.lines.size());
    for (const auto& line : lay.lines) {
        TextLine tl;
        // Each line is aligned by its own width: 120 in a box of 200 with ax = 0.5 starts 40 from
        // the left.
        float left = box.x + (box.width - line.width) * ax;
        engine::Vec2 lineTop = ToDraw(pl.ToScreen({left, top - line.top}));
        tl.y = lineTop.y;
        tl.height = line.height * pl.scale.y;
        tl.width = line.width * pl.scale.x;
        for (const auto& r : line.runs) {
            TextRun run;
            run.text = r.text;
            Color c = r.style.color;
            // The tint multiplies each channel, alpha included, so colours set by tags are dimmed
            // or faded with the rest of the label.
            run.color = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
            run.bold = r.style.bold;
            run.italic = r.style.italic;
            run.size = r.style.size * pl.scale.y;
            run.font = font;
            run.characterSpacing = r.style.characterSpacing * pl.scale.x;
            // Runs share the line's top whatever their size; r.x is the offset within the line
            // before scaling.
            run.position = ToDraw(pl.ToScreen({left + r.x, top - line.top}));
            run.width = r.width * pl.scale.x;
            tl.runs.push_back(std::move(run));
        }
        out.push_back(std::move(tl));
    }
    return out;
}

}  // namespace ui
