/*
 * Turns the sprite looks file into a library of looks by name and lets template fields refer to
 * them. Find loads the library at the first call and again when the resources root changes;
 * loading goes through SpriteLooks::Read, which keeps the looks that parsed without a problem. The
 * field reader copies a found look into the field, so the field does not depend on the library
 * afterwards. The library is one static object shared by the callers.
 */
#include "engine/ui/SpriteLook.h"

#include <filesystem>
#include <optional>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/ColorField.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SettingsFile.h"

namespace engine {

namespace {

// A size from 0 to `max`; `range` says so in the error.
void ReadSize(const json& j, float& out, float max, const char* range, ReadContext& ctx) {
    if (!j.is_number()) {
        ctx.Error(std::string("expected a number, found ") + j.type_name());
        return;
    }
    const double value = j.get<double>();
    // Written as a negated range check so that NaN, which fails both comparisons, is rejected too.
    if (!(value >= 0.0 && value <= static_cast<double>(max))) {
        ctx.Error(std::string("expected a number ") + range + ", found " + j.dump());
        return;
    }
    out = static_cast<float>(value);
}

// Fills in the keys that are present and leaves the other members as they came. It goes on after a
// bad key, so one pass reports the problems of the whole look; the caller decides from the error
// count whether to keep it.
void ReadLook(const json& j, SpriteLook& look, ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error(std::string("expected an object, found ") + j.type_name());
        return;
    }
    // Far beyond any screen, so sizes stay finite in pixels.
    constexpr float kFar = 1e6f;
    for (const auto& [key, value] : j.items()) {
        ReadContext::Path at(ctx, key);
        if (key == "sprite") {
            FieldTraits<Sprite>::Read(value, look.sprite, ctx);
        } else if (key == "color") {
            FieldTraits<Color>::Read(value, look.color, ctx);
        } else if (key == "borderColor") {
            FieldTraits<Color>::Read(value, look.borderColor, ctx);
        } else if (key == "iconColor") {
            FieldTraits<Color>::Read(value, look.iconColor, ctx);
        } else if (key == "radius") {
            ReadSize(value, look.radius, kFar, "from 0 to 1000000", ctx);
        } else if (key == "borderWidth") {
            ReadSize(value, look.borderWidth, kFar, "from 0 to 1000000", ctx);
        } else if (key == "iconSize") {
            // The icon size is a fraction, so its limit is 1 instead of the far limit for lengths.
            ReadSize(value, look.iconSize, 1.0f, "from 0 to 1", ctx);
        } else {
            ctx.Error("unknown key");
        }
    }
}

struct Library {
    std::filesystem::path root;
    bool loaded = false;
    std::unordered_map<std::string, SpriteLook> looks;
};

Library& TheLibrary() {
    static Library library;
    return library;
}

void Load(Library& library) {
    library.looks.clear();
    // Set before reading, together with the root, so a missing or broken file is reported once and
    // not read again at each Find. It is tried again when the root changes.
    library.loaded = true;
    library.root = Resources::Root();
    std::string error;
    const std::optional<std::string> text = ReadSettingsText(kSpriteLooksPath, error);
    if (!text) {
        Log::Error("Sprite looks: {}; no named look can be shown", error);
        return;
    }
    std::vector<std::string> errors;
    for (SpriteLook& look : SpriteLooks::Read(*text, kSpriteLooksPath, errors)) {
        // The key is copied out first, because the look is moved into the map and takes its own
        // name along.
        std::string name = look.name;
        library.looks.emplace(std::move(name), std::move(look));
    }
    for (const std::string& problem : errors) {
        Log::Error("Sprite looks: {}", problem);
    }
}

}  // namespace

std::vector<SpriteLook> SpriteLooks::Read(std::string_view text, const std::string& file,
                                          std::vector<std::string>& errors) {
    std::vector<SpriteLook> looks;
    const std::optional<json> object = ReadSettingsObject(text, file, errors);
    if (!object) {
        return looks;
    }
    ReadContext ctx(file, [](std::string_view) { return nullptr; });
    for (const auto& [name, value] : object->items()) {
        ReadContext::Path at(ctx, name);
        // Errors pile up in one context for the whole file, so a look is judged by whether the
        // count grew: 2 before and 3 after means this one is left out, while its neighbours stay.
        const std::size_t before = ctx.errors().size();
        SpriteLook look;
        look.name = name;
        ReadLook(value, look, ctx);
        if (ctx.errors().size() == before) {
            looks.push_back(std::move(look));
        }
    }
    errors.insert(errors.end(), ctx.errors().begin(), ctx.errors().end());
    return looks;
}

const SpriteLook* SpriteLooks::Find(std::string_view name) {
    Library& library = TheLibrary();
    // Reloading clears the map, so a pointer returned earlier does not outlive a change of root;
    // copy the look to keep it.
    if (!library.loaded || library.root != Resources::Root()) {
        Load(library);
    }
    const auto found = library.looks.find(std::string(name));
    return found == library.looks.end() ? nullptr : &found->second;
}

void FieldTraits<SpriteLook>::Read(const json& j, SpriteLook& out, ReadContext& ctx) {
    if (!j.is_string()) {
        ctx.Error(std::string("expected the name of a sprite look, found ") + j.type_name());
        return;
    }
    const std::string name = j.get<std::string>();
    if (const SpriteLook* look = SpriteLooks::Find(name)) {
        // Copies the name as well, which is what Write puts out again. On the error paths `out`
        // keeps its former value.
        out = *look;
        return;
    }
    // A look dropped for its own errors ends up here too, as the library does not hold it. The
    // name is cut to 80 bytes to keep the message short.
    ctx.Error("no sprite look \"" + name.substr(0, 80) + "\" in " + kSpriteLooksPath);
}

}  // namespace engine
