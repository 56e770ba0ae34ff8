/*
 * Plays clips on SDL_mixer channels. Open prepares the audio subsystem and device; Play then
 * converts the clip if it is new, picks an idle channel and records the pairing. Two tables hold
 * that pairing, voice to channel and channel to voice, and a voice owns a channel only while both
 * agree. Finished sounds are not cleared from the tables; their channels are simply taken over by
 * later ones.
 */
#include "engine/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Enough for the music, the looping effects and a burst of one-shots; more are added on demand.
constexpr int kInitialChannels = 32;
// Sample frames per device buffer: short, so an effect starts with its button press.
constexpr int kDeviceBufferFrames = 1024;
// Marks a channel that belongs to no voice.
constexpr AudioBackend::Voice kNoVoice = 0;

// Scales 0..1 to the mixer's integer range of 0 to 128, so 0.5 gives 64.
int ToMixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

void MixerAudio::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

std::unique_ptr<MixerAudio> MixerAudio::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS,
                      kDeviceBufferFrames) != 0) {
        // The message is copied before the subsystem is shut down, which balances the
        // SDL_InitSubSystem above.
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    DeviceFormat device{};
    // The opened device may differ from what was requested, and clips must be converted to what it
    // really uses.
    Mix_QuerySpec(&device.frequency, &device.format, &device.channels);
    Mix_AllocateChannels(kInitialChannels);
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<MixerAudio>(new MixerAudio(device));
}

MixerAudio::MixerAudio(DeviceFormat device)
    : device_(device), voiceOfChannel_(kInitialChannels, kNoVoice) {}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    // Chunks go while the mixer still knows its channels.
    converted_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    // A remembered failure is found here too and returns its null chunk.
    if (auto it = converted_.find(clip.get()); it != converted_.end()) {
        return it->second.chunk.get();
    }
    // Remembered even when it fails, so a broken clip is reported once.
    Converted& entry = converted_[clip.get()];
    entry.clip = clip;

    const PcmData& pcm = clip->pcm();
    SDL_AudioCVT cvt;
    // Negative is an error, 0 means the formats already match, and 1 means conversion is needed.
    const int built =
        SDL_BuildAudioCVT(&cvt, pcm.format, static_cast<Uint8>(pcm.channels), pcm.frequency,
                          device_.format, static_cast<Uint8>(device_.channels), device_.frequency);
    if (built < 0) {
        Log::Error("Audio clip {} cannot be converted for the audio device: {}", clip->name(),
                   SDL_GetError());
        return nullptr;
    }
    const auto frameBytes =
        static_cast<std::size_t>(pcm.channels) * (SDL_AUDIO_BITSIZE(pcm.format) / 8);
    if (frameBytes == 0) {
        return nullptr;
    }
    // Drops a trailing partial frame: 10 bytes at 4 bytes a frame leave 8 usable.
    const std::size_t usable = pcm.bytes.size() - pcm.bytes.size() % frameBytes;
    if (usable == 0) {
        return nullptr;
    }
    // SDL counts bytes in int, and the buffer must hold len * len_mult; dividing the limit avoids
    // overflowing the product.
    if (usable > static_cast<std::size_t>(INT_MAX / cvt.len_mult)) {
        Log::Error("Audio clip {} is too long to play", clip->name());
        return nullptr;
    }
    // SDL converts in place, so the buffer is sized for the largest intermediate result and
    // trimmed to len_cvt afterwards.
    entry.samples.resize(usable * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(entry.samples.data(), pcm.bytes.data(), usable);
    std::size_t converted = usable;
    if (cvt.needed) {
        cvt.buf = entry.samples.data();
        cvt.len = static_cast<int>(usable);
        if (SDL_ConvertAudio(&cvt) != 0) {
            Log::Error("Audio clip {} cannot be converted for the audio device: {}", clip->name(),
                       SDL_GetError());
            entry.samples.clear();
            return nullptr;
        }
        converted = static_cast<std::size_t>(cvt.len_cvt);
    }
    entry.samples.resize(converted);
    // The chunk points into samples without copying them, so the vector must not be changed or
    // resized while the chunk exists.
    entry.chunk.reset(
        Mix_QuickLoad_RAW(entry.samples.data(), static_cast<Uint32>(entry.samples.size())));
    if (!entry.chunk) {
        Log::Error("Audio clip {} cannot be handed to the mixer: {}", clip->name(), Mix_GetError());
    }
    return entry.chunk.get();
}

int MixerAudio::FreeChannel() {
    // An argument of -1 only asks for the count.
    const int count = Mix_AllocateChannels(-1);
    for (int channel = 0; channel < count; ++channel) {
        if (!Mix_Playing(channel)) {
            return channel;
        }
    }
    // With all 32 channels busy there are now 64, and the first new one, 32, is returned.
    // voiceOfChannel_ must grow in step because it is indexed by channel.
    Mix_AllocateChannels(count * 2);
    voiceOfChannel_.resize(static_cast<std::size_t>(count) * 2, kNoVoice);
    return count;
}

// If voice 7 finished on channel 3 and voice 9 then took it, 7 still maps to 3 but
// voiceOfChannel_[3] is 9, so the answer is -1 and stopping 7 leaves 9 playing.
int MixerAudio::ChannelOf(Voice voice) const {
    const auto it = channelOfVoice_.find(voice);
    if (it == channelOfVoice_.end()) {
        return -1;
    }
    const auto channel = static_cast<std::size_t>(it->second);
    return channel < voiceOfChannel_.size() && voiceOfChannel_[channel] == voice ? it->second : -1;
}

void MixerAudio::Play(Voice voice, const std::shared_ptr<const AudioClip>& clip, float volume,
                      bool loop) {
    // Stopping first frees the voice's own channel for reuse, and silences the voice even when the
    // new clip turns out to be unplayable.
    Stop(voice);
    Mix_Chunk* chunk = clip ? ChunkFor(clip) : nullptr;
    if (!chunk) {
        return;
    }
    const int channel = FreeChannel();
    // A channel keeps its last volume, so it is set before the sound starts. Below, -1 loops
    // without end and 0 plays once.
    Mix_Volume(channel, ToMixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Error("Audio clip {} cannot be played: {}", clip->name(), Mix_GetError());
        return;
    }
    voiceOfChannel_[static_cast<std::size_t>(channel)] = voice;
    channelOfVoice_[voice] = channel;
}

void MixerAudio::Stop(Voice voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
        voiceOfChannel_[static_cast<std::size_t>(channel)] = kNoVoice;
    }
    // Also removes an entry whose channel has passed to another voice.
    channelOfVoice_.erase(voice);
}

bool MixerAudio::IsPlaying(Voice voice) const {
    const int channel = ChannelOf(voice);
    // A finished voice can still own its channel, so the mixer has the last word.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerAudio::SetMasterVolume(float volume) {
    Mix_MasterVolume(ToMixVolume(volume));
}

}  // namespace engine
