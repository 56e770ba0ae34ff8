// The game's entry point.
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "engine/platform/AssetsFolder.h"
#include "launcher/CommandLine.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>

#include <filesystem>
#include <memory>

#include "launcher/QueryArguments.h"

namespace {

// The page's address query ("?level=3"), or nothing when this is not a page (Node).
EM_JS(char*, PageQuery, (), {
    if (typeof location == "undefined") {
        return 0;
    }
    return allocateUTF8(location.search);
});

// Node's script: the assets lie beside it, as beside a desktop executable.
EM_JS(char*, NodeScript, (), {
    if (typeof process == "undefined" || !process.argv || process.argv.length < 2) {
        return 0;
    }
    return allocateUTF8(require("path").resolve(process.argv[1]));
});

std::string Taken(char* text) {
    const std::unique_ptr<char, decltype(&std::free)> held(text, &std::free);
    return held ? std::string(held.get()) : std::string();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string script = Taken(NodeScript());
    if (script.empty()) {
        // A page: its options come from the query, and main returns while the page plays on.
        const std::vector<std::string> words = inkguard::QueryArguments(Taken(PageQuery()));
        std::vector<const char*> args{"inkguard"};
        for (const std::string& word : words) {
            args.push_back(word.c_str());
        }
        return inkguard::RunCommandLine(args, engine::DefaultAssetsFolder(),
                                        {std::cin, std::cout, std::cerr});
    }
    return inkguard::RunCommandLine(
        std::span<const char* const>(argv, static_cast<std::size_t>(argc)),
        std::filesystem::path(script).parent_path() / "assets", {std::cin, std::cout, std::cerr});
}

#else

int main(int argc, char** argv) {
    return inkguard::RunCommandLine(
        std::span<const char* const>(argv, static_cast<std::size_t>(argc)),
        engine::DefaultAssetsFolder(), {std::cin, std::cout, std::cerr});
}

#endif
