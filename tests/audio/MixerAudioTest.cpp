// The SDL_mixer backend on SDL's silent "dummy" device, and the fall-back without a device.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

using engine::AudioSource;

// Runs audio sources on the real mixer with a chosen SDL driver, first one that works silently and
// then one that does not exist. Each test picks the driver before it calls UseMixer, since the
// device is opened there. The backend and the driver hint are shared by the whole process, so the
// destructor puts both back for the tests that follow.
class MixerAudioTest : public ::testing::Test {
protected:
    MixerAudioTest() : scope_(world_) {}
    ~MixerAudioTest() override {
        engine::Audio::UseSimulated();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    static void UseDriver(const char* name) {
        // Override priority makes this win over an SDL_AUDIODRIVER variable set in the
        // environment.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, name, SDL_HINT_OVERRIDE);
    }

    // A quarter second of 16-bit mono silence at 8 kHz: the device wants another format.
    AudioSource& NewSource(bool loop) {
        // Static, so all sources share one clip: overlapping sounds must be told apart by source,
        // not by clip.
        static const auto clip = std::make_shared<const engine::AudioClip>(
            "blip", engine::PcmData{8000, AUDIO_S16SYS, 1, std::vector<std::uint8_t>(4000)});
        auto& source = engine::SceneObject::Create("Speaker").AddComponent<AudioSource>();
        source.clip = clip;
        source.loop = loop;
        return source;
    }

    engine::World world_;
    engine::World::Scope scope_;
};

int CountPlaying(const std::vector<AudioSource*>& sources) {
    return static_cast<int>(std::count_if(sources.begin(), sources.end(),
                                          [](const AudioSource* s) { return s->isPlaying(); }));
}

TEST_F(MixerAudioTest, OverlappingLoopsEachKeepTheirOwnChannel) {
    UseDriver("dummy");
    ASSERT_TRUE(engine::Audio::UseMixer());
    // More than the mixer's first set of channels.
    std::vector<AudioSource*> sources;
    // SDL_mixer starts with 8 channels, so 40 loops need more to be allocated. Loops do not run
    // out, which keeps the counts below independent of timing.
    for (int i = 0; i < 40; ++i) {
        sources.push_back(&NewSource(true));
        sources.back()->Play();
    }
    EXPECT_EQ(CountPlaying(sources), 40);

    sources[3]->Stop();
    EXPECT_FALSE(sources[3]->isPlaying());
    EXPECT_EQ(CountPlaying(sources), 39);
    sources[3]->Play();
    // Source 7 is still playing, so this is a restart, while source 3 starts from silence. The
    // count goes from 39 to 40 if neither takes a channel in use.
    sources[7]->Play();
    EXPECT_EQ(CountPlaying(sources), 40) << "a restart takes no other source's channel";

    engine::Audio::Shutdown();
    // The sources outlive the backend, and asking them after the shutdown must still work.
    EXPECT_EQ(CountPlaying(sources), 0);
}

TEST_F(MixerAudioTest, WithoutADeviceItWarnsOnceAndSimulates) {
    UseDriver("no-such-driver");
    engine::LogCapture log;
    EXPECT_FALSE(engine::Audio::UseMixer());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("No audio device", engine::LogLevel::Warning));

    // UseMixer returned false, yet the source plays: the simulated backend has taken over without
    // a further call.
    AudioSource& source = NewSource(false);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    for (int tick = 1; tick <= 15; ++tick) {
        auto& clock = world_.clock();
        // The loop starts at 1 because Advance takes the time reached, not a step: the last call
        // stands at 15 steps, 0.25 s.
        clock.Advance(static_cast<double>(tick) * engine::Clock::kFixedStep);
    }
    EXPECT_FALSE(source.isPlaying()) << "on game time, a quarter second is 15 ticks";
}

}  // namespace
