/*
 * Runs GET requests on one shared curl multi handle. Start builds a state that the caller's handle
 * and the client's running list both hold, and Poll moves the transfers on, collects the finished
 * ones, settles them and then calls their callbacks. Poll and Abort both end a request through
 * Settle, which takes it off the list and stores its result.
 */
#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/platform/Http.h"
#include "engine/platform/HttpTransfer.h"

namespace engine {

// Start sets the transfer and Settle releases it, so code that reads it must first know the
// request is still running. The result stays for as long as a handle holds the state.
struct HttpRequest::State {
    std::unique_ptr<HttpTransfer> transfer;  // while running
    bool finished = false;
    HttpResult result;
    Callback onDone;
};

namespace {

using StatePtr = std::shared_ptr<HttpRequest::State>;

// The one multi handle and the requests on it. Made on first use and never destroyed, so a
// request handle in a static (or one destroyed after main) can still abort safely.
struct Client {
    CURLM* multi = nullptr;
    std::vector<StatePtr> running;
    HttpSettings settings;

    Client() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
};

Client& TheClient() {
    static Client* client = new Client;
    return *client;
}

void EmitTrace(const HttpRequest::State& state) {
    if (!Trace::HasListeners()) {
        return;
    }
    const HttpResult& result = state.result;
    nlohmann::json detail = {
        {"method", "GET"},           {"address", state.transfer ? state.transfer->redacted() : ""},
        {"status", result.status},   {"bytes", result.bytes},
        {"seconds", result.seconds}, {"ok", result.ok}};
    if (!result.ok) {
        detail["error"] = result.error;
    }
    Trace::Emit("http", detail);
}

// Takes state off the client, sets its result, traces it and lets its transfer go.
void Settle(HttpRequest::State& state, HttpResult result) {
    Client& client = TheClient();
    // Start adds only transfers that have not failed, so a failed one is not taken off the multi
    // handle.
    if (state.transfer->easy() && !state.transfer->failed()) {
        curl_multi_remove_handle(client.multi, state.transfer->easy());
    }
    // This drops the client's own reference, so the caller must hold another one or `state` would
    // dangle in the lines below.
    std::erase_if(client.running, [&](const StatePtr& held) { return held.get() == &state; });
    state.result = std::move(result);
    state.finished = true;
    // Traced before the transfer is released, because the redacted address is read from it.
    EmitTrace(state);
    state.transfer.reset();
}

HttpRequest Start(const std::string& address, const std::optional<std::filesystem::path>& file,
                  HttpRequest::Callback onDone, const HttpSettings& limits);

}  // namespace

// The header befriends this struct by name in namespace engine, so it sits outside the unnamed
// namespace and lends the private constructor to the functions here.
struct HttpAccess {
    static HttpRequest Make(StatePtr state) { return HttpRequest(std::move(state)); }
};

namespace {

HttpRequest Start(const std::string& address, const std::optional<std::filesystem::path>& file,
                  HttpRequest::Callback onDone, const HttpSettings& limits) {
    Client& client = TheClient();
    auto state = std::make_shared<HttpRequest::State>();
    state->transfer = std::make_unique<HttpTransfer>(address, file, limits);
    state->onDone = std::move(onDone);
    if (!state->transfer->failed() &&
        curl_multi_add_handle(client.multi, state->transfer->easy()) != CURLM_OK) {
        state->transfer->Refuse(HttpFailure::Transfer, "cannot start a transfer");
    }
    // A request that could not start is reported at the next Poll, like any other.
    client.running.push_back(state);
    return HttpAccess::Make(state);
}

}  // namespace

HttpRequest::HttpRequest(HttpRequest&& other) noexcept : state_(std::move(other.state_)) {}

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    // Without this test, assigning a handle to itself would abort its own request.
    if (this != &other) {
        Abort();
        state_ = std::move(other.state_);
    }
    return *this;
}

HttpRequest::~HttpRequest() {
    Abort();
}

bool HttpRequest::running() const {
    return state_ && !state_->finished;
}

bool HttpRequest::finished() const {
    return state_ && state_->finished;
}

const HttpResult& HttpRequest::result() const {
    static const HttpResult none;
    return finished() ? state_->result : none;
}

void HttpRequest::Abort() {
    if (!running()) {
        return;
    }
    // Cleared first, so that an aborted request has no callback left to call.
    state_->onDone = {};
    Settle(*state_, state_->transfer->Stop());
}

Wait::Until HttpRequest::Finished() const {
    // Tests !running() rather than finished(): an empty handle is neither, and waiting for
    // finished() would hold the routine forever.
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
    Client& client = TheClient();
    if (client.running.empty()) {
        return;
    }
    int active = 0;
    curl_multi_perform(client.multi, &active);

    // Every result is settled before any callback runs: a callback may start, abort or drop
    // other requests.
    std::vector<std::pair<StatePtr, HttpResult>> done;
    // curl sends no completion message for a transfer that was not added to it, so requests that
    // failed in Start are gathered here.
    for (const StatePtr& state : client.running) {
        if (state->transfer->failed()) {
            done.emplace_back(state, state->transfer->Stop());
        }
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(client.multi, &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        const auto found = std::find_if(
            client.running.begin(), client.running.end(),
            [&](const StatePtr& s) { return s->transfer->easy() == message->easy_handle; });
        if (found == client.running.end()) {
            continue;
        }
        // Finish runs while the easy handle is still on the multi handle; removing it would
        // invalidate `message`, so that is left to Settle.
        done.emplace_back(*found, (*found)->transfer->Finish(message->data.result));
    }
    // A separate pass, because Settle erases from client.running, which the loops above walk. The
    // pointers in `done` keep each state alive, even if a callback later destroys its handle.
    for (auto& [state, result] : done) {
        Settle(*state, std::move(result));
    }
    for (const auto& [state, result] : done) {
        // Moving the callback to a local lets its captures go after the call instead of keeping
        // them as long as the request's handle.
        if (HttpRequest::Callback onDone = std::move(state->onDone)) {
            onDone(state->result);
        }
    }
}

void Http::WaitForActivity(std::chrono::milliseconds limit) {
    Client& client = TheClient();
    if (client.running.empty()) {
        return;
    }
    // Only waits: no transfer advances until Poll is called.
    curl_multi_poll(client.multi, nullptr, 0, static_cast<int>(limit.count()), nullptr);
}

std::size_t Http::RunningCount() {
    return TheClient().running.size();
}

void Http::AbortAll() {
    // Walks a copy, since each Abort erases its entry from the running list. The temporary handle
    // shares the state, so the owner's handle then reads as finished too.
    for (const StatePtr& state : std::vector<StatePtr>(TheClient().running)) {
        HttpAccess::Make(state).Abort();
    }
}

}  // namespace engine
