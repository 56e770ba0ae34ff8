/*
 * Stores and merges shared attachments in an ordered map keyed by slot and name. Null attachments
 * are turned away on entry, so ForEach can dereference every entry unchecked.
 */
#include "engine/anim/Skin.h"

namespace engine {

void Skin::SetAttachment(int slot, std::string attachmentName,
                         std::shared_ptr<const Attachment> attachment) {
    if (!attachment) {
        return;
    }
    attachments_.insert_or_assign(Key{slot, std::move(attachmentName)}, std::move(attachment));
}

const Attachment* Skin::GetAttachment(int slot, std::string_view attachmentName) const {
    // KeyLess is transparent, so the search compares the view directly and builds no temporary
    // string.
    auto it = attachments_.find(KeyView{slot, attachmentName});
    return it == attachments_.end() ? nullptr : it->second.get();
}

void Skin::AddSkin(const Skin* other) {
    if (!other || other == this) {
        return;
    }
    for (const auto& [key, attachment] : other->attachments_) {
        attachments_.insert_or_assign(key, attachment);
    }
}

}  // namespace engine
