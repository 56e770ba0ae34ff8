#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Tamsel {

// A static notification of the ads system: listeners subscribe and later unsubscribe by the
// token they got; a raise without listeners does nothing. Listeners added or removed during a
// raise take effect from the next raise, except that one removed is not called. Main thread.
template <class... Args>
class AdsEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token Subscribe(Listener listener) {
        const Token token = ++last_;
        listeners_.push_back({token, std::move(listener)});
        return token;
    }
    void Unsubscribe(Token token) {
        std::erase_if(listeners_, [token](const Entry& entry) { return entry.token == token; });
    }
    void Raise(Args... args) {
        const std::vector<Entry> now = listeners_;
        for (const Entry& entry : now) {
            if (IsSubscribed(entry.token)) {
                entry.listener(args...);
            }
        }
    }
    std::size_t ListenerCount() const { return listeners_.size(); }

private:
    struct Entry {
        Token token;
        Listener listener;
    };
    bool IsSubscribed(Token token) const {
        for (const Entry& entry : listeners_) {
            if (entry.token == token) {
                return true;
            }
        }
        return false;
    }

    std::vector<Entry> listeners_;
    Token last_ = 0;
};

}  // namespace Tamsel
