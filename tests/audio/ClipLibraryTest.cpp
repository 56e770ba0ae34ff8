// Audio clips from the assets folder: decoding, naming, lengths, the folder loader and errors.
#include <gtest/gtest.h>

#include "WavWriter.h"
#include "engine/app/EngineComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "support/TempFolder.h"

namespace {

using engine::LogLevel;
using testing_support::WavFormat;
using testing_support::WriteFile;
using testing_support::WriteSilentWav;

// Writes small WAV files to a temporary assets folder and loads them back by resource path, alone,
// by folder and through a template. The constructor points the resource system at the fresh
// folder, so each test writes its files first and loads them afterwards. Paths given to the loader
// have no extension, while the files and the error messages do. Failed loads show up as null or an
// empty list, with the reason in the log; some tests open a capture of their own so that each case
// is judged apart.
class ClipLibraryTest : public ::testing::Test {
protected:
    ClipLibraryTest() { engine::Resources::Reset(assets_.path()); }
    std::filesystem::path At(const std::string& path) const { return assets_.path() / path; }

    testing_support::TempFolder assets_;
    engine::LogCapture log_;
};

std::vector<std::string> NamesOf(
    const std::vector<std::shared_ptr<const engine::AudioClip>>& clips) {
    std::vector<std::string> names;
    for (const auto& clip : clips) {
        names.push_back(clip->name());
    }
    return names;
}

// Covers the scan as a whole: subfolders are searched, the extension matches in either case, the
// text file is passed over and "menu", in a sibling folder, stays out.
TEST_F(ClipLibraryTest, AFolderGivesEveryWavBelowItSortedByNameAndOnlyOnce) {
    // Path order differs from name order, and two files share a name.
    WriteSilentWav(At("Sounds/SFX/rock.wav"), 0.1);
    WriteSilentWav(At("Sounds/SFX/Hazards/zeppelin.wav"), 0.1);
    WriteSilentWav(At("Sounds/SFX/car.WAV"), 0.1);
    WriteSilentWav(At("Sounds/SFX/Hazards/car.wav"), 0.2);
    WriteFile(At("Sounds/SFX/readme.txt"), "not a sound");
    WriteSilentWav(At("Sounds/Musics/menu.wav"), 0.1);

    const auto clips = engine::Resources::LoadAllClips("Sounds/SFX");
    // "zeppelin" comes last although its path, under Hazards, sorts before "rock": the clip's name
    // decides, and the path settles ties.
    EXPECT_EQ(NamesOf(clips), (std::vector<std::string>{"car", "car", "rock", "zeppelin"}));
    // Of the two cars, "Hazards/car.wav" comes first, as a capital H sorts before a small c. Equal
    // pointers also show that the folder and the single load share one clip.
    EXPECT_EQ(clips[0], engine::Resources::LoadClip("Sounds/SFX/Hazards/car"))
        << "the same name comes in path order, on every system";
    // Compares the clip pointers one by one, so decoding the files afresh would fail here even
    // with equal contents.
    EXPECT_EQ(engine::Resources::LoadAllClips("Sounds/SFX"), clips) << "one load per folder";
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_F(ClipLibraryTest, TheLengthComesFromTheSamplesWhateverTheirFormat) {
    struct Case {
        WavFormat format;
        double seconds;
    };
    // Rate, channels and sample width vary so that a length worked out from bytes alone would go
    // wrong. The last case has no samples: it still gives a clip, of length 0, and is no error.
    const Case cases[] = {
        {{8000, 1, 8, false}, 0.5},
        {{22050, 2, 16, false}, 0.2},
        {{44100, 2, 32, true}, 1.0},
        {{48000, 1, 16, false}, 0},
    };
    int index = 0;
    for (const Case& c : cases) {
        const std::string name = "clip" + std::to_string(index++);
        SCOPED_TRACE(name);
        WriteSilentWav(At("Sounds/" + name + ".wav"), c.seconds, c.format);
        const auto clip = engine::Resources::LoadClip("Sounds/" + name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), name);
        EXPECT_NEAR(clip->length(), c.seconds, 1e-9);
    }
}

TEST_F(ClipLibraryTest, AFileThatIsMissingOrBrokenLogsAnErrorNamingItAndGivesNoClip) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    // From no file at all to one with a proper layout but zero channels, for which no length could
    // be computed. The "text" case begins with the right four letters, so checking those alone
    // would not catch it.
    const Case cases[] = {
        {"missing", [](const auto&) {}},
        {"empty", [](const auto& file) { WriteFile(file, ""); }},
        {"text", [](const auto& file) { WriteFile(file, "RIFF, but no wave in it"); }},
        {"no-channels",
         [](const auto& file) {
             WriteSilentWav(file, 0.1, {8000, 0, 16});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string(c.name) + ".wav";
        c.make(At("Sounds/" + file));
        // One capture per case, so an error from an earlier case cannot satisfy this one.
        engine::LogCapture log;
        EXPECT_FALSE(engine::Resources::LoadClip(std::string("Sounds/") + c.name));
        EXPECT_TRUE(log.Contains(file, LogLevel::Error));
    }
}

TEST_F(ClipLibraryTest, AMissingFolderHasNoClipsAndAPathOutOfTheAssetsIsRefused) {
    EXPECT_TRUE(engine::Resources::LoadAllClips("Sounds/None").empty());
    // A missing folder is an ordinary empty result; a missing single clip, by contrast, is an
    // error.
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
    // In the third path the first ".." leads back to the assets root and the second leaves it, so
    // looking at the start of a path is not enough.
    for (const char* outside : {"../Sounds", "/Sounds", "Sounds/../../x"}) {
        SCOPED_TRACE(outside);
        engine::LogCapture log;
        EXPECT_TRUE(engine::Resources::LoadAllClips(outside).empty());
        EXPECT_FALSE(engine::Resources::LoadClip(outside));
        // One error from each of the two calls.
        EXPECT_EQ(log.Count(LogLevel::Error), 2);
    }
}

TEST_F(ClipLibraryTest, ATemplateGivesItsSourceAClipByResourcePath) {
    // Must come before the templates load, since they name AudioSource by type.
    engine::RegisterEngineComponents();
    WriteSilentWav(At("Sounds/SFX/rain.wav"), 0.1);
    WriteFile(At("Prefabs/Rain.json"), R"({"name": "Rain", "components": [
        {"type": "AudioSource", "clip": "Sounds/SFX/rain", "volume": 0.25, "loop": true}]})");
    WriteFile(At("Prefabs/Drizzle.json"), R"({"name": "Drizzle", "components": [
        {"type": "AudioSource", "clip": "Sounds/SFX/drizzle"}]})");

    const engine::SceneObject* rain = engine::Resources::Load("Prefabs/Rain");
    ASSERT_TRUE(rain);
    const auto* source = rain->GetComponent<engine::AudioSource>();
    // Fatal, because the checks below dereference both the source and its clip.
    ASSERT_TRUE(source && source->clip);
    EXPECT_EQ(source->clip->name(), "rain");
    EXPECT_FLOAT_EQ(source->volume, 0.25f);
    EXPECT_TRUE(source->loop);

    // No drizzle.wav was written. The missing clip makes the whole template fail, and the log
    // names both the sound file and the template that wanted it.
    EXPECT_FALSE(engine::Resources::Load("Prefabs/Drizzle"));
    EXPECT_TRUE(log_.Contains("drizzle.wav", LogLevel::Error));
    EXPECT_TRUE(log_.Contains("Prefabs/Drizzle.json", LogLevel::Error));
}

}  // namespace
