/*
 * Loads the clips once, indexes them by name and plays them on two kinds of source. Music, pen and
 * helicopter each keep a lasting source on the manager's own object, which refuses to start again
 * while it is playing. Other effects get a throwaway object per call. Each play call reads the
 * profile's switch afresh, but switching off does not silence what already plays; that takes a
 * stop call.
 */
#include "audio/SoundManager.h"

#include "audio/SoundDefine.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "profile/VesperSave.h"

namespace inkguard {

namespace {

constexpr float kMusicVolume = 0.5f;

using ClipMap = std::map<std::string, SoundManager::ClipPtr, std::less<>>;

void LoadFolder(const char* folder, std::vector<SoundManager::ClipPtr>& array, ClipMap& byName) {
    array = engine::Resources::LoadAllClips(folder);
    for (const auto& clip : array) {
        // emplace keeps the first clip when two share a name; the later one stays in the array but
        // cannot be found by name.
        byName.emplace(clip->name(), clip);
    }
}

SoundManager::ClipPtr Find(const ClipMap& clips, std::string_view name) {
    const auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second;
}

engine::AudioSource& AddSource(engine::SceneObject& object, SoundManager::ClipPtr clip,
                               float volume, bool loop) {
    auto& source = object.AddComponent<engine::AudioSource>();
    source.clip = std::move(clip);
    source.volume = volume;
    source.loop = loop;
    return source;
}

void WarnMissing(std::set<std::string, std::less<>>& warned, const char* kind,
                 std::string_view name) {
    // emplace reports true only on first insertion, so a call repeated every tick logs once.
    if (warned.emplace(name).second) {
        engine::Log::Warning("No {} clip named \"{}\"; it does not play", kind, name);
    }
}

}  // namespace

void SoundManager::Awake() {
    Singleton::Awake();
    // A duplicate leaves before loading, so its sources stay null, which the play and stop methods
    // check for.
    if (IsDuplicate()) {
        return;
    }
    LoadFolder(k_sounds_folder_music, m_musicArray, m_listMusic);
    LoadFolder(k_sounds_folder_sfx, m_SFXArray, m_listSFX);
    m_musicSource = &sceneObject().AddComponent<engine::AudioSource>();
    // The effects must be loaded by now, since the clip is looked up once, here. A missing one
    // leaves the source with a null clip, reported when it is first asked to play.
    m_SFXSourcePen = &AddSource(sceneObject(), Find(m_listSFX, SoundDefine::k_PenDraw), 1.0f, true);
    m_SFXSourceHeli =
        &AddSource(sceneObject(), Find(m_listSFX, SoundDefine::k_Helicoper), 1.0f, false);
}

void SoundManager::PlayMusic(const std::string& name, bool isloop) {
    // Changing track needs StopMusic first: while one plays, the request is dropped before the
    // name is even looked up.
    if (!VesperSave::Instance().m_SoundEnable || m_listMusic.empty() || !m_musicSource ||
        m_musicSource->isPlaying()) {
        return;
    }
    ClipPtr clip = Find(m_listMusic, name);
    if (!clip) {
        WarnMissing(m_warnedMusic, "music", name);
        return;
    }
    m_musicSource->clip = std::move(clip);
    m_musicSource->volume = kMusicVolume;
    m_musicSource->loop = isloop;
    m_musicSource->Play();
    engine::Trace::Emit("music", {{"action", "start"}, {"name", name}});
}

void SoundManager::StopMusic() {
    if (!m_musicSource) {
        return;
    }
    // Read before Stop, which would otherwise make every stop look like one with nothing playing.
    const bool wasPlaying = m_musicSource->isPlaying();
    m_musicSource->Stop();
    if (wasPlaying) {
        engine::Trace::Emit("music", {{"action", "stop"}, {"name", m_musicSource->clip->name()}});
    }
}

void SoundManager::PlaySFX(const std::string& name) {
    const bool enabled = VesperSave::Instance().m_SFXEnable;
    // Emitted before the switch and clip are checked. With effects off, "pen_fail" gives played
    // false and nothing more; with effects on but no such clip, played is true yet no "sfx-played"
    // follows.
    engine::Trace::Emit("sfx", {{"name", name}, {"played", enabled}});
    if (!enabled) {
        return;
    }
    ClipPtr clip = Find(m_listSFX, name);
    if (!clip) {
        WarnMissing(m_warnedSFX, "sound effect", name);
        return;
    }
    // Taken now because the clip is moved away below, and the length sets when the object is
    // destroyed.
    const double length = clip->length();
    auto& object = engine::SceneObject::Create(name);
    AddSource(object, std::move(clip), 1.0f, false).Play();
    engine::Destroy(object, length);
    engine::Trace::Emit("sfx-played", {{"name", name}});
}

void SoundManager::PlayEffectSource(engine::AudioSource* source, const char* clipName) {
    if (!VesperSave::Instance().m_SFXEnable || m_listSFX.empty() || !source ||
        source->isPlaying()) {
        return;
    }
    if (!source->clip) {
        WarnMissing(m_warnedSFX, "sound effect", clipName);
        return;
    }
    source->Play();
    engine::Trace::Emit("sfx-played", {{"name", clipName}});
}

void SoundManager::PlaySFXPen() {
    PlayEffectSource(m_SFXSourcePen.Get(), SoundDefine::k_PenDraw);
}

void SoundManager::StopSFXPen() {
    if (m_SFXSourcePen) {
        m_SFXSourcePen->Stop();
    }
}

void SoundManager::PlaySFXHeli() {
    PlayEffectSource(m_SFXSourceHeli.Get(), SoundDefine::k_Helicoper);
}

void SoundManager::StopSFXHeli() {
    if (m_SFXSourceHeli) {
        m_SFXSourceHeli->Stop();
    }
}

}  // namespace inkguard
