#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

namespace inkguard {

// The cross-promotion: {"state": "idle" | "downloading" | "ready" | "incomplete", "data": the
// current record with its local paths (null without one), "folder", "files": [{"name",
// "bytes"} or {"name", "folder": true}] for every promotion file (".mp4", ".api") and download
// file ("promodownload.temp...") in the promotion folder, by name}.
nlohmann::json PromoReport();

// Hands the promotion record in `file` to the manager, to play full screen once downloaded.
// Throws ProbeError when the file cannot be read or the record is refused.
void StartPromoFromFile(const std::filesystem::path& file);

}  // namespace inkguard
