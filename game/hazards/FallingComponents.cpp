/*
 * Registers the falling hazards and the cannon with its ball, each under its class name with
 * engine::Behaviour as base. Fields and methods are named one by one, so a new member stays
 * unregistered until it is added here.
 */
#include "game/hazards/FallingComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/hazards/Bomb.h"
#include "game/hazards/Cannon.h"
#include "game/hazards/CannonBall.h"
#include "game/hazards/CheckCollition.h"
#include "game/hazards/Cloud.h"
#include "game/hazards/RainDrop.h"
#include "game/hazards/SpikeBall.h"

namespace inkguard {

void DescribeFallingHazards(engine::ComponentRegistry& registry) {
    registry.Describe<SpikeBall>("SpikeBall").Base<engine::Behaviour>();
    // The registered name differs from the kind the rock reports, which is "Rock".
    registry.Describe<CheckCollition>("CheckCollition")
        .Base<engine::Behaviour>()
        .Field("soundPlaying", &CheckCollition::soundPlaying);
    registry.Describe<Bomb>("Bomb").Base<engine::Behaviour>().Method("ChangeAnim",
                                                                     &Bomb::ChangeAnim);
    // Besides the references, this exposes running state: setting soundPlaying from outside would
    // suppress the rain sound and change what HazardState returns. The private raining_ is not
    // registered.
    registry.Describe<Cloud>("Cloud")
        .Base<engine::Behaviour>()
        .Field("rainDrop", &Cloud::rainDrop)
        .Field("body", &Cloud::body)
        .Field("moveTarget", &Cloud::moveTarget)
        .Field("time", &Cloud::time)
        .Field("soundPlaying", &Cloud::soundPlaying);
    registry.Describe<RainDrop>("RainDrop").Base<engine::Behaviour>();
    registry.Describe<Cannon>("Cannon")
        .Base<engine::Behaviour>()
        .Field("body", &Cannon::body)
        .Field("cannonballInstance", &Cannon::cannonballInstance)
        .Field("angle", &Cannon::angle)
        .Field("pointDestinationBullet", &Cannon::pointDestinationBullet)
        .Field("m_isShoot", &Cannon::m_isShoot)
        .Method("FireCannonAtPoint", &Cannon::FireCannonAtPoint);
    // The private exploded_ is not registered either; it shows through HazardState as "EXPLODED".
    registry.Describe<CannonBall>("CannonBall")
        .Base<engine::Behaviour>()
        .Field("exp", &CannonBall::exp);
}

}  // namespace inkguard
