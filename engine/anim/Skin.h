#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/Attachment.h"

namespace engine {

// Attachments by slot index and attachment name. A skeleton's data holds the "default" skin
// and its named skins; a game composes its own from those ("mySkin" = a hair skin plus a body
// skin) and hands it to the skeleton. Attachments are shared, so copies are cheap.
class Skin {
public:
    explicit Skin(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    // Replaces whatever this skin had for that slot and name.
    void SetAttachment(int slot, std::string attachmentName,
                       std::shared_ptr<const Attachment> attachment);
    // Null when this skin has nothing for that slot and name.
    const Attachment* GetAttachment(int slot, std::string_view attachmentName) const;
    // Takes every attachment of `other`, replacing those with the same slot and name; null
    // (a skin that was not found, already reported) adds nothing.
    void AddSkin(const Skin* other);

    std::size_t size() const { return attachments_.size(); }
    bool empty() const { return attachments_.empty(); }

    // Calls visit(slot, attachmentName, attachment) in slot, then name order.
    template <class F>
    void ForEach(F&& visit) const {
        for (const auto& [key, attachment] : attachments_) {
            visit(key.slot, key.name, *attachment);
        }
    }

private:
    struct Key {
        int slot;
        std::string name;
    };
    struct KeyView {
        int slot;
        std::string_view name;
    };
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return a.slot != b.slot ? a.slot < b.slot
                                    : std::string_view(a.name) < std::string_view(b.name);
        }
    };

    std::string name_;
    std::map<Key, std::shared_ptr<const Attachment>, KeyLess> attachments_;
};

}  // namespace engine
