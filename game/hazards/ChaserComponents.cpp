/*
 * Registers the car, the killer and the wolf with the component registry, tying each field name to
 * its member by pointer.
 */
#include "game/hazards/ChaserComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/hazards/Car.h"
#include "game/hazards/Killer.h"
#include "game/hazards/Wolf.h"

namespace inkguard {

void DescribeChaserHazards(engine::ComponentRegistry& registry) {
    // The strings are written separately from the member pointers, so renaming a member leaves its
    // registered name unchanged.
    registry.Describe<Car>("Car")
        .Base<engine::Behaviour>()
        .Field("m_move", &Car::m_move)
        .Field("state", &Car::state);
    // Apart from knife, the killer registers the same field names as the wolf.
    registry.Describe<Killer>("Killer")
        .Base<engine::Behaviour>()
        .Field("m_move", &Killer::m_move)
        .Field("targetPos", &Killer::targetPos)
        .Field("expTemp", &Killer::expTemp)
        .Field("knife", &Killer::knife)
        .Field("bloodTemp", &Killer::bloodTemp)
        .Field("state", &Killer::state);
    registry.Describe<Wolf>("Wolf")
        .Base<engine::Behaviour>()
        .Field("m_move", &Wolf::m_move)
        .Field("targetPos", &Wolf::targetPos)
        .Field("expTemp", &Wolf::expTemp)
        .Field("bloodTemp", &Wolf::bloodTemp)
        .Field("state", &Wolf::state);
}

}  // namespace inkguard
