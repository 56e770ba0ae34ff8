/*
 * Opens font faces on demand and caches them by pixel size and weight in one static state. Get
 * starts SDL_ttf at first use, drops the cache when the resource root has changed, and only then
 * looks for a face. The cache owns the faces, so callers must not close them.
 */
#include "engine/ui/Fonts.h"

#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// Enough for every size a few screens use; past it the faces are reopened as needed.
constexpr std::size_t kMaxOpenFaces = 32;

struct FontState {
    // Faces are closed at exit so that nothing of SDL_ttf outlives the program.
    ~FontState() {
        for (auto& [key, font] : open) {
            TTF_CloseFont(font);
        }
        if (startedTtf) {
            TTF_Quit();
        }
    }

    // One attempt only: a failed start is logged once and every later Get returns null.
    bool initTried = false;
    bool initOk = false;
    // SDL_ttf was started here rather than by someone else.
    bool startedTtf = false;
    std::filesystem::path root;
    std::map<std::pair<int, bool>, TTF_Font*> open;
    // Keyed by weight alone, since all sizes share one file: a failure at one size stops new sizes
    // of that weight until the root changes.
    std::set<bool> failed;
};

FontState& State() {
    static FontState state;
    return state;
}

bool EnsureInit(FontState& state) {
    if (!state.initTried) {
        state.initTried = true;
        if (TTF_WasInit() > 0) {
            state.initOk = true;
        } else {
            state.initOk = state.startedTtf = TTF_Init() == 0;
        }
        if (!state.initOk) {
            Log::Error("Text cannot be drawn: SDL_ttf did not start ({})", TTF_GetError());
        }
    }
    return state.initOk;
}

}  // namespace

TTF_Font* Fonts::Get(int pixelSize, bool bold) {
    FontState& state = State();
    if (!EnsureInit(state)) {
        return nullptr;
    }
    if (state.root != Resources::Root()) {
        CloseAll();
        state.failed.clear();
        state.root = Resources::Root();
    }
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = state.open.find(key); it != state.open.end()) {
        return it->second;
    }
    if (state.failed.contains(bold)) {
        return nullptr;
    }
    if (state.open.size() >= kMaxOpenFaces) {
        // This closes every face handed out so far, so a pointer from Get must not be kept across
        // another Get.
        CloseAll();
    }
    const std::filesystem::path file =
        state.root / "Fonts" / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    TTF_Font* font = TTF_OpenFont(file.string().c_str(), pixelSize);
    if (!font) {
        Log::Error("Font {} cannot be opened, its text is not drawn: {}", file.string(),
                   TTF_GetError());
        state.failed.insert(bold);
        return nullptr;
    }
    state.open.emplace(key, font);
    return font;
}

// Without a font, size 24 gives 24 * 116 / 100 = 27, rounded down, so layout still gets a height.
int Fonts::LineHeight(int pixelSize, bool bold) {
    TTF_Font* font = Get(pixelSize, bold);
    // DejaVu's line is about 1.16 em.
    return font ? TTF_FontHeight(font) : pixelSize * 116 / 100;
}

void Fonts::CloseAll() {
    for (auto& [key, font] : State().open) {
        TTF_CloseFont(font);
    }
    // Closed pointers left in the map would be handed out by Get and closed again at exit.
    State().open.clear();
}

}  // namespace engine
