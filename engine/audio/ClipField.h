#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/resources/FieldTraits.h"

namespace engine {

// A clip field in data is the clip's resource path ("Sounds/SFX/rain"); null or "" is none.
// Reports show the clip's name; copies share the clip.
template <>
struct FieldTraits<std::shared_ptr<const AudioClip>> {
    static void Read(const json& j, std::shared_ptr<const AudioClip>& out, ReadContext& ctx) {
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) {
            ctx.Error(std::string("expected a clip path, found ") + j.type_name());
            return;
        }
        auto clip = Resources::LoadClip(j.get<std::string>());
        if (!clip) {
            ctx.Error("no audio clip at \"" + j.get<std::string>() + "\"");
            return;
        }
        out = std::move(clip);
    }
    static json Write(const std::shared_ptr<const AudioClip>& v) {
        return v ? json(v->name()) : json(nullptr);
    }
    static void Copy(const std::shared_ptr<const AudioClip>& src,
                     std::shared_ptr<const AudioClip>& dst, const RemapTable&) {
        dst = src;
    }
};

}  // namespace engine
