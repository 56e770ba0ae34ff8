#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

// Pointers in the order they were added, for lists that are walked in a fixed order every tick
// while members come and go in hundreds. Add and Remove cost O(1) amortised: a removal leaves
// a hole (a null slot) that walks skip, and Compact squeezes the holes out once they are half
// the slots. Walk by slot number, reading each slot again: adding during a walk is allowed,
// and a member removed during it reads null. Never Compact during a walk.
template <class T>
class OrderedSet {
public:
    // A member already held stays where it is.
    void Add(T* item) {
        if (index_.emplace(item, slots_.size()).second) {
            slots_.push_back(item);
        }
    }
    // Not a member: nothing happens.
    void Remove(const T* item) {
        const auto found = index_.find(item);
        if (found == index_.end()) {
            return;
        }
        slots_[found->second] = nullptr;
        index_.erase(found);
        ++holes_;
    }
    bool Contains(const T* item) const { return index_.contains(item); }
    std::size_t size() const { return index_.size(); }

    std::size_t SlotCount() const { return slots_.size(); }
    // Null where a member was removed.
    T* Slot(std::size_t slot) const { return slots_[slot]; }

    // Renumbers the slots when the holes are at least half of them; costs O(slots) then.
    void Compact() {
        if (holes_ == 0 || holes_ * 2 < slots_.size()) {
            return;
        }
        std::size_t kept = 0;
        for (T* item : slots_) {
            if (item) {
                index_[item] = kept;
                slots_[kept++] = item;
            }
        }
        slots_.resize(kept);
        holes_ = 0;
    }

private:
    std::vector<T*> slots_;
    std::unordered_map<const T*, std::size_t> index_;
    std::size_t holes_ = 0;
};

}  // namespace engine
