/*
 * Shows a long list through a small pool of row objects that are moved and rebound as the content
 * scrolls. Scrolling, dragging, refreshing and the per-frame update change at most the offset or
 * the remembered row indices and then run Layout. Layout clamps the offset, tops up the pool and
 * passes the first visible index to ShowRows, which places rows and calls the binder where an
 * index changed. An index of -1 marks a row object as unbound, which forces the next binding.
 */
#include "engine/ui/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/FieldTraits.h"
#include "engine/resources/Instantiate.h"
#include "engine/ui/LayoutRect.h"

namespace engine {

namespace {
// Limits that keep absurd data from making thousands of rows or overflowing the arithmetic.
constexpr int kMaxRowObjects = 200;
constexpr float kMaxLength = 1.0e6f;

// Turns NaN and infinity into 0, because std::clamp would let a NaN through.
float Length(float value) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, kMaxLength) : 0.0f;
}
}  // namespace

void ScrollList::SetBinder(Binder binder) {
    binder_ = std::move(binder);
    Refresh();
}

void ScrollList::ScrollTo(int index) {
    // May point past the last reachable offset; Layout clamps it.
    offset_ = static_cast<float>(std::clamp(index, 0, std::max(count, 0))) * Stride();
    Layout();
}

void ScrollList::Refresh() {
    for (Row& row : rows_) {
        row.index = -1;
    }
    Layout();
}

void ScrollList::Awake() {
    HideTemplate();
}

void ScrollList::Start() {
    Layout();
}

void ScrollList::Update() {
    Layout();
}

void ScrollList::OnBeginDrag(const PointerEvent& event) {
    // OnDrag works from this start point rather than adding up steps, so the offset follows the
    // total pointer movement.
    dragStartOffset_ = offset_;
    dragStartY_ = event.canvasPosition.y;
}

void ScrollList::OnDrag(const PointerEvent& event) {
    // Content follows the finger: dragging up shows rows further down.
    offset_ = dragStartOffset_ + (event.canvasPosition.y - dragStartY_);
    Layout();
}

float ScrollList::Stride() const {
    // Layout and ShowRows divide by or multiply with this; the floor of 1 keeps the division
    // finite when height and spacing are both 0.
    return std::max(Length(rowHeight) + Length(spacing), 1.0f);
}

void ScrollList::HideTemplate() {
    if (rowTemplate && rowTemplate->activeSelf()) {
        rowTemplate->SetActive(false);
    }
}

void ScrollList::Layout() {
    // Also here: code may set the template after Awake.
    HideTemplate();
    const int rowCount = rowTemplate ? std::max(count, 0) : 0;
    if (count != boundCount_) {
        boundCount_ = count;
        for (Row& row : rows_) {
            row.index = -1;
        }
    }
    const float viewport =
        Length(PlacementOf(sceneObject(), CanvasMetrics::ForScreen()).local.size().y);
    // No spacing follows the last row: 10 rows of 100 with spacing 10 give 10 * 110 - 10 = 1090.
    const double content =
        rowCount > 0 ? rowCount * static_cast<double>(Stride()) - Length(spacing) : 0;
    const double scrollable = std::max(0.0, content - viewport);
    offset_ =
        std::isfinite(offset_) ? std::clamp(offset_, 0.0f, static_cast<float>(scrollable)) : 0.0f;
    // The extra row covers one cut off at both ends: a viewport of 250 with stride 110 gives
    // ceil(2.27) + 1 = 4, and at offset 100 rows 0 to 3 are indeed in view.
    const int fit = static_cast<int>(std::ceil(viewport / Stride())) + 1;
    if (fit > kMaxRowObjects && rows_.size() < kMaxRowObjects) {
        Log::Error("ScrollList \"{}\": {} rows would be visible at once; showing {}",
                   DescribeReference(&sceneObject()), fit, kMaxRowObjects);
    }
    const int needed = std::min({rowCount, fit, kMaxRowObjects});
    // Rows whose object is gone leave first, since ShowRows dereferences the object of each entry.
    std::erase_if(rows_, [](const Row& row) { return !row.object; });
    while (static_cast<int>(rows_.size()) < needed) {
        SceneObject* made = MakeRow();
        if (!made) {
            break;
        }
        rows_.push_back({made, -1});
    }
    const int pool = std::min(needed, static_cast<int>(rows_.size()));
    ShowRows(std::min(static_cast<int>(offset_ / Stride()), rowCount), pool, rowCount);
}

void ScrollList::ShowRows(int first, int pool, int rowCount) {
    std::vector<bool> used(rows_.size(), false);
    for (int index = first; index < first + pool && index < rowCount; ++index) {
        // Taking the index modulo the pool lets a row keep its object while it stays in view. With
        // a pool of 4, rows 2 to 5 use slots 2, 3, 0, 1; one row further only slot 2 changes, from
        // row 2 to row 6. A pool of 0 never enters the loop, so there is no division by zero.
        const auto slot = static_cast<std::size_t>(index % pool);
        Row& row = rows_[slot];
        used[slot] = true;
        Place(*row.object, index);
        if (!row.object->activeSelf()) {
            row.object->SetActive(true);
        }
        if (row.index != index) {
            row.index = index;
            if (binder_) {
                binder_(*row.object, index);
            }
        }
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (!used[i]) {
            // A hidden object forgets its index, so it is bound afresh when it is shown again.
            rows_[i].index = -1;
            if (rows_[i].object->activeSelf()) {
                rows_[i].object->SetActive(false);
            }
        }
    }
}

SceneObject* ScrollList::MakeRow() {
    if (!rowTemplate || !sceneObject().IsLive()) {
        return nullptr;
    }
    SceneObject& row = Instantiate(*rowTemplate, &sceneObject());
    row.SetActive(false);
    if (!row.GetComponent<LayoutRect>()) {
        auto& layout = row.AddComponent<LayoutRect>();
        layout.anchorMin.x = 0.0f;
        layout.anchorMax.x = 1.0f;
        layout.sizeDelta.x = 0.0f;
    }
    return &row;
}

void ScrollList::Place(SceneObject& row, int index) const {
    auto* layout = row.GetComponent<LayoutRect>();
    layout->anchorMin.y = 1.0f;
    layout->anchorMax.y = 1.0f;
    layout->pivot.y = 1.0f;
    layout->sizeDelta.y = Length(rowHeight);
    // Anchor and pivot sit at the top and y points up, so lower rows get smaller values: row 2
    // with stride 110 at offset 150 lands at 150 - 220 = -70, 70 units below the top.
    layout->anchoredPosition.y = offset_ - static_cast<float>(index) * Stride();
}

}  // namespace engine
