/*
 * Keeps the state of one read: the pointer to the current JSON value, the errors so far and the
 * reference lookups put off until the tree exists. Path objects push and pop tokens on one shared
 * string, so they have to end in the reverse order of their creation, as nested scopes do. Errors
 * are collected rather than thrown, so reading goes on after one.
 */
#include "engine/resources/FieldContext.h"

#include <utility>

#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// JSON pointer escaping: "~" is "~0" and "/" is "~1".
std::string EscapePointerToken(std::string_view key) {
    std::string escaped;
    for (char c : key) {
        if (c == '~') {
            escaped += "~0";
        } else if (c == '/') {
            escaped += "~1";
        } else {
            escaped += c;
        }
    }
    return escaped;
}
}  // namespace

ReadContext::ReadContext(std::string file, ObjectFinder findObject)
    : file_(std::move(file)), findObject_(std::move(findObject)) {}

void ReadContext::Error(std::string message) {
    ErrorAt(pointer_, std::move(message));
}

void ReadContext::ErrorAt(const std::string& pointer, std::string message) {
    errors_.push_back(file_ + ": " + (pointer.empty() ? "/" : pointer) + ": " + message);
}

// The character after the prefix must end a token, so asking for "/children/1" does not match an
// error at "/children/10". An empty pointer matches an error at any path, since the text after the
// file name then starts with "/".
bool ReadContext::HasErrorAt(const std::string& pointer) const {
    const std::string prefix = file_ + ": " + pointer;
    for (const auto& error : errors_) {
        if (error.starts_with(prefix) && error.size() > prefix.size() &&
            (error[prefix.size()] == ':' || error[prefix.size()] == '/')) {
            return true;
        }
    }
    return false;
}

ReadContext::Path::Path(ReadContext& context, std::string_view key)
    : context_(context), previousLength_(context.pointer_.size()) {
    // The old length was saved before this, so the destructor can cut off exactly what is added
    // here, whatever the length of the escaped key.
    context_.pointer_ += '/';
    context_.pointer_ += EscapePointerToken(key);
}

ReadContext::Path::Path(ReadContext& context, std::size_t index)
    : context_(context), previousLength_(context.pointer_.size()) {
    context_.pointer_ += '/';
    context_.pointer_ += std::to_string(index);
}

ReadContext::Path::~Path() {
    context_.pointer_.resize(previousLength_);
}

ReadContext::FinderScope::FinderScope(ReadContext& context, ObjectFinder findObject)
    : context_(context), previous_(std::exchange(context.findObject_, std::move(findObject))) {}

ReadContext::FinderScope::~FinderScope() {
    context_.findObject_ = std::move(previous_);
}

void ReadContext::Defer(std::function<void()> resolve) {
    deferred_.push_back({std::move(resolve), findObject_});
}

void ReadContext::ResolveDeferred() {
    // The list is moved out first, so a resolution that calls Defer adds to a fresh list and
    // cannot disturb this loop. What it adds waits for the next call.
    auto deferred = std::move(deferred_);
    deferred_.clear();
    for (auto& [resolve, findObject] : deferred) {
        FinderScope scope(*this, std::move(findObject));
        resolve();
    }
}

SceneObject* ReadContext::FindObject(std::string_view path) const {
    return findObject_ ? findObject_(path) : nullptr;
}

Object* RemapTable::Map(Object* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? original : it->second;
}

}  // namespace engine
