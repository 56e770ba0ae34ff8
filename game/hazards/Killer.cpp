/*
 * Drives the killer from two sides that share the field state: Update plays out the current state,
 * while contacts only choose the next one. A touch moves WAITING to START_RUN or a running or
 * attacking killer to a death state, and the following Update starts the matching animation.
 * Triggers set m_move, which Update hands to Run on each running tick. When the round is at
 * STATE::NONE, a killer that runs or attacks goes back to NONE and idles again, unless he has just
 * come within reach.
 */
#include "game/hazards/Killer.h"

#include "audio/SoundManager.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PolygonCollider.h"
#include "game/GameControler.h"

namespace inkguard {

std::string Killer::HazardState() const {
    return std::string(engine::EnumName(state));
}

void Killer::Awake() {
    state = KILLER_STATE::NONE;
    const GameControler& game = GameControler::Instance();
    ApplyBodyTuning(*this, {.gravityScale = game.m_Gravity,
                            .mass = game.KillerMass,
                            .linearDrag = game.KillerLinearDrap});
    // Held static until Update sees the round falling, so gravity cannot move him before then.
    SetBodyType(engine::BodyType::Static);
}

void Killer::Update() {
    switch (state) {
        case KILLER_STATE::NONE:
            state = KILLER_STATE::IDLE;
            break;
        case KILLER_STATE::IDLE:
            AddAnimation("idle", true);
            state = KILLER_STATE::WAITING;
            break;
        // Falling only frees the body. The run itself starts from OnContactEnter, which accepts a
        // touch only in this state.
        case KILLER_STATE::WAITING:
            if (RoundIs(STATE::FALLING)) {
                SetBodyType(engine::BodyType::Dynamic);
            }
            break;
        case KILLER_STATE::START_RUN:
            SetAnimation("run", true);
            state = KILLER_STATE::RUNING;
            break;
        case KILLER_STATE::RUNING:
            Run(m_move == KILLER_MOVE::LEFT, GameControler::Instance().KillerVelocity);
            if (RoundIs(STATE::NONE)) {
                state = KILLER_STATE::NONE;
            }
            // Checked last: a killer within reach attacks even as the round ends.
            if (WithinReach(targetPos, "targetPos", kAttackDistance)) {
                state = KILLER_STATE::ATTACK;
            }
            break;
        // Lasts a single tick, so the sound, the trace and the knife routine are started once per
        // attack.
        case KILLER_STATE::ATTACK:
            Attack();
            state = KILLER_STATE::ATTACKING;
            break;
        case KILLER_STATE::ATTACKING:
            if (RoundIs(STATE::NONE)) {
                state = KILLER_STATE::NONE;
            }
            break;
        case KILLER_STATE::DIE:
            Die("die_1", "die_2");
            break;
        case KILLER_STATE::DIE_BOMB:
            Die("die_boom", "die_boom2");
            break;
        case KILLER_STATE::DIEING:
            break;
    }
}

void Killer::Attack() {
    SetAnimation("attack", true);
    StartRoutine(EnableKinifeCollsion());
    SoundManager::Instance().PlaySFX(Draw() <= 4 ? "killer1" : "killer2");
    TraceHazard("attack", *this);
}

// The variant is drawn once and kept, so the trace names the animation that was really set. Ending
// in DIEING, which Update never leaves, keeps the death from being played again.
void Killer::Die(const char* first, const char* second) {
    const char* animation = Draw() <= 4 ? first : second;
    SetAnimation(animation, false);
    TraceHazard("death", *this, {{"animation", animation}});
    state = KILLER_STATE::DIEING;
}

// Runs beside Update and does not look at state after the wait, so a change of state during the
// delay does not by itself keep the knife from being armed.
engine::Routine Killer::EnableKinifeCollsion() {
    co_await engine::Wait::Seconds{kKnifeDelay};
    if (!knife) {
        WarnMissing("knife", "it attacks without one");
        co_return;
    }
    if (auto* blade = knife->GetComponent<engine::PolygonCollider>()) {
        blade->SetEnabled(true);
    } else {
        WarnMissing("polygon collider on its knife", "it attacks without one");
    }
}

void Killer::OnContactEnter(const engine::Contact& contact) {
    const std::string tag = contact.other ? contact.other->tag : std::string();
    // Deadly tags count only while he runs or attacks. Leaving those states at once means a second
    // deadly touch brings no second effect or death.
    if (TagKills(tag) && (state == KILLER_STATE::RUNING || state == KILLER_STATE::ATTACKING)) {
        state = KILLER_STATE::DIE;
        if (tag == "Bomb") {
            state = KILLER_STATE::DIE_BOMB;
            Explode(expTemp);
        } else {
            Bleed(bloodTemp, contact);
        }
    }
    if (TouchStartsRun(contact) && state == KILLER_STATE::WAITING) {
        state = KILLER_STATE::START_RUN;
    }
}

void Killer::OnTriggerEnter(engine::Collider& other) {
    // The art faces left; a half turn about the vertical axis mirrors it to face right.
    const std::string& name = other.sceneObject().name;
    // Names must match in full. Both branches set an absolute rotation rather than adding a half
    // turn, so passing a second "right" trigger leaves him facing right.
    if (name == "right") {
        m_move = KILLER_MOVE::RIGHT;
        transform().SetRotation(glm::quat(glm::radians(glm::vec3(0.0f, 180.0f, 0.0f))));
    } else if (name == "left") {
        m_move = KILLER_MOVE::LEFT;
        transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

}  // namespace inkguard
