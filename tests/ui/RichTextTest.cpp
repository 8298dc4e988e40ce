#include <gtest/gtest.h>

#include "UiFixture.h"
#include "ui/RichText.h"
#include "ui/Text.h"
#include "ui/TextMetrics.h"

using ui::RichText;
using ui::StyledSpan;
using ui::TextStyle;

namespace {

// Drops the styles and keeps the text, so a test can check what is shown apart from how it is cut
// into spans.
std::string Joined(const std::vector<StyledSpan>& spans) {
    std::string s;
    for (const auto& sp : spans) s += sp.text;
    return s;
}

TEST(RichText, TagsAreRemovedAndCaseAppliedAsPlayersReadThem) {
    struct Case {
        const char* in;
        const char* shown;
    };
    // An unknown tag or one with a bad value stays as text, but a known closing tag disappears
    // even when nothing was opened. That is why the bad colour case loses just its </color>.
    // Closing <b> while <uppercase> is still open leaves the capitals on, and ß is kept because it
    // has no single capital in the result.
    const Case cases[] = {
        {"<uppercase>Rex Varga</uppercase> wins", "REX VARGA wins"},
        {"<b>bold</b> and <color=#f5b149>gold</color>", "bold and gold"},
        {"<cspace=-1>tight</cspace>", "tight"},
        {"a<br>b", "a\nb"},
        {"<unknown>stays</unknown>", "<unknown>stays</unknown>"},
        {"3 < 4 and 5 > 2", "3 < 4 and 5 > 2"},
        {"<color=#zzzzzz>bad colour stays</color>", "<color=#zzzzzz>bad colour stays"},
        {"unclosed <b>bold", "unclosed bold"},
        {"stray </b>close", "stray close"},
        {"<noparse><b></noparse>", "<b>"},
        {"<uppercase>ñandú straße ёж</uppercase>", "ÑANDÚ STRAßE ЁЖ"},
        {"<lowercase>ÉCOLE ДОМ</lowercase>", "école дом"},
        {"<b><uppercase>a</b>b</uppercase>c", "ABc"},
    };
    for (const auto& c : cases) EXPECT_EQ(RichText::PlainText(c.in), c.shown) << c.in;
    // With the second argument false, markup is left as it stands.
    EXPECT_EQ(RichText::PlainText("<b>x</b>", false), "<b>x</b>");
}

TEST(RichText, StylesNestAndCloseInOrder) {
    TextStyle base;
    base.color = {1, 1, 1, 0.5f};
    base.size = 40;
    // The style changes before each letter, which gives one span per letter. Closing the green
    // colour returns to the enclosing red and not to the base, so colours behave as a stack while
    // bold carries on underneath.
    auto spans = RichText::Parse("a<color=#ff0000>b<b>c<color=#00ff00>d</color>e</b></color>f<cspace=3>g</cspace><size=50%>h", base);
    ASSERT_EQ(Joined(spans), "abcdefgh");
    ASSERT_EQ(spans.size(), 8u);
    EXPECT_EQ(spans[0].style.color, base.color);
    EXPECT_EQ(spans[1].style.color, (ui::Color{1, 0, 0, 0.5f}));  // the label's alpha still applies
    EXPECT_FALSE(spans[1].style.bold);
    EXPECT_TRUE(spans[2].style.bold);
    EXPECT_EQ(spans[3].style.color, (ui::Color{0, 1, 0, 0.5f}));
    EXPECT_EQ(spans[4].style.color, (ui::Color{1, 0, 0, 0.5f}));
    EXPECT_TRUE(spans[4].style.bold);
    // With the colour and bold closed, the whole style equals the base again.
    EXPECT_EQ(spans[5].style, base);
    EXPECT_FLOAT_EQ(spans[6].style.characterSpacing, 3);
    // The percentage is taken of the base size: half of 40.
    EXPECT_FLOAT_EQ(spans[7].style.size, 20);
}

TEST(RichText, EscapedNamesCannotStyleOrBreakTheLabel) {
    const char* hostile[] = {"<color=#ff0000>Evil</color>", "</uppercase><b>x", "<noparse>", "</noparse><b>", "a<b", "<<>>"};
    for (const char* name : hostile) {
        std::string label = "<uppercase>" + ui::EscapeRichText(name) + "</uppercase> wins";
        TextStyle base;
        // The name appears in capitals, tags included, so it was treated as text inside
        // <uppercase>. The small letters of " wins" show that the label's own closing tag still
        // worked.
        auto spans = RichText::Parse(label, base);
        // Shown literally, upper-cased, and nothing in it changes the style.
        EXPECT_EQ(Joined(spans), RichText::ToUpper(name) + " wins") << name;
        for (const auto& s : spans) {
            EXPECT_FALSE(s.style.bold) << name;
            EXPECT_EQ(s.style.color, base.color) << name;
        }
    }
    EXPECT_EQ(ui::EscapeRichText("Plain Name"), "Plain Name");
    // Stripping removes tags and also the lone angle brackets, so the two spaces around the ">"
    // are left side by side.
    EXPECT_EQ(ui::StripRichText("<color=#ff0000>Ev<b>il</b></color> > <"), "Evil  ");
    EXPECT_EQ(ui::StripRichText("Plain"), "Plain");
}

class TextLayoutTest : public UiTest {};

TEST_F(TextLayoutTest, WrapsAtWordsAndMeasuresTheWidestLine) {
    // Fallback measurer: a character is half the size wide, a line 1.2 sizes high.
    ui::Text* t = ui::Widgets::CreateText(nullptr, "Label", "aaaa bb cccccc", 20);
    t->gameObject()->rect.sizeDelta = {80, 200};  // 8 characters per line
    auto lay = t->Layout(80);
    ASSERT_EQ(lay.lines.size(), 2u);
    // Adding the third word would make 14 characters, so the line ends after seven and the space
    // at the break is dropped.
    EXPECT_EQ(lay.lines[0].runs[0].text, "aaaa bb");
    EXPECT_EQ(lay.lines[1].runs[0].text, "cccccc");
    EXPECT_FLOAT_EQ(t->GetRenderedWidth(), 70);
    // The preferred width is that of the unwrapped text, 14 * 10, while the preferred height
    // counts the two wrapped lines, 2 * 24.
    EXPECT_FLOAT_EQ(t->preferredWidth(), 140);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 48);

    // Empty lines do not count for the widest one; spacing and tags do count.
    t->text = "\n<cspace=2>abc</cspace>\n\nab";
    // Three characters of 10 plus a spacing of 2 after each, the last included: 36.
    EXPECT_FLOAT_EQ(t->GetRenderedWidth(), 36);
    // Runtime font size changes take effect at once.
    t->fontSize = 40;
    // The glyphs double to 20 but the spacing does not grow with the font: 60 + 6.
    EXPECT_FLOAT_EQ(t->GetRenderedWidth(), 66);
}

TEST_F(TextLayoutTest, DrawListCarriesLaidOutRunsWithStyleAndAlignment) {
    ui::Text* t = ui::Widgets::CreateText(nullptr, "Label", "<b>Hi</b> <color=#fb309f>there</color>", 20);
    engine::GameObject* g = t->gameObject();
    g->rect.anchorMin = g->rect.anchorMax = {0, 0};
    g->rect.pivot = {0, 0};
    g->rect.anchoredPosition = {100, 1000};
    g->rect.sizeDelta = {400, 100};
    t->alignment = ui::TextAnchor::MiddleCenter;
    t->font = "Display";
    t->characterSpacing = 1;
    ui::DrawList dl = ui::BuildDrawList(scene);
    auto cmds = Drawn(g);
    ASSERT_EQ(cmds.size(), 1u);
    ASSERT_EQ(cmds[0].kind, ui::DrawCommand::Kind::Text);
    ASSERT_EQ(cmds[0].lines.size(), 1u);
    const auto& line = cmds[0].lines[0];
    // The space between the two words is a run of its own, since it has neither the bold nor the
    // colour.
    ASSERT_EQ(line.runs.size(), 3u);
    EXPECT_EQ(line.runs[0].text, "Hi");
    EXPECT_TRUE(line.runs[0].bold);
    EXPECT_EQ(line.runs[2].text, "there");
    EXPECT_NEAR(line.runs[2].color.r, 0xfb / 255.0, 1e-4);
    EXPECT_EQ(line.runs[2].font, "Display");
    EXPECT_FLOAT_EQ(line.runs[2].characterSpacing, 1);
    // Centred: equal room on both sides; the rect's top in draw space is 1920 - 1100 = 820.
    float left = line.runs[0].position.x - 100;
    float right = 500 - (line.runs[2].position.x + line.runs[2].width);
    EXPECT_NEAR(left, right, 1e-3);
    // A line at size 20 is 24 high, leaving 38 above it in the box of 100, so its top is at 858.
    EXPECT_NEAR(line.y, 820 + (100 - 24) / 2.0f, 1e-3);
    // The phrase is found although it is spread over three runs.
    EXPECT_TRUE(dl.ContainsText("Hi there"));

    // With rich text off the tags are shown as they stand.
    t->richText = false;
    // The draw list is built again because the earlier one was made before the change.
    EXPECT_TRUE(ui::BuildDrawList(scene).ContainsText("<b>Hi</b>"));
}

TEST_F(TextLayoutTest, AnotherMeasurerTakesEffectAtOnce) {
    struct Wide : ui::ITextMeasurer {
        // Counts characters and not bytes: "abcé" is four characters in five bytes, so it measures
        // 28. Size and weight are ignored.
        float Width(std::string_view s, const std::string&, float, bool) const override { return 7.0f * ui::Utf8Length(s); }
        float LineHeight(const std::string&, float, bool) const override { return 9.0f; }
    };
    ui::Text* t = ui::Widgets::CreateText(nullptr, "Label", "abcé", 20);
    EXPECT_FLOAT_EQ(t->GetRenderedWidth(), 40);
    ui::SetTextMeasurer(std::make_shared<Wide>());
    EXPECT_FLOAT_EQ(t->GetRenderedWidth(), 28);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 9);
    // Passing null brings back the fallback measurer. The measurer is not tied to one label, so
    // leaving this one in place could change the widths that later code measures.
    ui::SetTextMeasurer(nullptr);
    EXPECT_FLOAT_EQ(t->GetRenderedWidth(), 40);
}

TEST_F(TextLayoutTest, AutoSizeShrinksToFit) {
    ui::Text* t = ui::Widgets::CreateText(nullptr, "Label", "abcdefghij", 40);
    t->gameObject()->rect.sizeDelta = {100, 100};
    t->autoSize = true;
    // With wrapping off, shrinking is the one way to fit: ten characters at size 40 take 200, and
    // at 20 exactly 100.
    t->wordWrap = false;
    auto cmds = Drawn(t->gameObject());
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_LE(cmds[0].lines[0].width, 100.0f);
    EXPECT_FLOAT_EQ(cmds[0].lines[0].runs[0].size, 20.0f);
}

TEST_F(TextLayoutTest, AWordWiderThanTheLineBreaksBetweenCharactersOnlyAsALastResort) {
    // 8 characters per line at size 20 (a character is half the size wide).
    ui::Text* t = ui::Widgets::CreateText(nullptr, "Label", "as champ@ring.example", 20);
    // The long word starts beside "as" and fills that line to its eighth character, instead of
    // moving to a new line first.
    auto lay = t->Layout(80);
    ASSERT_EQ(lay.lines.size(), 3u);
    EXPECT_EQ(lay.lines[0].runs[0].text, "as champ");
    EXPECT_EQ(lay.lines[1].runs[0].text, "@ring.ex");
    EXPECT_EQ(lay.lines[2].runs[0].text, "ample");
    for (const auto& line : lay.lines) EXPECT_LE(line.width, 80.0f);
    // Several-byte characters are never cut.
    t->text = "\u0430\u0431\u0432\u0433\u0434\u0435\u0436\u0437\u0438\u0439";
    lay = t->Layout(80);
    ASSERT_EQ(lay.lines.size(), 2u);
    EXPECT_EQ(lay.lines[1].runs[0].text, "\u0438\u0439");

    // A label that shrinks keeps the word whole while it can still shrink, and breaks it only
    // at its smallest size.
    t->text = "champ@ring.example";
    t->autoSize = true;
    t->fontSizeMin = 10;
    // At its full size of 20 the word needs 180 and runs past the 80, but it may still shrink, so
    // it stays whole. At the minimum of 10 it still needs 90, so 16 characters fill the first line
    // and two go to the second.
    EXPECT_EQ(t->Layout(80).lines.size(), 1u);
    EXPECT_EQ(t->Layout(80, 10).lines.size(), 2u);
}

TEST_F(TextLayoutTest, AShortTextKeepsToOneLineWhenALittleSmallerIsEnough) {
    // "abcd efgh" is 180 wide at size 40 (a character is half the size wide).
    ui::Text* t = ui::Widgets::CreateText(nullptr, "Label", "abcd efgh", 40);
    t->autoSize = true;
    // The minimum is low enough that 26 would be allowed, so in the second case it is the
    // four-fifths limit of 32 that rules out a single line.
    t->fontSizeMin = 20;
    struct Case {
        float width;
        std::size_t lines;
        float size;
    };
    // One line fits at 35 (within four fifths of 40): taken. One line would need 26: it wraps
    // at its full size instead, as a description does.
    for (const Case c : {Case{160, 1, 35}, Case{120, 2, 40}}) {
        t->gameObject()->rect.sizeDelta = {c.width, 100};
        auto cmds = Drawn(t->gameObject());
        ASSERT_EQ(cmds.size(), 1u);
        EXPECT_EQ(cmds[0].lines.size(), c.lines) << c.width;
        EXPECT_FLOAT_EQ(cmds[0].lines[0].runs[0].size, c.size) << c.width;
    }
}

}  // namespace
