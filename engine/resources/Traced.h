#pragma once

#include "engine/core/Trace.h"
#include "engine/resources/EnumNames.h"

namespace engine {

// A named-enum value that reports every change of value on the trace channel `kind` (the
// probe records round-state changes this way). Reads and writes like the plain value.
template <NamedEnum E>
class Traced {
public:
    explicit Traced(const char* kind, E initial = E{}) : kind_(kind), value_(initial) {}
    Traced(const Traced&) = delete;

    Traced& operator=(E value) {
        if (value != value_) {
            value_ = value;
            if (Trace::HasListeners()) {
                Trace::Emit(kind_, std::string(EnumName(value)));
            }
        }
        return *this;
    }
    Traced& operator=(const Traced& other) { return *this = other.value_; }
    operator E() const { return value_; }
    E get() const { return value_; }

private:
    const char* kind_;
    E value_;
};

}  // namespace engine
