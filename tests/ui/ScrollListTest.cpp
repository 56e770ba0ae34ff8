// A long list shown through a few recycled rows.
#include <map>
#include <set>

#include "engine/ui/Label.h"
#include "engine/ui/ScrollList.h"
#include "ui/UiFixture.h"

namespace {

using engine::SceneObject;
using engine::ScrollList;

// 40 rows of 100 units in a 600 unit tall list centred on the canvas: y 660..1260.
class ScrollListTest : public ui_testing::UiTest {
protected:
    ScrollListTest() {
        SceneObject& canvas = MakeCanvas();
        SceneObject& listObject = Box(canvas, "List", {140, 660}, {940, 1260});
        // The template is a child of the list itself, so it counts among children() and has to be
        // told apart from the rows.
        SceneObject& row = SceneObject::Create("Row", &listObject);
        row.AddComponent<engine::Image>();
        row.AddComponent<engine::Label>();
        list_ = &listObject.AddComponent<ScrollList>();
        list_->rowTemplate = &row;
        list_->rowHeight = 100;
        list_->count = 40;
        world_.RunPendingStarts();
        // The map is keyed by row object, so binding a recycled row overwrites its old index. The
        // first test runs no update after this, so it counts on the visible rows being bound by
        // the end of the constructor.
        list_->SetBinder([this](SceneObject& r, int index) {
            boundTo_[&r] = index;
            r.GetComponent<engine::Label>()->text = "Stage " + std::to_string(index + 1);
            ++binds_;
        });
    }

    // Indices of the rows shown now.
    std::set<int> Shown() const {
        std::set<int> shown;
        for (const auto& child : list_->sceneObject().children()) {
            if (child.get() != list_->rowTemplate.Get() && child->activeSelf()) {
                shown.insert(boundTo_.at(child.get()));
            }
        }
        return shown;
    }
    static std::set<int> Range(int first, int last) {
        std::set<int> range;
        for (int i = first; i <= last; ++i) {
            range.insert(i);
        }
        return range;
    }
    SceneObject* RowShowing(int index) const {
        for (const auto& [row, bound] : boundTo_) {
            // A hidden row keeps its last index in the map, so without the active check a stale
            // row could be returned.
            if (bound == index && row->activeSelf()) {
                return row;
            }
        }
        return nullptr;
    }

    ScrollList* list_ = nullptr;
    std::map<SceneObject*, int> boundTo_;
    int binds_ = 0;
};

TEST_F(ScrollListTest, MakesOnlyTheRowsThatFitPlusOneAndBindsTheFirstIndices) {
    // 600 / 100 = 6 rows fill the view; the seventh covers the gap when the offset falls between
    // two rows.
    EXPECT_EQ(list_->rowObjects(), 7u);
    EXPECT_EQ(list_->sceneObject().children().size(), 8u);
    EXPECT_FALSE(list_->rowTemplate->activeSelf());
    EXPECT_EQ(Shown(), Range(0, 6));
    EXPECT_EQ(RowShowing(0)->GetComponent<engine::Label>()->text, "Stage 1");
}

TEST_F(ScrollListTest, ScrollingToARowRecyclesTheSameObjectsAndRebindsThem) {
    list_->ScrollTo(30);
    EXPECT_EQ(list_->rowObjects(), 7u);
    EXPECT_EQ(Shown(), Range(30, 36));
    const auto top = RowShowing(30)->GetComponent<engine::LayoutRect>()->CanvasRect();
    EXPECT_FLOAT_EQ(top.max.y, 1260.0f);
    EXPECT_FLOAT_EQ(top.min.y, 1160.0f);

    const int bindsBefore = binds_;
    list_->ScrollTo(0);
    EXPECT_EQ(Shown(), Range(0, 6));
    // Rows 30 to 36 and 0 to 6 have no index in common, so all seven objects must be bound again.
    EXPECT_EQ(binds_ - bindsBefore, 7);
    EXPECT_EQ(RowShowing(3)->GetComponent<engine::Label>()->text, "Stage 4");
}

TEST_F(ScrollListTest, ScrollingStopsAtTheEnds) {
    list_->ScrollTo(39);
    // 40 * 100 - 600 = 3400 is the furthest offset; row 39 at the top would need 3900. At 3400 the
    // first row is 34 and the seventh object would be index 40, so it stays hidden.
    EXPECT_FLOAT_EQ(list_->scrollOffset(), 3400.0f);
    EXPECT_EQ(Shown(), Range(34, 39));
    const auto last = RowShowing(39)->GetComponent<engine::LayoutRect>()->CanvasRect();
    EXPECT_FLOAT_EQ(last.min.y, 660.0f);
    list_->ScrollTo(-5);
    EXPECT_FLOAT_EQ(list_->scrollOffset(), 0.0f);
}

TEST_F(ScrollListTest, DraggingUpShowsLaterRowsAndADragPastTheEndIsClamped) {
    Press({540, 700});
    MoveTo({540, 740});
    MoveTo({540, 990});
    // The offset counts from y 740, not from the press at 700: 990 - 740 = 250. Row 2 is then cut
    // at the top and row 8 at the bottom, which takes all seven objects.
    EXPECT_FLOAT_EQ(list_->scrollOffset(), 250.0f);
    EXPECT_EQ(Shown(), Range(2, 8));
    MoveTo({540, 9000});
    Release({540, 9000});
    EXPECT_FLOAT_EQ(list_->scrollOffset(), 3400.0f);
    EXPECT_EQ(list_->rowObjects(), 7u);
}

TEST_F(ScrollListTest, ANewCountRebindsEveryRowAndHidesRowsPastTheEnd) {
    const int bindsBefore = binds_;
    list_->count = 3;
    world_.RunUpdates();
    EXPECT_EQ(Shown(), Range(0, 2));
    EXPECT_EQ(binds_ - bindsBefore, 3);
    list_->count = 40;
    world_.RunUpdates();
    EXPECT_EQ(Shown(), Range(0, 6));
    // 3 binds from the smaller count plus 7 from the larger: rows 0 to 2 are bound again although
    // they already showed those indices.
    EXPECT_EQ(binds_ - bindsBefore, 10);
}

TEST_F(ScrollListTest, RowsScrolledOutOfTheViewportCannotBeHit) {
    // Row 6 hangs below the list's bottom edge, where only the canvas is.
    const SceneObject* row = RowShowing(6);
    ASSERT_NE(row, nullptr);
    // Row 6 spans y 560 to 660, so 620 lies within its rectangle but below the list's edge; 700
    // lies in row 5, from 660 to 760.
    EXPECT_EQ(engine::UiObjectAt(OnScreen({540, 620})), nullptr);
    EXPECT_EQ(engine::UiObjectAt(OnScreen({540, 700})), RowShowing(5));
}

}  // namespace
