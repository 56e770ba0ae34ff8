// Audio sources on the simulated backend: a sound lasts its clip's length in game time.
#include <gtest/gtest.h>

#include <SDL_audio.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

using engine::AudioSource;

// Plays a short silent clip on the simulated backend and checks that the sound ends by game time,
// not by the wall clock. Each test makes its own world, creates a speaker object with a source,
// calls Play and steps the world's clock tick by tick. One tick before the clip's end the source
// must still play, and on the last tick it must fall silent. Pausing, restarting, looping,
// stopping and destroying are measured against that same length.
class AudioSourceTest : public ::testing::Test {
protected:
    // 4000 bytes are 2000 samples of 16 bits, which last 0.25 s at 8 kHz: 15 ticks at 60 a second.
    static constexpr int kClipTicks = 15;

    AudioSourceTest() : scope_(world_) { engine::Audio::UseSimulated(); }

    // A quarter second of 16-bit mono silence at 8 kHz.
    static std::shared_ptr<const engine::AudioClip> QuarterSecond() {
        return std::make_shared<const engine::AudioClip>(
            "blip", engine::PcmData{8000, AUDIO_S16SYS, 1, std::vector<std::uint8_t>(4000)});
    }
    AudioSource& NewSource(bool loop) {
        auto& source = engine::SceneObject::Create("Speaker").AddComponent<AudioSource>();
        source.clip = QuarterSecond();
        source.loop = loop;
        return source;
    }
    void Tick(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            auto& clock = world_.clock();
            // Advance takes a point in time, not a step. Frame n moves on to (n + 1) steps, so
            // each round of the loop makes one tick.
            clock.Advance(static_cast<double>(clock.frame + 1) * engine::Clock::kFixedStep);
            // Destroyed objects go away at this flush, so a test that destroys something must tick
            // before it looks at the result.
            world_.FlushDestroyed();
        }
    }

    // Declared before scope_, which refers to it, so the scope is built after the world and ends
    // before it.
    engine::World world_;
    engine::World::Scope scope_;
};

TEST_F(AudioSourceTest, AOneShotPlaysForItsClipsLengthOfGameTime) {
    AudioSource& source = NewSource(false);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    Tick(kClipTicks - 1);
    EXPECT_TRUE(source.isPlaying());
    Tick();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PausedGameTimeHoldsTheSound) {
    AudioSource& source = NewSource(false);
    source.Play();
    // Ticks go on but game time stands still, so ten clip lengths of ticks use up none of the
    // sound.
    engine::Time::SetTimeScale(0);
    Tick(10 * kClipTicks);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayingAgainStartsFromTheBeginning) {
    AudioSource& source = NewSource(false);
    source.Play();
    Tick(10);
    source.Play();
    // 24 ticks after the first Play, well past its 15, so the source can be playing only because
    // the second Play began again.
    Tick(kClipTicks - 1);
    EXPECT_TRUE(source.isPlaying());
    Tick();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStopped) {
    AudioSource& source = NewSource(true);
    source.Play();
    Tick(10 * kClipTicks);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheSourceOrItsObjectSilencesIt) {
    for (const bool wholeObject : {false, true}) {
        SCOPED_TRACE(wholeObject ? "the object" : "the source");
        AudioSource& source = NewSource(true);
        source.Play();
        // Taken while the source exists. After the flush the reference dangles, so the backend is
        // asked by this id instead.
        const auto voice = source.InstanceId();
        if (wholeObject) {
            engine::Destroy(source.sceneObject());
        } else {
            engine::Destroy(source);
        }
        Tick();
        EXPECT_FALSE(engine::Audio::Backend().IsPlaying(voice));
    }
}

TEST_F(AudioSourceTest, WithoutAClipItWarnsAndStaysSilent) {
    AudioSource& source = NewSource(false);
    source.clip = nullptr;
    engine::LogCapture log;
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(log.Contains("Speaker", engine::LogLevel::Warning));
}

}  // namespace
