#pragma once

#include <array>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/resources/EnumNames.h"

namespace Tamsel {

// Where a framework menu sits among the others, bottom to top.
enum class eUILayer { Background, Menu, Popup, AlwaysOnTop };

// The framework's UI menu: a behaviour on a UI object that says its layer and whether only one
// of it may be shown at a time. Main thread only.
class BaseUIMenu : public engine::Behaviour {
public:
    eUILayer _UILayer = eUILayer::Menu;
    bool _Unique = false;
};

}  // namespace Tamsel

template <>
struct engine::EnumNames<Tamsel::eUILayer> {
    static constexpr std::array<std::string_view, 4> names{"Background", "Menu", "Popup",
                                                           "AlwaysOnTop"};
};
