// Absurd but well-typed UI data is drawn or refused without harm.
#include "engine/core/Log.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/TemplateLoader.h"
#include "engine/ui/ScrollList.h"
#include "ui/UiFixture.h"

namespace {

class ExtremeValuesTest : public ui_testing::UiTest {
protected:
    // Runs even when an ASSERT leaves the test body early, so textures don't stay behind for the
    // next test.
    ~ExtremeValuesTest() override { engine::ReleaseUiTextures(); }
};

TEST_F(ExtremeValuesTest, HugeSizesNegativeRadiiAndEndlessListsDrawWithinLimits) {
    const auto loaded = engine::BuildTemplateFromText(R"({
        "name": "Screen", "components": [{"type": "Canvas"}], "children": [
          {"name": "Giant", "components": [
            {"type": "LayoutRect", "sizeDelta": [1e30, -1e30], "anchoredPosition": [1e30, 0]},
            {"type": "Image", "sprite": "star", "radius": -5, "borderWidth": 1e30,
             "iconSize": 1e9},
            {"type": "Label", "text": "big", "fontSize": 1e30, "wrap": true}]},
          {"name": "Tiny", "components": [
            {"type": "LayoutRect", "sizeDelta": [0, 0]},
            {"type": "Label", "text": "small", "fontSize": -3, "wrap": true}]},
          {"name": "List", "components": [
            {"type": "LayoutRect", "sizeDelta": [500, 1e12]},
            {"type": "ScrollList", "rowTemplate": "List/Row", "rowHeight": -1, "spacing": -1,
             "count": 2147483647}],
           "children": [{"name": "Row", "components": [{"type": "Image"}]}]}]})",
                                                      "Extreme.json");
    // The values are absurd but of the right type, so loading must accept them; limiting them is
    // left to layout and drawing. The message is evaluated only on failure, when there is a first
    // error to print.
    ASSERT_TRUE(loaded.errors.empty()) << loaded.errors.front();
    engine::LogCapture log;
    engine::SceneObject& screen = engine::Instantiate(*loaded.root);
    world_.RunPendingStarts();
    world_.RunUpdates();
    auto backend = engine::SdlRenderBackend::OffScreen({270, 480});
    ASSERT_NE(backend, nullptr);
    // The second frame draws with whatever the first one left cached.
    for (int frame = 0; frame < 2; ++frame) {
        backend->Clear({1, 1, 1, 1});
        engine::DrawUi(*backend);
    }
    const auto* list = screen.Find("List")->GetComponent<engine::ScrollList>();
    // A row height and spacing of -1 with 2147483647 rows in a list 1e12 high would ask for far
    // too many objects. The list stops at 200 and logs an error for it.
    EXPECT_EQ(list->rowObjects(), 200u);
    EXPECT_TRUE(log.Contains("rows would be visible at once", engine::LogLevel::Error));
    // Done while the backend is still alive. It is a local of this test, so it is gone by the time
    // the fixture's destructor runs.
    engine::ReleaseUiTextures();
}

}  // namespace
