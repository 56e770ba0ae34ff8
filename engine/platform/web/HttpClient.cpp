// Http.h in the browser, over the page's own fetch (Emscripten's Fetch API). The browser runs
// the transfer between frames and follows redirects itself; what it reports is kept and settled
// at the next Poll, so results and callbacks come where the desktop client gives them. The same
// limits hold where the browser lets them be checked: the total time, the body size (from the
// announced length and as bytes arrive), status 200 only, http and https only. The connect time
// and low-speed limits and the redirect count are the browser's own.
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/platform/Http.h"
#include "engine/platform/HttpAddress.h"
#include "engine/platform/HttpFileSink.h"

namespace engine {

// What a request's handle and the client share. A browser callback fills `outcome`; Settle then
// sets `result` and `finished`, after which the request no longer changes state. An abort goes
// straight to Settle.
struct HttpRequest::State {
    std::string address;
    std::string redacted;
    // Empty when the body is to stay in memory.
    std::optional<std::filesystem::path> file;
    HttpSettings limits;
    double startedMs = 0;
    emscripten_fetch_t* fetch = nullptr;  // while the browser runs it
    // What the browser reported, waiting for the next Poll.
    std::optional<HttpResult> outcome;
    bool finished = false;
    HttpResult result;
    Callback onDone;
};

namespace {

using StatePtr = std::shared_ptr<HttpRequest::State>;

struct Client {
    // Holds a share of each state until it is settled, because the browser has just a raw pointer
    // to it.
    std::vector<StatePtr> running;
    HttpSettings settings;
};

Client& TheClient() {
    // Never deleted, so handles destroyed while the program exits can still reach it.
    static Client* client = new Client;
    return *client;
}

// Compares the pointer without following it, so a callback for a request already settled and
// perhaps freed finds nothing and is ignored.
HttpRequest::State* Find(void* userData) {
    for (const StatePtr& state : TheClient().running) {
        if (state.get() == userData) {
            return state.get();
        }
    }
    return nullptr;
}

// A status of 0 stands for no answer. Times are in milliseconds here and in seconds in the result.
HttpResult Failed(const HttpRequest::State& state, HttpFailure failure, const std::string& why,
                  long status = 0) {
    HttpResult result;
    result.failure = failure;
    result.status = status;
    result.seconds = (emscripten_get_now() - state.startedMs) / 1000.0;
    result.error = why + " (" + state.redacted + ")";
    result.effectiveAddress = state.address;
    return result;
}

// Ends the browser's transfer; its buffers go with it.
void Close(HttpRequest::State& state) {
    if (state.fetch) {
        emscripten_fetch_close(state.fetch);
        // Cleared so that a second Close does nothing.
        state.fetch = nullptr;
    }
}

HttpResult Succeeded(const HttpRequest::State& state, const emscripten_fetch_t& fetch) {
    const auto size = static_cast<std::size_t>(fetch.numBytes);
    // Emscripten reports any 2xx status as a success, so a 204 or 206 arrives here and is turned
    // down.
    if (fetch.status != 200) {
        return Failed(state, HttpFailure::Status,
                      "the answer's status was " + std::to_string(fetch.status), fetch.status);
    }
    // Repeats OnProgress's check on the final size, in case no progress report showed the excess.
    if (size > state.limits.maxBodyBytes) {
        return Failed(state, HttpFailure::TooLarge, "the body is larger than allowed", 200);
    }
    HttpResult result;
    result.ok = true;
    result.status = 200;
    result.bytes = size;
    result.seconds = (emscripten_get_now() - state.startedMs) / 1000.0;
    result.effectiveAddress = state.address;
    const std::span<const std::uint8_t> body(reinterpret_cast<const std::uint8_t*>(fetch.data),
                                             size);
    if (!state.file) {
        // Copied by length, as a body may contain zero bytes, and copied at all because Close
        // frees the browser's buffer.
        result.body.assign(fetch.data, size);
        return result;
    }
    HttpFileSink sink;
    // The whole body is already in memory, so it is written in one go. Each step runs only if the
    // one before gave no error.
    std::string error = sink.Open(*state.file);
    if (error.empty()) {
        error = sink.Write(body);
    }
    if (error.empty()) {
        error = sink.Commit();
    }
    if (!error.empty()) {
        return Failed(state, HttpFailure::FileWrite, error, 200);
    }
    result.path = *state.file;
    return result;
}

void OnSuccess(emscripten_fetch_t* fetch) {
    // The first outcome stands: a body OnProgress found too large stays a failure even if it then
    // loads completely.
    if (HttpRequest::State* state = Find(fetch->userData); state && !state->outcome) {
        state->outcome = Succeeded(*state, *fetch);
    }
}

void OnError(emscripten_fetch_t* fetch) {
    HttpRequest::State* state = Find(fetch->userData);
    if (!state || state->outcome) {
        return;
    }
    if (fetch->status != 0) {
        state->outcome =
            Failed(*state, HttpFailure::Status,
                   "the answer's status was " + std::to_string(fetch->status), fetch->status);
        return;
    }
    // Status 0 means no answer came, and the browser gives no reason, so the time decides. With a
    // limit of 30000 ms, a failure at 30010 ms counts as timed out and one at 200 ms as no
    // connection.
    const double elapsed = emscripten_get_now() - state->startedMs;
    const bool late = elapsed >= static_cast<double>(state->limits.totalTimeLimit.count());
    state->outcome = late ? Failed(*state, HttpFailure::TimedOut, "past the time limit")
                          : Failed(*state, HttpFailure::Connect, "no connection");
}

void OnProgress(emscripten_fetch_t* fetch) {
    HttpRequest::State* state = Find(fetch->userData);
    if (!state || state->outcome) {
        return;
    }
    // totalBytes is 0 when no length was announced, so the bytes that have arrived count as well.
    // This records the failure; the transfer itself is closed at the next Poll.
    const std::uint64_t known = std::max(fetch->totalBytes, fetch->dataOffset + fetch->numBytes);
    if (known > state->limits.maxBodyBytes) {
        state->outcome =
            Failed(*state, HttpFailure::TooLarge, "the body is larger than allowed", fetch->status);
    }
}

void EmitTrace(const HttpRequest::State& state) {
    if (!Trace::HasListeners()) {
        return;
    }
    const HttpResult& result = state.result;
    nlohmann::json detail = {{"method", "GET"},           {"address", state.redacted},
                             {"status", result.status},   {"bytes", result.bytes},
                             {"seconds", result.seconds}, {"ok", result.ok}};
    if (!result.ok) {
        detail["error"] = result.error;
    }
    Trace::Emit("http", detail);
}

// Takes the state off the running list, which may drop the list's share of it, so the caller must
// hold its own until this returns. It must not be called while looping over that list. The
// callback is left to the caller.
void Settle(HttpRequest::State& state, HttpResult result) {
    // Closing an unfinished transfer can call OnError at once, while the state is still listed.
    // That does no harm, as the result to keep was passed in by value.
    Close(state);
    std::erase_if(TheClient().running, [&](const StatePtr& held) { return held.get() == &state; });
    state.result = std::move(result);
    state.finished = true;
    EmitTrace(state);
}

}  // namespace

struct HttpAccess {
    static HttpRequest Make(StatePtr state) { return HttpRequest(std::move(state)); }
};

namespace {

HttpRequest Start(const std::string& address, const std::optional<std::filesystem::path>& file,
                  HttpRequest::Callback onDone, const HttpSettings& limits) {
    auto state = std::make_shared<HttpRequest::State>();
    state->address = address;
    state->redacted = RedactedAddress(address);
    state->file = file;
    state->limits = limits;
    state->onDone = std::move(onDone);
    state->startedMs = emscripten_get_now();
    // Listed before the fetch starts, so a callback that comes right away can already find it.
    TheClient().running.push_back(state);
    // A request that cannot start is reported at the next Poll, like any other.
    if (!IsWebAddress(address)) {
        state->outcome = Failed(*state, HttpFailure::BadAddress, "not an http or https address");
        return HttpAccess::Make(state);
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    // Asks for the whole body in fetch->data on success, which Succeeded relies on.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(limits.totalTimeLimit.count());
    attr.userData = state.get();
    attr.onsuccess = OnSuccess;
    attr.onerror = OnError;
    attr.onprogress = OnProgress;
    state->fetch = emscripten_fetch(&attr, address.c_str());
    if (!state->fetch) {
        state->outcome = Failed(*state, HttpFailure::Transfer, "cannot start a transfer");
    }
    return HttpAccess::Make(state);
}

}  // namespace

// The handle moved from is left without a state, so its destructor aborts nothing.
HttpRequest::HttpRequest(HttpRequest&& other) noexcept : state_(std::move(other.state_)) {}

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    // Without this test, moving a handle onto itself would abort its own request.
    if (this != &other) {
        Abort();
        state_ = std::move(other.state_);
    }
    return *this;
}

// Dropping the handle ends a running request, so the caller must keep it for as long as the answer
// matters.
HttpRequest::~HttpRequest() {
    Abort();
}

bool HttpRequest::running() const {
    return state_ && !state_->finished;
}

bool HttpRequest::finished() const {
    return state_ && state_->finished;
}

// Until the request is finished, and for a handle without one, this is a shared empty result.
const HttpResult& HttpRequest::result() const {
    static const HttpResult none;
    return finished() ? state_->result : none;
}

// Does nothing once the request is settled. The callback is removed first, so an aborted request
// does not call back.
void HttpRequest::Abort() {
    if (!running()) {
        return;
    }
    state_->onDone = {};
    Settle(*state_, Failed(*state_, HttpFailure::Aborted, "aborted"));
}

Wait::Until HttpRequest::Finished() const {
    // The condition refers to this very handle, so it must outlive the wait. A handle without a
    // request counts as finished.
    return Wait::Until{[this] { return !running(); }};
}

HttpSettings& Http::settings() {
    return TheClient().settings;
}

HttpRequest Http::Get(const std::string& address, HttpRequest::Callback onDone,
                      const HttpSettings& limits) {
    return Start(address, std::nullopt, std::move(onDone), limits);
}

HttpRequest Http::Download(const std::string& address, const std::filesystem::path& file,
                           HttpRequest::Callback onDone, const HttpSettings& limits) {
    return Start(address, file, std::move(onDone), limits);
}

void Http::Poll() {
    // Every result is settled before any callback runs: a callback may start, abort or drop
    // other requests.
    std::vector<StatePtr> done;
    // Collected first because Settle removes entries from the list being walked.
    for (const StatePtr& state : TheClient().running) {
        if (state->outcome) {
            done.push_back(state);
        }
    }
    for (const StatePtr& state : done) {
        // Moving the value out leaves `outcome` set, so an OnError raised by the closing is
        // ignored.
        Settle(*state, std::move(*state->outcome));
    }
    for (const StatePtr& state : done) {
        // Moved out, so it can run only once. `done` keeps the state alive even if an earlier
        // callback dropped its handle; as that request is already settled, its own callback still
        // runs.
        if (HttpRequest::Callback onDone = std::move(state->onDone)) {
            onDone(state->result);
        }
    }
}

// The browser delivers its answers only between frames, so there is nothing to wait for here.
void Http::WaitForActivity(std::chrono::milliseconds) {}

std::size_t Http::RunningCount() {
    // Includes requests whose outcome is known but waits for the next Poll.
    return TheClient().running.size();
}

void Http::AbortAll() {
    // Walks a copy, since each Abort takes its request off the real list.
    for (const StatePtr& state : std::vector<StatePtr>(TheClient().running)) {
        HttpAccess::Make(state).Abort();
    }
}

}  // namespace engine
