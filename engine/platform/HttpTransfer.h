#pragma once

#include <curl/curl.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/Http.h"
#include "engine/platform/HttpAddress.h"
#include "engine/platform/HttpFileSink.h"

namespace engine {

// One GET on one curl easy handle, into memory or into a download's temporary file: its options
// (limits, http and https only), the body as it arrives, and the result once curl is done.
// Internal to the HTTP client; main thread only.
class HttpTransfer {
public:
    // Into memory when `file` is empty. Check failed() before handing easy() to curl.
    HttpTransfer(const std::string& address, const std::optional<std::filesystem::path>& file,
                 const HttpSettings& limits);
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;
    ~HttpTransfer();

    CURL* easy() const { return easy_; }
    // Set up failed (bad address, no temporary file): the result is already known.
    bool failed() const { return early_.has_value(); }

    // The result once curl reported `code` for this transfer; a download is committed or
    // discarded here.
    HttpResult Finish(CURLcode code);
    // The result of a set-up failure, or of an abort (the temporary file is deleted).
    HttpResult Stop();

    // Marks set up as failed (curl would not take the transfer).
    void Refuse(HttpFailure failure, const std::string& reason) {
        early_ = Failed(failure, reason);
    }

    const std::string& redacted() const { return redacted_; }

private:
    static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* self);
    std::size_t Take(const char* data, std::size_t size);
    HttpResult Failed(HttpFailure failure, const std::string& reason);
    HttpFailure FailureOf(CURLcode code) const;

    std::string address_;
    std::string redacted_;
    bool toFile_ = false;
    std::filesystem::path file_;
    HttpSettings limits_;
    CURL* easy_ = nullptr;
    char curlError_[CURL_ERROR_SIZE] = {};
    std::chrono::steady_clock::time_point started_;
    std::string body_;
    HttpFileSink sink_;
    std::uint64_t bytes_ = 0;
    // A reason of our own for stopping the body (status, size, write), found in Take.
    HttpFailure stopped_ = HttpFailure::None;
    std::string stoppedReason_;
    std::optional<HttpResult> early_;
};

}  // namespace engine
