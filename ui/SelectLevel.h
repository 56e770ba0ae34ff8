#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/ScrollList.h"

namespace inkguard {

// The level select's root. It hands the scroll list's rows to their Group4Level and, when
// the list is first filled, scrolls the row holding the furthest level reached to the top
// (as far as the end of the list allows).
class SelectLevel : public engine::Behaviour {
public:
    engine::Ref<engine::ScrollList> m_scrollList;

protected:
    void Start() override;
};

}  // namespace inkguard
