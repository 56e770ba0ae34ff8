// The game's entry point.
#include <iostream>
#include <span>

#include "engine/platform/AssetsFolder.h"
#include "launcher/CommandLine.h"

int main(int argc, char** argv) {
    return inkguard::RunCommandLine(
        std::span<const char* const>(argv, static_cast<std::size_t>(argc)),
        engine::DefaultAssetsFolder(), {std::cin, std::cout, std::cerr});
}
