/*
 * Stores the descriptions of component types and answers lookups by name, by C++ type and along
 * the chain of bases. Add creates or resets an entry, which TypeBuilder then fills. A base has to
 * be described before the types derived from it, because Base() looks it up at that moment and
 * stores the pointer.
 */
#include "engine/resources/ComponentRegistry.h"

namespace engine {

// Walks from the type itself towards its bases, so a field of the same name in a derived type
// hides the base's.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const auto& field : t->fields) {
            if (field.name == fieldName) {
                return &field;
            }
        }
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const auto& method : t->methods) {
            if (method.name == methodName) {
                return &method;
            }
        }
    }
    return nullptr;
}

// The chain is gathered derived first and read backwards. The pointers lead into the `fields`
// vectors, so they last only until a field is added or the type is described again.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base) {
        chain.push_back(t);
    }
    std::vector<const FieldInfo*> all;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const auto& field : (*it)->fields) {
            all.push_back(&field);
        }
    }
    return all;
}

// Compares addresses, which works because the registry keeps one TypeInfo for each C++ type. A
// type counts as its own kind.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

ComponentRegistry& ComponentRegistry::Get() {
    static ComponentRegistry registry;
    return registry;
}

TypeInfo& ComponentRegistry::Add(std::string name, std::type_index type) {
    if (auto it = byType_.find(type); it != byType_.end()) {
        TypeInfo& existing = *it->second;
        // The old name has to go before the entry is reset, since the reset clears it. The entry
        // is overwritten in place, so `base` pointers held by derived types stay valid.
        byName_.erase(existing.name);
        existing = TypeInfo{};
        existing.name = name;
        existing.type = type;
        byName_[name] = &existing;
        return existing;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    TypeInfo& ref = *info;
    // Held by unique_ptr, so the address in both maps survives growth of the vector.
    types_.push_back(std::move(info));
    byName_[std::move(name)] = &ref;
    byType_[type] = &ref;
    return ref;
}

const TypeInfo* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

void ComponentRegistry::RegisterTags(std::initializer_list<std::string_view> tags) {
    for (std::string_view tag : tags) {
        tags_.emplace(tag);
    }
}

bool ComponentRegistry::IsKnownTag(std::string_view tag) const {
    return tags_.contains(tag);
}

}  // namespace engine
