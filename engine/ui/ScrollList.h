#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiDrawable.h"

namespace engine {

class SceneObject;

// A vertical list of `count` rows of `rowHeight` canvas units (`spacing` between them) inside
// its rectangle, which clips them. Only as many copies of `rowTemplate` (kept inactive, usually
// a child) exist as fit the rectangle plus one; scrolling moves them and hands each row that
// comes into view to the binder with its new index. A change of `count` rebinds every row.
// Rows are laid out from the top with a LayoutRect (added when the template has none),
// stretched across as the template's horizontal anchors say. Dragging scrolls, clamped to the
// ends. It needs a raycast target (an Image) to be dragged where no row is.
class ScrollList : public Behaviour, public DragHandler, public UiDrawable {
public:
    Ref<SceneObject> rowTemplate;
    float rowHeight = 100.0f;
    float spacing = 0.0f;
    int count = 0;

    using Binder = std::function<void(SceneObject& row, int index)>;
    // Sets what fills a row for an index, and binds every visible row with it.
    void SetBinder(Binder binder);
    // Brings row `index` to the top (as far as the end allows) and rebinds what came into view.
    void ScrollTo(int index);
    // Binds every visible row again, for data that changed under the same indices.
    void Refresh();
    // How far the content is scrolled, in canvas units (0 at the top).
    float scrollOffset() const { return offset_; }
    // Row copies made so far, shown or waiting.
    std::size_t rowObjects() const { return rows_.size(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    bool ClipsChildren() const override { return true; }

private:
    struct Row {
        Ref<SceneObject> object;
        int index = -1;
    };
    // Places the rows for the current offset and binds those whose index changed.
    void Layout();
    void HideTemplate();
    // Shows rows first.. through the first `pool` row objects; the others wait hidden.
    void ShowRows(int first, int pool, int rowCount);
    float Stride() const;
    SceneObject* MakeRow();
    void Place(SceneObject& row, int index) const;

    Binder binder_;
    std::vector<Row> rows_;
    int boundCount_ = -1;
    float offset_ = 0.0f;
    float dragStartOffset_ = 0.0f;
    float dragStartY_ = 0.0f;
};

}  // namespace engine
