/*
 * Runs a scripted HTTP server on one thread and, on another, a second port whose connections are
 * closed without a reply. Answer and RedirectChain fill the script map; the GET handler counts the
 * request and copies its script under the lock, then waits and streams the body without holding
 * it. The lock also guards the stopping flag, which Pause and the dropping thread check. The
 * destructor sets that flag before it wakes the waits, stops the server and joins both threads.
 */
#include "support/LocalServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testing_support {

namespace {

// A listening TCP socket on 127.0.0.1 and an ephemeral port; returns the socket and its port.
std::pair<int, int> ListenOnLoopback() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        throw std::runtime_error("cannot make a socket");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
    address.sin_port = 0;
    socklen_t size = sizeof(address);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        ::close(fd);
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    return {fd, ntohs(address.sin_port)};
}

std::string Loopback(int port, const std::string& path) {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

}  // namespace

LocalServer::LocalServer() : server_(std::make_unique<httplib::Server>()) {
    // One request per connection, so stopping never waits on an idle kept-alive connection.
    server_->set_keep_alive_max_count(1);
    server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        ScriptedAnswer answer;
        {
            const std::lock_guard<std::mutex> hold(lock_);
            // Counted before the script lookup, so requests that end in 404 show up in Hits too.
            ++hits_[request.path];
            const auto found = answers_.find(request.path);
            if (found == answers_.end()) {
                response.status = 404;
                response.set_content("not scripted", "text/plain");
                return;
            }
            // A copy, because the lock ends with this block: Pause takes the same non-recursive
            // mutex and would deadlock, and a later Answer on this path must not change a reply
            // already under way.
            answer = found->second;
        }
        if (!Pause(answer.delay)) {
            return;
        }
        response.status = answer.status;
        for (const auto& [name, value] : answer.headers) {
            response.set_header(name, value);
        }
        if (!answer.redirectTo.empty()) {
            response.set_header("Location", answer.redirectTo);
            return;
        }
        // The providers below run after this handler has returned, so they share ownership of the
        // body instead of referring to a local.
        const auto body = std::make_shared<std::string>(std::move(answer.body));
        const std::size_t piece = answer.pieceBytes == 0 ? body->size() : answer.pieceBytes;
        const std::chrono::milliseconds pause = answer.pause;
        // Sends one piece from offset, pausing when more is to come; false ends the connection
        // (after the whole body of a truncated answer, whose Content-Length promised more).
        auto send = [this, body, piece, pause](std::size_t offset, httplib::DataSink& sink) {
            // Reached by an answer that announces more than it holds: with 10 bytes announced and
            // a body of 4, the call at offset 4 ends here.
            if (offset >= body->size()) {
                return false;
            }
            const std::size_t count = std::min(piece, body->size() - offset);
            if (!sink.write(body->data() + offset, count)) {
                return false;
            }
            // With 10 bytes in pieces of 4 the writes are 4, 4 and 2, with a pause after the first
            // two only. A stop during a pause gives false and cuts the body off.
            return offset + count == body->size() || Pause(pause);
        };
        if (answer.chunked) {
            response.set_chunked_content_provider(
                "application/octet-stream",
                [send, body](std::size_t offset, httplib::DataSink& sink) {
                    // The end is handled here because send would return false at it and break the
                    // connection off; done() completes the chunked answer instead.
                    if (offset >= body->size()) {
                        sink.done();
                        return true;
                    }
                    return send(offset, sink);
                });
        } else {
            response.set_content_provider(
                answer.announcedBytes.value_or(body->size()), "application/octet-stream",
                [send](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    return send(offset, sink);
                });
        }
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        throw std::runtime_error("cannot bind the local server");
    }
    std::tie(dropSocket_, dropPort_) = ListenOnLoopback();
    serving_ = std::thread([this] { server_->listen_after_bind(); });
    dropping_ = std::thread([this] { Drop(); });
    // A stop that comes before the server thread is serving would be missed, and its join hang.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!server_->is_running() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

LocalServer::~LocalServer() {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    server_->stop();
    serving_.join();
    // Joined before the close, so Drop never polls a closed descriptor.
    dropping_.join();
    ::close(dropSocket_);
}

void LocalServer::Drop() {
    for (;;) {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            if (stopping_) {
                return;
            }
        }
        pollfd waiting{dropSocket_, POLLIN, 0};
        // The 20 ms limit brings the loop back to the stopping check, since wake_ cannot interrupt
        // poll.
        if (::poll(&waiting, 1, 20) > 0) {
            const int client = ::accept4(dropSocket_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                ::close(client);
            }
        }
    }
}

bool LocalServer::Pause(std::chrono::milliseconds duration) {
    std::unique_lock<std::mutex> hold(lock_);
    // The predicate makes a stop that came before the wait count, and sends spurious wake-ups back
    // to waiting.
    wake_.wait_for(hold, duration, [this] { return stopping_; });
    return !stopping_;
}

void LocalServer::Answer(const std::string& path, ScriptedAnswer answer) {
    const std::lock_guard<std::mutex> hold(lock_);
    answers_[path] = std::move(answer);
}

void LocalServer::RedirectChain(const std::string& path, int count, const std::string& target,
                                int status) {
    // With a count of 3 for /a: /a leads to /a/1, /a/1 to /a/2, and /a/2 to the target. A count of
    // 0 scripts nothing.
    for (int i = 0; i < count; ++i) {
        const std::string from = i == 0 ? path : path + "/" + std::to_string(i);
        const std::string to =
            i + 1 == count ? target : Address(path + "/" + std::to_string(i + 1));
        ScriptedAnswer answer;
        answer.status = status;
        answer.redirectTo = to;
        Answer(from, std::move(answer));
    }
}

std::string LocalServer::Address(const std::string& path) const {
    return Loopback(port_, path);
}

std::string LocalServer::DroppingAddress(const std::string& path) const {
    return Loopback(dropPort_, path);
}

std::string LocalServer::ClosedAddress(const std::string& path) {
    // Binding first yields a port number the system had free; once the socket is closed, nothing
    // here listens on it.
    const auto [fd, port] = ListenOnLoopback();
    ::close(fd);
    return Loopback(port, path);
}

int LocalServer::Hits(const std::string& path) const {
    const std::lock_guard<std::mutex> hold(lock_);
    const auto found = hits_.find(path);
    return found == hits_.end() ? 0 : found->second;
}

}  // namespace testing_support
