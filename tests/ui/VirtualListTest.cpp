#include <string>

#include "tests/ui/UiFixture.h"
#include "ui/HorizontalOrVerticalLayoutGroup.h"
#include "ui/ScrollRect.h"
#include "ui/Text.h"
#include "ui/VirtualList.h"

namespace {

// A 1000 px high list of 100 px rows (ten in view), each row a button with a label.
class VirtualListTest : public UiTest {
protected:
    ui::VirtualList* Make(int count, int columns = 1) {
        list = ui::VirtualList::Create(scene.root(), "List");
        list->gameObject()->rect.sizeDelta = {800, 1000};
        list->rowHeight = 100;
        list->columns = columns;
        list->makeRow = [this](engine::GameObject* content) {
            ++made;
            ui::Button* b = ui::Widgets::CreateButton(content, "Row", "");
            b->onClick.AddListener([this, g = b->gameObject()] { tapped = g->GetComponentInChildren<ui::Text>()->text; });
            return b->gameObject();
        };
        list->bindRow = [this](engine::GameObject* row, int i) {
            ++binds;
            row->GetComponentInChildren<ui::Text>()->text = Numbered("Wrestler ", i);
        };
        list->SetCount(count);
        Frame();
        return list;
    }
    ui::ScrollRect* scroll() { return list->gameObject()->GetComponent<ui::ScrollRect>(); }
    void ScrollBy(float dy) {
        scroll()->OnScroll({}, dy);
        Frame();
    }
    // A label with this text lies (partly) inside the view.
    bool Shows(const std::string& text) {
        Frame();
        for (const auto& c : lastDraw.commands) {
            if (c.kind != ui::DrawCommand::Kind::Text || c.lines.empty() || c.lines[0].runs.empty()) continue;
            if (c.lines[0].runs[0].text != text) continue;
            if (!c.clip || (c.rect.yMax() > c.clip->y && c.rect.y < c.clip->yMax())) return true;
        }
        return false;
    }

    ui::VirtualList* list = nullptr;
    int made = 0, binds = 0;
    std::string tapped;
};

TEST_F(VirtualListTest, TenThousandRowsMakeOnlyWhatTheViewShowsAndReuseThemWhileScrolling) {
    Make(10000);
    // Ten rows in view and two beyond each edge (none above the first).
    EXPECT_EQ(made, 12);
    EXPECT_TRUE(Shows("Wrestler 0"));
    EXPECT_TRUE(Shows("Wrestler 9"));
    EXPECT_FALSE(Shows("Wrestler 10"));  // made for a fast scroll, but clipped away
    EXPECT_EQ(list->RowFor(200), nullptr);

    for (int i = 0; i < 50; ++i) ScrollBy(1000.0f);  // down the list a screen at a time
    EXPECT_EQ(made, 14);                               // the pool grew only by the rows above
    EXPECT_EQ(list->poolSize(), 14u);
    EXPECT_TRUE(Shows("Wrestler 500"));
    EXPECT_FALSE(Shows("Wrestler 499"));

    list->ScrollTo(9995);  // as far as it goes: the last ten rows
    Frame();
    EXPECT_TRUE(Shows("Wrestler 9999"));
    EXPECT_TRUE(Shows("Wrestler 9990"));
    EXPECT_FALSE(Shows("Wrestler 9989"));
    EXPECT_EQ(list->poolSize(), 14u);
}

TEST_F(VirtualListTest, TapsReachTheRowShownWhereThePlayerTaps) {
    Make(300);
    list->ScrollTo(120);
    Frame();
    engine::GameObject* row = list->RowFor(121);
    ASSERT_NE(row, nullptr);
    auto r = ui::Click(row);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(tapped, "Wrestler 121");
    EXPECT_EQ(ui::WhyNotClickable(list->RowFor(120 + 11)).value_or(""), "clipped (outside its scroll view or mask)");
}

TEST_F(VirtualListTest, CountChangesAndRefreshBindAgain) {
    Make(3);
    EXPECT_EQ(list->madeCount(), 3);
    EXPECT_TRUE(Shows("Wrestler 2"));
    // A shorter list hides the rows it no longer has; an empty one shows nothing at all.
    list->SetCount(1);
    EXPECT_FALSE(Shows("Wrestler 1"));
    list->SetCount(0);
    EXPECT_FALSE(Shows("Wrestler 0"));
    list->SetCount(5);
    EXPECT_TRUE(Shows("Wrestler 4"));
    EXPECT_EQ(made, 5);

    list->bindRow = [](engine::GameObject* row, int i) {
        row->GetComponentInChildren<ui::Text>()->text = Numbered("Champion ", i);
    };
    list->Refresh();
    EXPECT_TRUE(Shows("Champion 0"));
    EXPECT_FALSE(Shows("Wrestler 0"));
    // A grid: three cells a row, so the same view holds three times the cells.
    Make(1000, 3);
    EXPECT_EQ(made - 5, 36);  // 12 rows of three
    engine::GameObject* second = list->RowFor(1);
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(ui::RectMath::WorldRect(second).width, 800.0f / 3.0f, 0.01f);
}

// A list shown for the first time in a column that gives it its height: the frame that shows
// it makes the rows of its settled view, not of the height it had before the layout pass.
TEST_F(VirtualListTest, AListFirstShownMakesTheRowsOfTheViewItsGroupGivesIt) {
    engine::GameObject* column = Box("Column", nullptr, 0, 0, 800, 1000);
    auto* v = column->AddComponent<ui::VerticalLayoutGroup>();
    v->childControlWidth = v->childForceExpandWidth = true;
    v->childControlHeight = v->childForceExpandHeight = true;
    Make(100);
    list->gameObject()->SetParent(column);
    list->gameObject()->rect.sizeDelta = {800, 200};
    list->gameObject()->SetActive(false);
    Frame();
    list->gameObject()->SetActive(true);
    Frame();
    EXPECT_FLOAT_EQ(ui::RectMath::Size(list->gameObject()).y, 1000);
    // Ten rows in view and two below.
    EXPECT_EQ(list->firstMade(), 0);
    EXPECT_EQ(list->madeCount(), 12);
}

}  // namespace
