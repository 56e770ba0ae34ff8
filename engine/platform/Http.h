#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/routine/Routine.h"

// HTTP GET over libcurl's multi interface. Nothing here blocks: transfers advance only in
// Http::Poll, which the tick calls once (engine/app), and every completion is reported there, on
// the main thread. The whole module is main-thread only; it starts no thread of its own.
namespace engine {

// Limits of one request. Http::settings() holds the defaults every request starts from; a
// request may pass its own copy.
struct HttpSettings {
    // Time to reach the server and finish the handshake.
    std::chrono::milliseconds connectTimeLimit{10'000};
    // Time for the whole transfer, redirects included.
    std::chrono::milliseconds totalTimeLimit{60'000};
    // A transfer slower than lowSpeedBytesPerSecond for lowSpeedTime (whole seconds) is given up.
    long lowSpeedBytesPerSecond = 1;
    std::chrono::seconds lowSpeedTime{15};
    // Redirects followed; one more fails the request. Only http and https are ever followed.
    int maxRedirects = 5;
    // A body larger than this fails the request as soon as it is known to be (never stored).
    std::size_t maxBodyBytes = 64u * 1024u * 1024u;
};

// Why a request did not succeed.
enum class HttpFailure {
    None,
    Aborted,     // the caller aborted it (or destroyed its handle)
    BadAddress,  // not an http or https address curl can parse
    Refused,     // a redirect to a scheme other than http and https
    TooManyRedirects,
    Connect,    // no connection (closed port, unknown host)
    TimedOut,   // past the connect or total time limit, or slower than the low-speed limit
    Status,     // the final answer's status was not 200
    TooLarge,   // the body is larger than maxBodyBytes
    Truncated,  // fewer bytes than the announced Content-Length, or the connection dropped
    FileWrite,  // the temporary file could not be made, written, synced, closed or renamed
    Transfer,   // any other transfer error
};

struct HttpResult {
    bool ok = false;
    HttpFailure failure = HttpFailure::None;
    // The final answer's status; 0 when none came.
    long status = 0;
    // The whole body of a request into memory that succeeded; otherwise empty.
    std::string body;
    // A download's final file; set only when ok (the file then exists complete).
    std::filesystem::path path;
    // Body bytes received (for a failed download: written to the temporary file before it was
    // deleted).
    std::uint64_t bytes = 0;
    double seconds = 0;
    // Why it failed, naming the address without its query; empty when ok.
    std::string error;
    // The address of the last request made (after redirects), in full. It may carry secrets in
    // its query: log or show only RedactedAddress(effectiveAddress).
    std::string effectiveAddress;
};

// A request in flight, owned by whoever started it (typically a behaviour's routine). Moving the
// handle moves the request; destroying or aborting it aborts the transfer at once (a download's
// temporary file is deleted, its callback is not called). Main thread only.
class HttpRequest {
public:
    using Callback = std::function<void(const HttpResult&)>;

    HttpRequest() = default;
    HttpRequest(HttpRequest&& other) noexcept;
    // Aborts the request this handle held, then takes other's.
    HttpRequest& operator=(HttpRequest&& other) noexcept;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    ~HttpRequest();

    // Started and not finished yet.
    bool running() const;
    // Finished: succeeded, failed or aborted. An empty handle is not finished.
    bool finished() const;
    // The outcome once finished (an empty result before).
    const HttpResult& result() const;

    // Stops the transfer now; the result becomes an Aborted failure. Nothing when not running.
    void Abort();

    // A wait for a routine, released at the routine pass of the tick the request finished in (or
    // at once for an empty handle): `co_await request.Finished();`. The handle must stay where it
    // is (not moved) while a routine waits on it.
    Wait::Until Finished() const;

    struct State;

private:
    friend struct HttpAccess;
    explicit HttpRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

namespace Http {

// The settings new requests start from; change them at start-up (main thread).
HttpSettings& settings();

// GET address into memory. `onDone`, when given, is called once during the Poll that finishes
// the request (never inside Get, never after Abort). Fails without a transfer for an address
// that is not http or https.
HttpRequest Get(const std::string& address, HttpRequest::Callback onDone = {},
                const HttpSettings& limits = settings());

// GET address into the file at `file`. The body streams into a temporary file of a name no
// other writer uses beside `file`; only a complete answer (status 200, every write, sync and
// close checked, as many bytes as the Content-Length announced) is renamed over `file`, and the
// folder synced. On any failure the temporary file is deleted and `file` is left as it was.
HttpRequest Download(const std::string& address, const std::filesystem::path& file,
                     HttpRequest::Callback onDone = {}, const HttpSettings& limits = settings());

// Advances every transfer without blocking and reports those that finished: their result is
// set, their callback called, and an "http" trace event emitted (method, address without the
// query, status, bytes, seconds, ok, error). Called once per tick by the engine.
void Poll();

// Blocks up to `limit` until some transfer has work for Poll (or none is running). For tests and
// tools that drive Poll themselves; never inside a tick.
void WaitForActivity(std::chrono::milliseconds limit);

// Requests started and not finished.
std::size_t RunningCount();

// Aborts every running request (the application's end).
void AbortAll();

}  // namespace Http

// scheme://host[:port]/path of address: the user, password, query and fragment, which may carry
// secrets, are left out. "(no address)" for an empty one, "(unreadable address)" for one that
// cannot be parsed. Any thread.
std::string RedactedAddress(const std::string& address);

}  // namespace engine
