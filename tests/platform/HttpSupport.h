#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "engine/platform/Http.h"

namespace http_test {

// Polls the client as the tick would until `done` holds, waiting on the sockets in between;
// bounded by a generous limit so a hung transfer fails the test instead of hanging it.
inline void PollUntil(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
        engine::Http::WaitForActivity(std::chrono::milliseconds(20));
        engine::Http::Poll();
    }
}

inline const engine::HttpResult& Finish(const engine::HttpRequest& request) {
    PollUntil([&] { return !request.running(); });
    EXPECT_TRUE(request.finished());
    return request.result();
}

// Everything in folder (not below it): name to content, "<folder>" for a folder.
inline std::map<std::string, std::string> Listing(const std::filesystem::path& folder) {
    std::map<std::string, std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory()) {
            found[name] = "<folder>";
        } else {
            std::ifstream in(entry.path(), std::ios::binary);
            found[name] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    return found;
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace http_test
