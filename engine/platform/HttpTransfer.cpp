/*
 * Runs one HTTP GET over a curl easy handle. The constructor sets every limit and points curl at
 * Receive, which passes each piece of the body to Take; Take checks it and stores it in memory or
 * in the file sink. Once curl is done, Finish turns its code into a result, while Stop gives the
 * result of a transfer that curl did not finish. Failures go through Failed, which throws away
 * whatever part of the body has arrived. A set-up failure is kept in early_, so it must be checked
 * before the handle is used.
 */
#include "engine/platform/HttpTransfer.h"

#include <span>

namespace engine {

namespace {

// The loopback never goes through a proxy, whatever the environment says.
constexpr const char* kNoProxy = "127.0.0.1,localhost,::1";

// curl_easy_setopt is variadic and reads these options as a long, so the type must match exactly;
// 2 seconds become 2000.
long Milliseconds(std::chrono::milliseconds duration) {
    return static_cast<long>(duration.count());
}

}  // namespace

HttpTransfer::HttpTransfer(const std::string& address,
                           const std::optional<std::filesystem::path>& file,
                           const HttpSettings& limits)
    : address_(address),
      redacted_(RedactedAddress(address)),
      toFile_(file.has_value()),
      file_(file.value_or(std::filesystem::path{})),
      limits_(limits),
      started_(std::chrono::steady_clock::now()) {
    // Checked before the sink opens, so a bad address touches no file.
    if (!IsWebAddress(address)) {
        early_ = Failed(HttpFailure::BadAddress, "not an http or https address");
        return;
    }
    if (toFile_) {
        if (std::string error = sink_.Open(file_); !error.empty()) {
            early_ = Failed(HttpFailure::FileWrite, error);
            return;
        }
    }
    easy_ = curl_easy_init();
    if (!easy_) {
        sink_.Discard();
        early_ = Failed(HttpFailure::Transfer, "cannot start a transfer");
        return;
    }
    curl_easy_setopt(easy_, CURLOPT_URL, address_.c_str());
    curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
    // curl writes into this member buffer and keeps a pointer to this object, which is why a
    // transfer cannot be copied and the destructor frees the handle first.
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, curlError_);
    // Keeps curl from using signals for its time limits, which would act on the whole process.
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, static_cast<long>(limits_.maxRedirects));
    // Zero is special to curl: a total limit of 0 means no limit, and a connect limit of 0 means
    // curl's own default.
    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(limits_.connectTimeLimit));
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, Milliseconds(limits_.totalTimeLimit));
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, limits_.lowSpeedBytesPerSecond);
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME,
                     static_cast<long>(limits_.lowSpeedTime.count()));
    // Stops a body whose announced length is too large before it is read; Take counts the bytes of
    // one that announces none.
    curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(limits_.maxBodyBytes));
    curl_easy_setopt(easy_, CURLOPT_NOPROXY, kNoProxy);
    curl_easy_setopt(easy_, CURLOPT_USERAGENT, "Inkguard");
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &HttpTransfer::Receive);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
}

HttpTransfer::~HttpTransfer() {
    if (easy_) {
        curl_easy_cleanup(easy_);
    }
}

// curl calls a plain function, so the object comes back through the WRITEDATA pointer.
std::size_t HttpTransfer::Receive(char* data, std::size_t size, std::size_t count, void* self) {
    return static_cast<HttpTransfer*>(self)->Take(data, size * count);
}

// Returning fewer bytes than given makes curl stop the transfer with a write error, which
// Finish turns back into the reason recorded here.
std::size_t HttpTransfer::Take(const char* data, std::size_t size) {
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    // Checked before anything is stored, so the text of an error page never ends up in the body or
    // the file.
    if (status != 200) {
        stopped_ = HttpFailure::Status;
        stoppedReason_ = "status " + std::to_string(status);
        return 0;
    }
    // bytes_ never exceeds the limit, so the subtraction cannot wrap, as adding size to bytes_
    // might. With a limit of 1000 and 900 stored, 100 more still fit and 101 do not.
    if (size > limits_.maxBodyBytes - static_cast<std::size_t>(bytes_)) {
        stopped_ = HttpFailure::TooLarge;
        stoppedReason_ = "body larger than " + std::to_string(limits_.maxBodyBytes) + " bytes";
        return 0;
    }
    if (toFile_) {
        const std::string error =
            sink_.Write(std::span(reinterpret_cast<const std::uint8_t*>(data), size));
        if (!error.empty()) {
            stopped_ = HttpFailure::FileWrite;
            stoppedReason_ = error;
            return 0;
        }
    } else {
        body_.append(data, size);
    }
    bytes_ += size;
    return size;
}

HttpFailure HttpTransfer::FailureOf(CURLcode code) const {
    switch (code) {
        case CURLE_UNSUPPORTED_PROTOCOL:
            return HttpFailure::Refused;
        case CURLE_URL_MALFORMAT:
            return HttpFailure::BadAddress;
        case CURLE_TOO_MANY_REDIRECTS:
            return HttpFailure::TooManyRedirects;
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return HttpFailure::Connect;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpFailure::TimedOut;
        case CURLE_FILESIZE_EXCEEDED:
            return HttpFailure::TooLarge;
        case CURLE_PARTIAL_FILE:
            return HttpFailure::Truncated;
        case CURLE_RECV_ERROR:
            // A connection lost after part of the body is a truncated answer; one lost before any
            // of it is a plain transfer failure.
            return bytes_ > 0 ? HttpFailure::Truncated : HttpFailure::Transfer;
        default:
            return HttpFailure::Transfer;
    }
}

// Needs a transfer whose set-up succeeded. Take's own reason goes first, since curl would call it
// just a write error; then come curl's code, the status and the length.
HttpResult HttpTransfer::Finish(CURLcode code) {
    HttpResult result;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &result.status);
    if (code == CURLE_WRITE_ERROR && stopped_ != HttpFailure::None) {
        return Failed(stopped_, stoppedReason_);
    }
    if (code != CURLE_OK) {
        // curl may leave the buffer empty, so the general text for the code stands in.
        const std::string reason = curlError_[0] ? curlError_ : curl_easy_strerror(code);
        return Failed(FailureOf(code), reason);
    }
    // An error answer with an empty body never reaches Take, so its status is caught here.
    if (result.status != 200) {
        return Failed(HttpFailure::Status, "status " + std::to_string(result.status));
    }
    curl_off_t announced = -1;
    curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    // The length stays -1 when the server announced none. No option here asks curl to decompress,
    // so both counts are of the same bytes: 600 of 1000 is truncated.
    if (announced >= 0 && static_cast<std::uint64_t>(announced) != bytes_) {
        return Failed(HttpFailure::Truncated, std::to_string(bytes_) + " of the " +
                                                  std::to_string(announced) + " bytes announced");
    }
    if (toFile_) {
        // Comes after all the checks, so a body that failed one is not committed.
        if (std::string error = sink_.Commit(); !error.empty()) {
            return Failed(HttpFailure::FileWrite, error);
        }
        result.path = file_;
    } else {
        result.body = std::move(body_);
    }
    result.ok = true;
    result.bytes = bytes_;
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    char* effective = nullptr;
    curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &effective);
    // curl owns the effective address and frees it with the handle, so the result takes a copy.
    result.effectiveAddress = effective ? effective : address_;
    return result;
}

HttpResult HttpTransfer::Stop() {
    if (early_) {
        return *early_;
    }
    return Failed(HttpFailure::Aborted, "aborted");
}

// Also runs from the constructor, when there may be no handle yet, and for transfers into memory,
// whose sink was never opened.
HttpResult HttpTransfer::Failed(HttpFailure failure, const std::string& reason) {
    sink_.Discard();
    body_.clear();
    HttpResult result;
    result.failure = failure;
    result.bytes = bytes_;
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    result.error = "GET " + redacted_ + ": " + reason;
    result.effectiveAddress = address_;
    if (easy_) {
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &result.status);
        char* effective = nullptr;
        curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &effective);
        if (effective) {
            result.effectiveAddress = effective;
        }
    }
    return result;
}

}  // namespace engine
