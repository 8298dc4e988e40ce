#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "screens/Style.h"
#include "screens/Texts.h"
#include "ui/Button.h"
#include "ui/CanvasGroup.h"
#include "ui/Geometry.h"
#include "ui/Image.h"
#include "ui/LayoutGroup.h"
#include "ui/Text.h"
#include "ui/Toggle.h"

class UIHeadlineDate;
class UIHeadlinePlayer;

// The pieces every screen is made of. Objects are placed by layout groups (columns, rows and
// grids), never by hand-written coordinates; colours and sizes come from screens::style.
// Each function names the object it makes, so tests and tools find it by its path.
namespace screens {

// --- plain objects and layout ---

// Makes an object fill its parent (less the inset), outside any layout group of the parent.
engine::GameObject* FillParent(engine::GameObject* obj, ui::RectOffset inset = {});
// A child object that fills its parent (less the inset).
engine::GameObject* Fill(engine::GameObject* parent, std::string name, ui::RectOffset inset = {});
// A full-size backdrop in a colour that swallows every press meant for what lies beneath.
engine::GameObject* Backdrop(engine::GameObject* parent, std::string name, ui::Color color = style::Backdrop);
// A screen's page: "Panel", hidden until the screen opens, spanning the canvas over the
// backdrop colour and laying its children out top to bottom as a column does.
engine::GameObject* Page(engine::GameObject* root, float spacing = style::Gap, ui::RectOffset padding = {},
                         std::string name = "Panel");
// A column: children top to bottom at full width, each at its preferred height (Height()).
engine::GameObject* Column(engine::GameObject* parent, std::string name, float spacing = style::Gap,
                           ui::RectOffset padding = {});
// A row: children left to right at full height, sharing the width equally unless given one.
engine::GameObject* Row(engine::GameObject* parent, std::string name, float spacing = style::Gap,
                        ui::RectOffset padding = {});
// A grid of equal cells, `columns` wide.
engine::GameObject* Grid(engine::GameObject* parent, std::string name, engine::Vec2 cell, engine::Vec2 spacing,
                         int columns);
// The size an object asks its group for; a negative value leaves that axis alone.
engine::GameObject* Size(engine::GameObject* obj, float width, float height);
inline engine::GameObject* Height(engine::GameObject* obj, float height) { return Size(obj, -1.0f, height); }
inline engine::GameObject* Width(engine::GameObject* obj, float width) { return Size(obj, width, -1.0f); }
// Lets the object take the spare room of its row or column (by its share, among the siblings
// that also have one); the others keep their own sizes.
engine::GameObject* Flex(engine::GameObject* obj, float share = 1.0f);
// An empty object in a group, taking up space.
engine::GameObject* Spacer(engine::GameObject* parent, float height);
// A plain coloured (or pictured) block.
ui::Image* Block(engine::GameObject* parent, std::string name, ui::Color color, const char* sprite = nullptr);

// --- text ---

struct TextStyle {
    float size = style::type::Body;
    ui::Color color = style::Text;
    ui::TextAnchor align = ui::TextAnchor::MiddleCenter;
    bool bold = false;
};
inline TextStyle Left(TextStyle s) {
    s.align = ui::TextAnchor::MiddleLeft;
    return s;
}
// A label showing a text of the documents. Every label fits its box: it wraps and, when still
// too big, shrinks down to style::type::MinScale of its size.
ui::Text* Label(engine::GameObject* parent, std::string name, const Key& key, TextStyle style = {});
// A label showing text that is not in the documents (a name, a number).
ui::Text* Literal(engine::GameObject* parent, std::string name, std::string text, TextStyle style = {});

// --- buttons ---

enum class Tone { Primary, Quiet, Danger, Confirm, Flat };
ui::Color ToneColor(Tone tone);
// A button with a caption ("<name>/Text"); onClick runs on a tap.
ui::Button* Button(engine::GameObject* parent, std::string name, const Key& caption, std::function<void()> onClick,
                   Tone tone = Tone::Primary, float textSize = style::type::Body);
ui::Button* LiteralButton(engine::GameObject* parent, std::string name, std::string caption,
                          std::function<void()> onClick, Tone tone = Tone::Primary,
                          float textSize = style::type::Body);
// The caption label of a button made above.
ui::Text* CaptionOf(ui::Button* button);
// Enabled: opaque and usable; busy: faded and not usable.
void SetBusy(engine::GameObject* obj, bool busy);
void SetBusy(ui::CanvasGroup* group, bool busy);
inline constexpr float BusyAlpha = 0.64f;

// An on/off switch ("<name>"): a track, its fill and a knob that sits right while on.
ui::Toggle* Switch(engine::GameObject* parent, std::string name, bool on, std::function<void(bool)> onChanged);

// --- the shared parts ---

// The screen's title ("Title").
ui::Text* Title(engine::GameObject* parent, const Key& key);

// Both bars keep to their edge of the page, outside its column: a page with them leaves room
// through its padding (style::TopBarHeight, style::TabBarHeight).
// The top bar ("TopBar"): level (with its progress ring), money and miles on the left, the game
// date on the right. The manager refreshes it through UpdateContent when the screen opens.
struct TopBar {
    engine::GameObject* root = nullptr;
    UIHeadlinePlayer* player = nullptr;
    UIHeadlineDate* date = nullptr;
};
TopBar BuildTopBar(engine::GameObject* parent);

// The bottom tab bar ("TabBar"), one "<name>" button per tab.
struct Tab {
    std::string name;
    Key caption;
    std::function<void()> onClick;
    bool selected = false;
};
engine::GameObject* TabBar(engine::GameObject* parent, std::vector<Tab> tabs);
// The captions of the parent's buttons (those whose names start with the prefix) are drawn at
// one size: the largest, up to `size`, at which each of them fits its button.
void ShareCaptionSize(engine::GameObject* parent, float size, std::string prefix = "");
// A page's padding that leaves room for the bars it has.
ui::RectOffset BarPadding(bool topBar, bool tabBar, float sides = style::Margin);

// A scrolled column ("<name>"; its rows go in `content`, "<name>/Viewport/Content"). In a page
// it takes the room the others leave.
struct ScrollList {
    engine::GameObject* root = nullptr;
    engine::GameObject* content = nullptr;
};
ScrollList BuildScrollList(engine::GameObject* parent, std::string name, float spacing = style::Gap);

// A row of cards ("<name>/<card>"): a picture, a caption and, below it, a line of detail; a
// tap runs onClick. Detail and pictures are optional.
struct Card {
    std::string name;
    Key caption;
    std::string detail;        // shown as it stands (a name, a price)
    std::string sprite;        // a picture of ours ("Promotions/Assets/promotion_X_logo"), or ""
    std::function<void()> onClick;
};
engine::GameObject* CardRow(engine::GameObject* parent, std::string name, std::vector<Card> cards,
                            float height = 420.0f);

// A dialog over the screen ("<name>", hidden until opened through the screen's PanelStack): a
// scrim over the whole canvas and, centred on it, the card "Dialog", a column to fill.
struct Dialog {
    engine::GameObject* panel = nullptr;  // open this one
    engine::GameObject* card = nullptr;   // "Dialog"
};
Dialog BuildDialog(engine::GameObject* parent, std::string name, float height = 640.0f,
                   std::string cardName = "Dialog");

// A yes/no question: "Dialog/Title", "Dialog/Description", "Dialog/YesButton", "Dialog/NoButton".
struct Confirm {
    Key title;
    Key body;
    Key yes;
    Key no;
    std::function<void()> onYes;
    std::function<void()> onNo;
    Tone yesTone = Tone::Danger;
};
Dialog ConfirmDialog(engine::GameObject* parent, std::string name, Confirm confirm);

}  // namespace screens
