/*
 * Reports the promotion manager's state, its current record and the promotion files on disk, and
 * can start a promotion from a JSON file. The folder is listed whether or not a manager exists, so
 * files left there show up even when the state is "idle".
 */
#include "probe/PromoReport.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "engine/platform/FileIO.h"
#include "framework/promo/PromoStart.h"
#include "framework/promo/TamselPromoManager.h"
#include "probe/ProbeError.h"

namespace inkguard {

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;
using Tamsel::TamselPromoManager;

bool IsPromoName(const std::string& name) {
    const auto endsWith = [&](std::string_view suffix) {
        // The name must be longer than the suffix, so a file called just ".mp4" does not count.
        return name.size() > suffix.size() &&
               name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    return endsWith(".mp4") || endsWith(".api") ||
           name.rfind(TamselPromoManager::PromoTempFile, 0) == 0;
}

json Files(const fs::path& folder) {
    json files = json::array();
    std::vector<std::pair<std::string, json>> found;
    std::error_code error;
    // The error code forms keep a missing or unreadable folder from throwing: the loop ends, and
    // whatever was found so far is reported.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!IsPromoName(name)) {
            continue;
        }
        std::error_code statError;
        if (it->is_directory(statError)) {
            found.emplace_back(name, json{{"name", name}, {"folder", true}});
        } else {
            const auto bytes = it->file_size(statError);
            found.emplace_back(name, json{{"name", name}, {"bytes", statError ? 0 : bytes}});
        }
    }
    // Directory order is unspecified, so sorting by name keeps reports comparable between runs.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [name, entry] : found) {
        files.push_back(std::move(entry));
    }
    return files;
}

json Record(const Tamsel::PromoData& data) {
    return {{"actionType", data.actionType},
            {"actionValue", data.actionValue},
            {"width", data.width},
            {"height", data.height},
            {"videoUrl", data.videoUrl},
            {"imageUrl", data.imageUrl},
            {"promoUrl", data.promoUrl},
            {"VideoFileDownloaded", data.VideoFileDownloaded},
            {"ImageFileDownloaded", data.ImageFileDownloaded}};
}

}  // namespace

json PromoReport() {
    const fs::path folder = TamselPromoManager::PromoFolder();
    json report = {{"state", "idle"}, {"data", nullptr}, {"folder", folder.string()}};
    // Without a manager, the defaults above stand: "idle" and null data.
    if (TamselPromoManager::IsInstanceValid()) {
        const TamselPromoManager& manager = TamselPromoManager::instance();
        report["state"] = manager.StateName();
        if (manager.Data) {
            report["data"] = Record(*manager.Data);
        }
    }
    report["files"] = Files(folder);
    return report;
}

void StartPromoFromFile(const fs::path& file) {
    // The read is given the record's size limit, and a failure is raised as a ProbeError with the
    // reader's reason.
    const engine::FileReadResult read =
        engine::ReadFileBytes(file, Tamsel::PromoData::kMaxJsonBytes);
    if (!read.ok) {
        throw ProbeError("cannot read the promotion record: " + read.error);
    }
    const std::string text(read.bytes.begin(), read.bytes.end());
    if (!Tamsel::StartPromotion(text, true)) {
        throw ProbeError("the promotion record " + Excerpt(file.string()) + " was refused");
    }
}

}  // namespace inkguard
