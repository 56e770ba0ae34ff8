#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace testing_support {

// What the local server answers on one path.
struct ScriptedAnswer {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    // Waits this long before answering.
    std::chrono::milliseconds delay{0};
    // Sends the body in pieces of this many bytes (0: all at once), waiting `pause` after each:
    // a slow or stalled body.
    std::size_t pieceBytes = 0;
    std::chrono::milliseconds pause{0};
    // Sends the body with chunked encoding, so no Content-Length announces its size.
    bool chunked = false;
    // Announces this Content-Length, sends the body (shorter) and closes the connection.
    std::optional<std::size_t> announcedBytes;
    // Answers with this status (3xx) and a Location header, and no body.
    std::string redirectTo;
};

// A real HTTP server (cpp-httplib) on 127.0.0.1 and an ephemeral port, answering on a thread of
// its own from a script set per path; a path without a script gets 404. Every wait it makes
// (delays, pauses) ends at once when the server is destroyed, and its destructor stops and joins
// its threads. Scripts may be changed while it runs; any thread.
class LocalServer {
public:
    LocalServer();
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Scripts the answer on `path` (which starts with '/').
    void Answer(const std::string& path, ScriptedAnswer answer);
    // Scripts `count` redirects from `path` (path, path/1, ... path/count-1), the last one to
    // `target`, each with `status`.
    void RedirectChain(const std::string& path, int count, const std::string& target,
                       int status = 302);

    // http://127.0.0.1:port + path.
    std::string Address(const std::string& path) const;
    // An address on a second port whose connections are accepted and closed at once, with no
    // answer.
    std::string DroppingAddress(const std::string& path) const;
    // An http address on 127.0.0.1 whose port nothing listens on.
    static std::string ClosedAddress(const std::string& path);

    int port() const { return port_; }
    // Requests received on `path`.
    int Hits(const std::string& path) const;

private:
    void Serve();
    void Drop();
    // Waits up to `duration`; false when the server is stopping.
    bool Pause(std::chrono::milliseconds duration);

    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    int dropSocket_ = -1;
    int dropPort_ = 0;

    mutable std::mutex lock_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::map<std::string, ScriptedAnswer> answers_;
    std::map<std::string, int> hits_;

    std::thread serving_;
    std::thread dropping_;
};

}  // namespace testing_support
