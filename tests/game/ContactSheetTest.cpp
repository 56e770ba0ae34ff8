// The review sheets through the real game: every screen opened as a player opens it, in the
// plain and the notched format, and every level's first and last frame, each a labelled tile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/render/ImageFile.h"
#include "probe/AdsScript.h"
#include "probe/ContactSheet.h"
#include "support/TempFolder.h"

namespace {

using inkguard::PlacedTile;
using inkguard::SheetPicture;

// Pins the language, the region and the ad script so that a sheet does not depend on the machine's
// own settings. The asset folder is a parameter because the level test plays from a cut-down copy.
inkguard::ProbeOptions Options(const std::filesystem::path& assets = INKGUARD_TEST_ASSETS) {
    inkguard::ProbeOptions options;
    options.assetsRoot = assets;
    options.device.language = engine::SystemLanguage::English;
    options.device.region = "US";
    options.adsScript = inkguard::HeadlessAdsScript();
    return options;
}

// Whether the sheet's pixels inside `rect` hold more than one colour: something is drawn there.
bool HasDrawing(const engine::PixelTexture& sheet, const engine::PixelRect& rect) {
    const auto pixels = sheet.pixels();
    const auto at = [&](int x, int y) {
        // Four bytes a pixel, rows packed without gaps. On a sheet 100 wide, pixel (3, 2) starts
        // at byte (2 * 100 + 3) * 4 = 812.
        return pixels.subspan((static_cast<std::size_t>(y) * sheet.size().x + x) * 4, 4);
    };
    // The corner pixel is the reference, so one differing pixel is enough and a plainly filled
    // area gives false. The corner is read even if the area is empty, so it must lie on the sheet.
    const auto first = at(rect.x, rect.y);
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        for (int x = rect.x; x < rect.x + rect.w; ++x) {
            if (!std::equal(first.begin(), first.end(), at(x, y).begin())) {
                return true;
            }
        }
    }
    return false;
}

class ContactSheetTest : public ::testing::Test {
protected:
    // Reads the file back from disk, and `drawn` supplies only the expected size. The checks are
    // EXPECTs because an ASSERT cannot stand in a function that returns a value; callers must
    // assert that the result is not null.
    std::shared_ptr<engine::PixelTexture> Load(const SheetPicture& drawn) {
        const engine::ImageLoad image = engine::LoadImageFile(file_);
        EXPECT_TRUE(image.texture) << image.error;
        if (image.texture) {
            EXPECT_EQ(image.texture->size(), drawn.size);
        }
        return image.texture;
    }
    // Must stay above file_, whose initialiser uses it: members are initialised in the order of
    // their declaration.
    testing_support::TempFolder folder_;
    std::filesystem::path file_ = folder_.path() / "sheet.png";
};

TEST_F(ContactSheetTest, EveryScreenIsATileOfItsFormatWithItsLabelAndAGhostIsMissing) {
    std::vector<inkguard::SheetScreen> screens = inkguard::GameScreens();
    using nlohmann::json;
    // Two ways to miss a screen: here the steps succeed but the expected object does not exist,
    // and in the next entry the object exists but a step taps a button that does not.
    screens.push_back({"ghost", "Canvas/NoSuchScreen", 1, json::array({json{{"wait", 1}}})});
    screens.push_back({"ghost button", "Canvas/MainMenu", 1,
                       json::array({json{{"tap", "Canvas/NoSuchButton"}}})});
    const auto formats = inkguard::SheetFormats();
    const SheetPicture drawn =
        inkguard::DrawContactSheet(Options(), screens, formats, file_, 270, 4);
    const auto sheet = Load(drawn);
    ASSERT_TRUE(sheet);
    ASSERT_EQ(drawn.tiles.size(), screens.size() * formats.size());
    for (std::size_t i = 0; i < drawn.tiles.size(); ++i) {
        const PlacedTile& tile = drawn.tiles[i];
        // Tiles run through all the screens of one format before the next format starts. With 10
        // screens, tile 13 is screen 3 in format 1.
        const auto& screen = screens[i % screens.size()];
        const auto& format = formats[i / screens.size()];
        SCOPED_TRACE(screen.name + " at " + std::to_string(format.screen.y));
        EXPECT_EQ(tile.label, screen.name);
        EXPECT_EQ(tile.picture.w, 270);
        // Multiplying before the integer division keeps the precision: a 1080 x 1920 screen gives
        // 270 * 1920 / 1080 = 480.
        EXPECT_EQ(tile.picture.h, 270 * format.screen.y / format.screen.x);
        // Only the two added entries may have names that start like this, or a real screen would
        // be expected to be missing.
        const bool ghost = screen.name.starts_with("ghost");
        if (ghost) {
            EXPECT_TRUE(tile.missing);
        } else {
            EXPECT_FALSE(tile.missing);
        }
        // This holds for the ghosts too: a missing screen still gets a tile with something drawn
        // in it and a label.
        EXPECT_TRUE(HasDrawing(*sheet, tile.picture)) << "an empty tile";
        EXPECT_TRUE(HasDrawing(*sheet, tile.caption)) << "a tile without its label";
    }
}

TEST_F(ContactSheetTest, TheLevelSheetShowsEachLevelsFirstFrameAndTheEndOfItsWinningHint) {
    testing_support::TempFolder assets;
    // Works on a copy, as the stages removed below must stay in the shared asset folder for the
    // other tests.
    std::filesystem::copy(INKGUARD_TEST_ASSETS, assets.path(),
                          std::filesystem::copy_options::recursive);
    // Leaves levels 1 and 2 only, which keeps the run short. Removing a file that does not exist
    // is no error, so the upper bound may exceed the number of stages.
    for (int level = 3; level <= 50; ++level) {
        std::filesystem::remove(assets.path() / "Stages" /
                                ("Stage" + std::to_string(level) + ".json"));
    }
    const SheetPicture drawn = inkguard::DrawLevelSheet(Options(assets.path()), file_, 216, 10, 2);
    const auto sheet = Load(drawn);
    ASSERT_TRUE(sheet);
    const std::vector<std::string> labels{"1", "1 hint won", "2", "2 hint won"};
    ASSERT_EQ(drawn.tiles.size(), labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const PlacedTile& tile = drawn.tiles[i];
        EXPECT_EQ(tile.label, labels[i]);
        EXPECT_FALSE(tile.missing) << labels[i];
        // A tile 216 wide in a 9:16 format is 216 * 16 / 9 = 384 high.
        EXPECT_EQ(tile.picture.h, 384) << labels[i];
        EXPECT_TRUE(HasDrawing(*sheet, tile.picture)) << labels[i];
        EXPECT_TRUE(HasDrawing(*sheet, tile.caption)) << labels[i];
    }
}

TEST_F(ContactSheetTest, AnUnwritableSheetIsRefusedBeforeAnyGameRuns) {
    // A path that is itself a folder, and a file whose parent folder does not exist.
    const std::filesystem::path bad[] = {folder_.path(), folder_.path() / "none" / "sheet.png"};
    for (const auto& file : bad) {
        EXPECT_THROW(inkguard::DrawContactSheet(Options(), inkguard::GameScreens(),
                                                inkguard::SheetFormats(), file),
                     inkguard::ProbeError)
            << file;
        EXPECT_THROW(inkguard::DrawLevelSheet(Options(), file), inkguard::ProbeError) << file;
    }
}

}  // namespace
