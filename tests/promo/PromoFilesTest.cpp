// Names of promotion files come from a hash, never from outside text; cleaning deletes only
// regular files of the promotion folder itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/platform/ScratchFolder.h"
#include "framework/promo/PromoFiles.h"

namespace {

namespace fs = std::filesystem;
using Tamsel::PromoEntry;

// FNV-1a starts from its offset basis and mixes in one byte at a time, so empty text gives the
// basis itself, 2166136261. For "a" there is one round: the basis is xored with the byte 0x61,
// then multiplied by the FNV prime modulo 2^32, which gives 0xe40c292c.
TEST(PromoFilesTest, TheHashIsStableFnv1a) {
    EXPECT_EQ(Tamsel::PromoNameHash(""), 2166136261u);
    EXPECT_EQ(Tamsel::PromoNameHash("a"), 0xe40c292cu);
    EXPECT_EQ(Tamsel::PromoNameHash("clip"), Tamsel::PromoNameHash("clip"));
}

struct Named {
    std::string name;
    std::string url;
    // No value here means that PromoEntry must refuse the url and give no entry.
    std::optional<std::string> stem;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the same
// namespace as Named. With it, a failing case is shown by its name.
void PrintTo(const Named& named, std::ostream* os) {
    *os << named.name;
}

class PromoEntryTest : public ::testing::TestWithParam<Named> {};

TEST_P(PromoEntryTest, TheStemOfAPlainFileNameNamesTheFileByItsHash) {
    const auto entry = PromoEntry(GetParam().url, "mp4");
    // The assert ends the test when only one side has a value, so the dereference of the expected
    // stem below is reached only when both are present.
    ASSERT_EQ(entry.has_value(), GetParam().stem.has_value()) << GetParam().url;
    if (entry) {
        EXPECT_EQ(entry->stem, *GetParam().stem);
        EXPECT_EQ(entry->fileName,
                  std::to_string(Tamsel::PromoNameHash(*GetParam().stem)) + ".mp4");
        // The entry keeps the address whole: for QueryCut the stem is "clip", yet the url still
        // carries "?a=b/c.mp4".
        EXPECT_EQ(entry->url, GetParam().url);
    }
}

// The query goes before the last slash is looked for, otherwise QueryCut would give "c". The stem
// then ends at the first dot, so "clip.final.v2.mp4" gives "clip" and ".mp4" gives an empty stem,
// which is refused. The names become part of the test names, so they must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Addresses, PromoEntryTest,
    ::testing::Values(Named{"Plain", "http://h/v/clip.mp4", "clip"},
                      Named{"QueryCut", "http://h/v/clip.mp4?a=b/c.mp4", "clip"},
                      Named{"FirstDot", "https://h/v/clip.final.v2.mp4", "clip"},
                      Named{"NoDot", "http://h/v/clip", "clip"},
                      Named{"UpperScheme", "HTTPS://h/v/clip.mp4", "clip"},
                      Named{"NoName", "http://h/v/", std::nullopt},
                      Named{"NoSlash", "clip.mp4", std::nullopt},
                      Named{"DotDot", "http://h/v/..", std::nullopt},
                      Named{"Hidden", "http://h/v/.mp4", std::nullopt},
                      Named{"Backslash", "http://h/v/a\\..\\b.mp4", std::nullopt},
                      Named{"FileScheme", "file:///etc/passwd", std::nullopt},
                      Named{"Relative", "../../v/clip.mp4", std::nullopt},
                      Named{"Empty", "", std::nullopt}),
    [](const auto& tested) { return tested.param.name; });

class PromoCleanTest : public ::testing::Test {
protected:
    fs::path Put(const std::string& name) {
        const fs::path file = folder_.path() / name;
        // The stream is a temporary that closes at the end of this statement, so the byte is
        // written before the path is returned.
        std::ofstream(file) << "x";
        return file;
    }
    fs::path folder() const { return folder_.path(); }
    engine::ScratchFolder folder_;
};

TEST_F(PromoCleanTest, OnlyRegularFilesWithTheExtensionDirectlyInTheFolderAndNotKeptAreFound) {
    Put("111.mp4");
    Put("222.mp4");
    Put("333.api");
    Put("Kelvara.Save");
    Put("notes.mp4.txt");
    fs::create_directory(folder() / "dir.mp4");
    fs::create_directory(folder() / "sub");
    std::ofstream(folder() / "sub" / "444.mp4") << "x";
    // The link has the right extension and leads to a regular file, so it is left out only if the
    // link itself is examined and not its target.
    fs::create_symlink(folder() / "Kelvara.Save", folder() / "link.mp4");

    // The list of files to keep holds bare file names, not paths.
    const auto found = Tamsel::PromoFilesToClean(folder(), "mp4", {"111.mp4"});

    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], folder() / "222.mp4");
}

TEST_F(PromoCleanTest, RemovingLeavesFoldersLinksAndFilesElsewhereAlone) {
    const fs::path file = Put("222.mp4");
    fs::create_directory(folder() / "dir.mp4");
    std::ofstream(folder() / "dir.mp4" / "inside") << "x";
    fs::create_symlink(folder() / "222.mp4", folder() / "link.mp4");
    engine::ScratchFolder other;
    std::ofstream(other.path() / "9.mp4") << "x";

    // The result is a text: empty when the file is gone, otherwise a reason why nothing was
    // removed.
    EXPECT_FALSE(Tamsel::RemovePromoFile(folder(), folder() / "dir.mp4").empty());
    EXPECT_FALSE(Tamsel::RemovePromoFile(folder(), folder() / "link.mp4").empty());
    EXPECT_FALSE(Tamsel::RemovePromoFile(folder(), other.path() / "9.mp4").empty());
    EXPECT_EQ(Tamsel::RemovePromoFile(folder(), file), "");
    // Removing a file that no longer exists counts as success, so cleaning may be repeated.
    EXPECT_EQ(Tamsel::RemovePromoFile(folder(), file), "");

    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(fs::exists(folder() / "dir.mp4" / "inside"));
    // The link's target was removed above, so fs::exists would follow the link and answer false;
    // is_symlink looks at the link itself.
    EXPECT_TRUE(fs::is_symlink(folder() / "link.mp4"));
    EXPECT_TRUE(fs::exists(other.path() / "9.mp4"));
}

TEST_F(PromoCleanTest, AFolderThatCannotBeReadGivesNothing) {
    EXPECT_TRUE(Tamsel::PromoFilesToClean(folder() / "missing", "mp4", {}).empty());
}

}  // namespace
