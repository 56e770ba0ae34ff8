/*
 * Runs one level from waking to verdict. Awake places a copy of the chosen hero, Update counts
 * time while the round state is FALLING, and Judge turns the hero's current animation into a win
 * or a loss. Either result starts a routine that plays its sequence and then sets END on the
 * shared controller. The state works both ways: FALLING opens the count, and leaving it resets the
 * count.
 */
#include "game/Stage.h"

#include "audio/SoundManager.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CompositeCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Instantiate.h"
#include "game/Character.h"
#include "game/GameControler.h"

namespace inkguard {

namespace {
constexpr double kWinSequence = 1.5;
constexpr double kFailBeforeState = 2.0;
constexpr double kFailAfterState = 1.0;
}  // namespace

void Stage::Awake() {
    stopUpdate = false;
    m_time = 0.0f;
    // Without a template or a parent, m_cha stays empty, which is why Judge tests it before use.
    if (Character* original = GameControler::Instance().GetCharactor();
        original && m_charactorParrent) {
        m_cha = &engine::Instantiate(*original, m_charactorParrent.Get());
        if (engine::SkeletalAnimator* skeleton = m_cha->animator()) {
            skeleton->Update(0.0f);
        }
    }
    if (particleSystem) {
        particleSystem->SetActive(false);
    }
    animFail = sceneObject().GetComponent<engine::StateAnimator>();
}

void Stage::Update() {
    if (stopUpdate) {
        return;
    }
    GameControler& game = GameControler::Instance();
    if (game.m_state == STATE::FALLING) {
        const Character* hero =
            m_charactorParrent ? m_charactorParrent->GetComponentInChildren<Character>() : nullptr;
        const std::string name = hero ? hero->CurrentAnimation() : std::string{};
        // The test comes before the count, so judging falls on the update after the limit is
        // reached. A "lose" animation at 1.2 s lifts m_time to the default 3.5, and the next
        // update judges by the animation playing then.
        if (m_time >= m_TImeCheckWin) {
            Judge(name);
        } else if (AnimationIs(name, "lose")) {
            m_time = m_TImeCheckWin;
        } else {
            m_time += engine::Time::deltaTime();
        }
    } else {
        m_time = 0.0f;
    }
    if (hint && game.isShowHint) {
        hint->SetActive(true);
    }
}

void Stage::Judge(const std::string& name) {
    GameControler& game = GameControler::Instance();
    if (!AnimationIs(name, "idle")) {
        game.isWin = false;
        StartRoutine(LossRoutine());
        return;
    }
    game.isWin = true;
    if (m_cha) {
        // A static body no longer falls or gets pushed, and a trigger shell no longer blocks other
        // bodies, so the hero celebrates where it stands.
        if (auto* body = m_cha->sceneObject().GetComponent<engine::PhysicsBody>()) {
            body->SetBodyType(engine::BodyType::Static);
        }
        if (auto* shell = m_cha->sceneObject().GetComponent<engine::CompositeCollider>()) {
            shell->SetTrigger(true);
        }
        std::string win = "win/happy_ballon";
        if (CharStatus != CHAR_STATUS::BALLOON) {
            const int r = engine::Random::Range(0, 10);
            // Draws of 0 to 3 give happy1, 4 gives happy2, 5 to 7 give happy3 and higher ones
            // happy4.
            win = r <= 3   ? "win/happy1"
                  : r == 4 ? "win/happy2"
                  : r <= 7 ? "win/happy3"
                           : "win/happy4";
        }
        m_cha->ChangeAnim(win, true);
    }
    // Leaving FALLING keeps Update from judging the same release again during the win sequence.
    game.m_state = STATE::NONE;
    StartRoutine(WinRoutine());
}

engine::Routine Stage::WinRoutine() {
    if (particleSystem) {
        particleSystem->SetActive(true);
        if (auto* particles = particleSystem->GetComponentInChildren<engine::ParticleSystem>()) {
            particles->Play();
        }
    }
    SoundManager::Instance().PlaySFX("level_complete");
    co_await engine::Wait::Seconds{kWinSequence};
    GameControler::Instance().m_state = STATE::END;
}

engine::Routine Stage::LossRoutine() {
    // Ends this stage's updates, hint included; within this class only Awake clears it.
    stopUpdate = true;
    SoundManager::Instance().PlaySFX("pen_fail");
    GameControler::Instance().m_state = STATE::NONE;
    co_await engine::Wait::Seconds{kFailBeforeState};
    if (animFail) {
        animFail->Play("Fail");
    }
    co_await engine::Wait::Seconds{kFailAfterState};
    // END comes about 2 + 1 = 3 s after the loss, with or without an animator.
    GameControler::Instance().m_state = STATE::END;
}

}  // namespace inkguard
