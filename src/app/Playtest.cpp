// The playtest bot's mission loop: launch, confirm, hunt, and read the outcome off the screen.
#include "app/Playtest.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "app/BotInput.h"
#include "app/MissionTable.h"
#include "app/PlaytestMap.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/PrefStore.h"
#include "engine/Reflection.h"
#include "engine/Render.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Ui.h"
#include "kit/CreatureAI.h"
#include "kit/CreatureDamage.h"
#include "kit/Hits.h"
#include "kit/KitWorld.h"
#include "kit/PlayerController.h"
#include "kit/Weapon.h"
#include "menus/levels/MyLevelSelection.h"
#include "mission/KillRules.h"
#include "mission/QuestManager.h"
#include "mission/TargetObject.h"
#include "state/HandOverKeys.h"
#include "state/Wallet.h"

namespace ws {
namespace {

constexpr float kTurnRate = 270.0f;      // degrees per second: a quick hand, not a snap
constexpr float kAimCone = 3.0f;         // degrees off the quarry within which the bot waits to fire
constexpr float kNoClockLimit = 600.0f;  // game seconds a mission without a clock is given
constexpr float kNothingToHunt = 20.0f;  // game seconds without a quarry before the bot gives up
constexpr float kOutcomeWait = 15.0f;    // game seconds for the outcome panel after the end
constexpr float kTraceInterval = 0.25f;  // game seconds between the map's path points
constexpr float kSetupSeconds = 10.0f;   // for the instructions to show (a cut-scene comes first)
constexpr long kFrameCeiling = 2000000;  // frames, whatever the time scale does

float wrapDegrees(float d) {
    d = std::fmod(d + 180.0f, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d - 180.0f;
}

float yawOf(glm::vec3 v) {
    return glm::degrees(std::atan2(v.x, v.z));
}

// The view's pitch as the player counts it: positive below the horizon.
float pitchOf(glm::vec3 v) {
    return -glm::degrees(std::atan2(v.y, std::hypot(v.x, v.z)));
}

bool shown(const Ref<SceneObject>& o) {
    return o && o->activeInHierarchy();
}

// Where a shot at the object should land: the centre of its collider, or of the first one below it.
glm::vec3 aimPoint(const SceneObject& o) {
    const Collider* c = o.getComponent<Collider>();
    if (!c) c = o.getComponentInChildren<Collider>();
    if (!c) return o.transform().position();
    return c->transform().transformPoint(c->center);
}

// What a shot along a ray would strike, as the bot judges it.
enum class Struck { Nothing, Quarry, Forbidden, Other };

// A human, an innocent creature or a vehicle: never to be shot.
bool forbidden(const SceneObject& o) {
    if (CreatureAI* ai = o.getComponentInParent<CreatureAI>()) {
        CreatureDamage* cd = o.getComponentInParent<CreatureDamage>();
        if (ai->faction == 1 && !(cd && cd->isDead())) return true;
    }
    ShootableTarget* target = findTarget(o);
    return target && target->isHuman();
}

// Whether the struck object is the quarry or a part of it.
bool partOf(const SceneObject& struck, const SceneObject& quarry) {
    for (const SceneObject* o = &struck; o; o = o->parent())
        if (o == &quarry) return true;
    return false;
}

std::string seconds(float s) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", s);
    return buffer;
}

struct Result {
    bool won = false;
    bool noInnocent = false;
    std::string why;  // how a lost mission was lost, when the bot knows
    float used = 0.0f;
    int shots = 0, hits = 0, coins = 0;
};

// One mission, from the launch to its outcome.
class MissionPlay {
public:
    MissionPlay(Runtime& runtime, const MissionRow& row, const PlaytestOptions& options)
        : runtime_(runtime),
          row_(row),
          options_(options),
          input_(runtime.input()),
          frame_(1.0 / std::max(options.fps, 1)) {}

    Result play();
    const PlaytestTrace& trace() const { return trace_; }

private:
    void launch();
    bool confirmInstructions();
    void hunt();
    void think();
    void afterFrame();
    void step();

    SceneObject* chooseQuarry(const glm::vec3& from) const;
    bool candidate(SceneObject& o) const;
    Struck lineOfFire(const Weapon& weapon, const SceneObject& quarry, glm::vec3& landing) const;
    Struck classify(const std::optional<RaycastHit>& hit, const SceneObject& quarry) const;
    float damageLeft() const;
    bool hasInnocent() const;
    void meetCreatures();
    void traceCreatures();

    Runtime& runtime_;
    const MissionRow& row_;
    const PlaytestOptions& options_;
    BotInput input_;
    double frame_;
    Result result_;
    PlaytestTrace trace_;

    QuestManager* qm_ = nullptr;
    PlayerController* player_ = nullptr;
    Ref<SceneObject> quarry_;
    bool innocentDown_ = false;
    double startedAt_ = 0.0;
    double nextTrace_ = 0.0;
    double lastQuarrySeen_ = 0.0;
    // Walking round an obstacle: where the bot stood a second ago, and until when it steps aside.
    glm::vec3 lastSpot_{0.0f};
    double spotAt_ = 0.0;
    double sidestepUntil_ = 0.0;
    float sidestep_ = 1.0f;
    // The frame's shot, judged after the frame.
    bool firing_ = false;
    int roundsBefore_ = 0;
    float damageBefore_ = 0.0f;
    glm::vec3 landing_{0.0f};
    std::vector<Ref<CreatureDamage>> creatures_;
    std::vector<bool> dead_;
};

Result MissionPlay::play() {
    const int coinsBefore = walletOf(runtime_).balance();
    launch();
    if (!runtime_.loadSceneNow(row_.scene)) {
        result_.why = "the scene \"" + row_.scene + "\" did not load";
        return result_;
    }
    qm_ = QuestManager::ins(runtime_);
    if (!qm_ || !confirmInstructions()) {
        result_.why = qm_ ? "no instructions to confirm" : "no mission controller in the scene";
        return result_;
    }
    hunt();
    input_.releaseAll();
    result_.coins = walletOf(runtime_).balance() - coinsBefore;
    return result_;
}

// The keys level selection's launch writes: the mission, its reward, and the gun it asks for.
void MissionPlay::launch() {
    PrefStore& prefs = runtime_.prefs();
    prefs.setInt("Tutorial", 1);  // the bot has been through the training already
    keys::LevelType.write(prefs, static_cast<int>(row_.mode));
    keys::CurrentLevel.write(prefs, row_.index);
    keys::Points.write(prefs, std::max(row_.reward, 0));
    prefs.setString("Info", "Playtest");
    const int gun = options_.gunType ? *options_.gunType : std::max(row_.gunType, 0);
    const int level = options_.gunType ? options_.gunLevel : row_.gunLevel;
    keys::P_Type.write(prefs, gun);
    keys::P_Level.write(prefs, level);
    if (row_.gunType >= 0 && (row_.mode == LevelType::Jungle || row_.mode == LevelType::Arctic)) {
        keys::G_Type.write(prefs, row_.gunType);
        keys::G_Lvl.write(prefs, row_.gunLevel);
    }
}

// Waits for the instruction panel (after a cut-scene, if one plays) and presses its play button.
bool MissionPlay::confirmInstructions() {
    for (double waited = 0.0; waited < kSetupSeconds; waited += frame_) {
        if (shown(qm_->InstructionPanel))
            for (Button* b : qm_->InstructionPanel->getComponentsInChildren<Button>())
                for (const Binding& binding : b->onClick.persistent)
                    if (binding.op && binding.op->name == "StartGame" && b->press()) {
                        startedAt_ = runtime_.time().time();
                        player_ = qm_->FPS_Component.get();
                        return player_ != nullptr;
                    }
        step();
    }
    return false;
}

void MissionPlay::hunt() {
    meetCreatures();
    if (options_.shootInnocent && !hasInnocent()) {
        result_.noInnocent = true;
        return;
    }
    lastQuarrySeen_ = startedAt_;
    double endedAt = -1.0;
    const float limit = qm_->TimeToComplete > 0.0f ? qm_->TimeToComplete : kNoClockLimit;
    for (long frames = 0; frames < kFrameCeiling; ++frames) {
        const double now = runtime_.time().time();
        if (endedAt < 0.0) {
            result_.used = qm_->TimeToComplete > 0.0f ? qm_->TimeToComplete - std::max(qm_->TimeLeft, 0.0f)
                                                      : static_cast<float>(now - startedAt_);
            if (qm_->Failed) return;
            if (shown(qm_->GetTimePnl)) {
                result_.why = "time ran out";
                return;
            }
            if (shown(qm_->RevivePanel) || player_->isDead()) {
                result_.why = "the hunter was killed";
                return;
            }
            if (qm_->isCompleted) {
                result_.won = true;
                endedAt = now;
                input_.releaseAll();
            } else if (now - startedAt_ > limit + 1.0) {
                result_.why = "no outcome within " + seconds(limit) + " s";
                return;
            } else if (now - lastQuarrySeen_ > kNothingToHunt && !innocentDown_) {
                result_.why = options_.shootInnocent ? "nothing left to shoot" : "no quarry in sight";
                return;
            }
        } else if (shown(qm_->SuccessPanel) || now - endedAt > kOutcomeWait) {
            return;  // paid: the success panel shows the reward
        }
        if (endedAt < 0.0) think();
        step();
        afterFrame();
    }
    result_.why = "the mission did not end";
}

// One frame of the bot's decisions, made from what the player would see before the frame.
void MissionPlay::think() {
    const double now = runtime_.time().time();
    firing_ = false;
    input_.fire(false);
    if (player_->bulletInAction || runtime_.time().timeScale() <= 0.0f) {
        input_.releaseAll();  // the bullet camera carries the shot; hands off
        return;
    }
    Weapon* weapon = player_->currentWeapon();
    Camera* camera = player_->mainCamera.get();
    Transform& eye = camera ? camera->transform() : player_->transform();
    const glm::vec3 from = eye.position();
    if (now >= nextTrace_) {
        trace_.playerPath.push_back(player_->transform().position());
        traceCreatures();
        nextTrace_ = now + kTraceInterval;
    }
    if (!quarry_ || !candidate(*quarry_)) quarry_ = chooseQuarry(from);
    if (!quarry_ || !weapon) {
        input_.move(0.0f, 0.0f);
        input_.aim(false);
        return;
    }
    lastQuarrySeen_ = now;
    const glm::vec3 to = aimPoint(*quarry_) - from;
    const float distance = glm::length(to);
    const float yawError = wrapDegrees(yawOf(to) - yawOf(player_->transform().forward()));
    const float pitchError = pitchOf(to) - pitchOf(eye.forward());
    const float reach = std::min(weapon->range * 0.8f, 150.0f);

    if (weapon->roundsLeft <= 0) {
        if (!weapon->reloading()) input_.reload();
    } else if (std::abs(yawError) < kAimCone && std::abs(pitchError) < kAimCone &&
               distance <= weapon->range) {
        Struck struck = lineOfFire(*weapon, *quarry_, landing_);
        if (struck == Struck::Quarry) {
            // The view holds still on a firing frame, so the shot goes where the ray was checked.
            input_.look(0.0f, 0.0f, player_->lookScale());
            input_.fire(true);
            firing_ = true;
            roundsBefore_ = weapon->roundsLeft;
            damageBefore_ = damageLeft();
        }
    }
    if (!firing_) {
        const float turn = kTurnRate * static_cast<float>(frame_);
        input_.look(std::clamp(yawError, -turn, turn), std::clamp(pitchError, -turn, turn),
                    player_->lookScale());
    }
    input_.aim(distance <= reach * 1.25f);

    // Closer while out of reach or while something stands in the way; a step aside when stuck.
    float ahead = 0.0f, sideways = 0.0f;
    if (!row_.inRide && !firing_ && std::abs(yawError) < 45.0f &&
        (distance > reach || (std::abs(yawError) < kAimCone && distance > 3.0f))) {
        ahead = 1.0f;
        const glm::vec3 here = player_->transform().position();
        if (now - spotAt_ >= 1.0) {
            if (glm::length(here - lastSpot_) < 0.5f && now >= sidestepUntil_) {
                sidestepUntil_ = now + 1.0;
                sidestep_ = -sidestep_;
            }
            lastSpot_ = here;
            spotAt_ = now;
        }
        if (now < sidestepUntil_) sideways = sidestep_;
    }
    input_.move(ahead, sideways);
}

void MissionPlay::afterFrame() {
    input_.afterFrame();
    Weapon* weapon = player_ ? player_->currentWeapon() : nullptr;
    if (firing_ && weapon && weapon->roundsLeft < roundsBefore_) {
        ++result_.shots;
        trace_.shots.push_back(landing_);
        if (damageLeft() < damageBefore_ || player_->bulletInAction) ++result_.hits;
    }
    firing_ = false;
    for (size_t i = 0; i < creatures_.size(); ++i)
        if (creatures_[i] && !dead_[i] && creatures_[i]->isDead()) {
            dead_[i] = true;
            trace_.kills.push_back(creatures_[i]->transform().position());
            if (options_.shootInnocent && creatures_[i]->creatureAI() &&
                creatures_[i]->creatureAI()->faction == 1)
                innocentDown_ = true;
        }
    if (options_.shootInnocent)
        for (TargetObject* t : runtime_.scene().findObjectsOfType<TargetObject>())
            if (t->isHit && t->IsHuman) innocentDown_ = true;
}

void MissionPlay::step() {
    runtime_.step(frame_);
}

// Whether the object is what the bot hunts now: the mission's quarry, or with --shoot-innocent an
// innocent or a human until one is down.
bool MissionPlay::candidate(SceneObject& o) const {
    if (!o.activeInHierarchy() || o.destroyRequested()) return false;
    const bool innocentWanted = options_.shootInnocent && !innocentDown_;
    if (options_.shootInnocent && innocentDown_) return false;  // the mission is lost; wait for it
    if (CreatureDamage* cd = o.getComponent<CreatureDamage>()) {
        CreatureAI* ai = cd->creatureAI();
        if (cd->isDead() || !ai) return false;
        if (innocentWanted) return ai->faction == 1;
        return (ai->faction == 2 || ai->faction == 3) && countsForTarget(qm_->CurrentLevel.Target, o.name());
    }
    if (TargetObject* t = o.getComponent<TargetObject>()) {
        if (t->isHit) return false;
        if (innocentWanted) return t->IsHuman;
        return !t->IsHuman && targetCounts(qm_->currentQuest, t->IsCage);
    }
    return false;
}

SceneObject* MissionPlay::chooseQuarry(const glm::vec3& from) const {
    SceneObject* best = nullptr;
    float nearest = INFINITY;
    auto consider = [&](SceneObject& o) {
        if (!candidate(o)) return;
        float d = glm::length(aimPoint(o) - from);
        if (d < nearest) nearest = d, best = &o;
    };
    for (CreatureDamage* cd : runtime_.scene().findObjectsOfType<CreatureDamage>())
        consider(cd->gameObject());
    for (TargetObject* t : runtime_.scene().findObjectsOfType<TargetObject>())
        consider(t->gameObject());
    return best;
}

Struck MissionPlay::classify(const std::optional<RaycastHit>& hit, const SceneObject& quarry) const {
    if (!hit || !hit->object) return Struck::Nothing;
    if (partOf(*hit->object, quarry))
        return options_.shootInnocent || !forbidden(quarry) ? Struck::Quarry : Struck::Forbidden;
    return forbidden(*hit->object) ? Struck::Forbidden : Struck::Other;
}

// The ray the gun would cast, and for a shotgun the edges of its spread: the shot goes only when the
// quarry is first along the aim and no pellet could stray into someone who must not be hit.
Struck MissionPlay::lineOfFire(const Weapon& weapon, const SceneObject& quarry, glm::vec3& landing) const {
    Camera* camera = player_->mainCamera.get();
    const Transform& eye = camera ? camera->transform() : player_->transform();
    const glm::vec3 origin = eye.position(), ahead = eye.forward();
    const SceneObject* shooter = &player_->gameObject();
    if (Physics* physics = physicsOf(runtime_)) physics->syncTransforms();
    std::optional<RaycastHit> hit = castShot(runtime_, origin, ahead, weapon.range, shooter);
    Struck struck = classify(hit, quarry);
    landing = hit ? hit->point : origin + ahead * weapon.range;
    if (struck != Struck::Quarry || !weapon.isShotgun || weapon.spreadAngle <= 0.0f) return struck;
    const float off = std::tan(glm::radians(weapon.spreadAngle));
    for (glm::vec3 side : {eye.right(), -eye.right(), eye.up(), -eye.up()}) {
        Struck edge = classify(
            castShot(runtime_, origin, glm::normalize(ahead + side * off), weapon.range, shooter), quarry);
        if (edge == Struck::Forbidden) return edge;
    }
    return struck;
}

// The hit points left among the creatures and standing targets: a shot that lowers it has hit.
float MissionPlay::damageLeft() const {
    float left = 0.0f;
    for (const Ref<CreatureDamage>& cd : creatures_)
        if (cd) left += std::max(cd->hitPoints, 0.0f);
    for (TargetObject* t : runtime_.scene().findObjectsOfType<TargetObject>())
        left += t->isHit ? 0.0f : std::max(t->hitPoints, 0.0f);
    return left;
}

// An innocent, a vehicle or a human in the mission's level, or anywhere in sight.
bool MissionPlay::hasInnocent() const {
    const SceneObject* level = qm_->CurrentLevel.Level.get();
    auto inMission = [level](const SceneObject& o) {
        return o.activeInHierarchy() || (level && partOf(o, *level));
    };
    for (CreatureDamage* cd : runtime_.scene().findObjectsOfType<CreatureDamage>(true))
        if (CreatureAI* ai = cd->creatureAI();
            ai && ai->faction == 1 && !cd->isDead() && inMission(cd->gameObject()))
            return true;
    for (TargetObject* t : runtime_.scene().findObjectsOfType<TargetObject>(true))
        if (t->IsHuman && !t->isHit && inMission(t->gameObject())) return true;
    return false;
}

// The creatures in play, with those a spawner has brought in since the last look.
void MissionPlay::meetCreatures() {
    for (CreatureDamage* cd : runtime_.scene().findObjectsOfType<CreatureDamage>()) {
        auto known = std::find_if(creatures_.begin(), creatures_.end(),
                                  [cd](const Ref<CreatureDamage>& c) { return c.get() == cd; });
        if (known != creatures_.end()) continue;
        creatures_.push_back(cd);
        dead_.push_back(cd->isDead());
    }
    trace_.creaturePaths.resize(creatures_.size());
}

void MissionPlay::traceCreatures() {
    meetCreatures();
    for (size_t i = 0; i < creatures_.size(); ++i)
        if (creatures_[i] && !dead_[i] && creatures_[i]->gameObject().activeInHierarchy())
            trace_.creaturePaths[i].push_back(creatures_[i]->transform().position());
}

// FILE.png for one mission; FILE-Jungle-3.png for each of several.
std::filesystem::path mapFile(const std::filesystem::path& file, const MissionRow& row, bool several) {
    if (!several) return file;
    std::filesystem::path named = file;
    named.replace_filename(file.stem().string() + "-" + levelTypeName(row.mode) + "-" +
                           std::to_string(row.index + 1) + file.extension().string());
    return named;
}

}  // namespace

int playtest(Runtime& runtime, const PlaytestOptions& options, std::ostream& out) {
    runtime.setWaitForBackgroundLoads(true);
    std::vector<MissionRow> rows;
    for (const MissionRow& row : readMissions(runtime))
        if ((!options.mode || row.mode == *options.mode) && (options.level < 0 || row.index == options.level))
            rows.push_back(row);
    if (rows.empty()) {
        std::string which = options.mode ? std::string(levelTypeName(*options.mode)) : "any mode";
        if (options.level >= 0) which += " level " + std::to_string(options.level + 1);
        out << "playtest: no mission of " << which << " in the content's mission tables" << std::endl;
        return 2;
    }
    int failed = 0;
    bool mapsWritten = true;
    for (const MissionRow& row : rows) {
        MissionPlay mission(runtime, row, options);
        Result r = mission.play();
        if (r.noInnocent) {
            out << levelTypeName(row.mode) << " " << row.index + 1
                << " has no innocent, human or vehicle to shoot" << std::endl;
            continue;
        }
        const std::string limit = row.timeLimit > 0.0f ? seconds(row.timeLimit) + " s" : "no limit";
        out << levelTypeName(row.mode) << " " << row.index + 1 << " " << (r.won ? "won" : "lost") << " in "
            << seconds(r.used) << " s of " << limit << ", " << r.shots << " shots, " << r.hits << " hits, "
            << r.coins << " coins";
        if (!r.won && !r.why.empty()) out << " (" << r.why << ")";
        out << std::endl;
        if (options.shootInnocent ? r.won : !r.won) ++failed;
        if (!options.map.empty()) {
            std::filesystem::path file = mapFile(options.map, row, rows.size() > 1);
            if (!writePlaytestMap(file, runtime.scene(), mission.trace())) {
                out << "playtest: the map " << file.string() << " could not be written" << std::endl;
                mapsWritten = false;
            }
        }
    }
    if (!mapsWritten) return 2;
    return failed > 0 ? 1 : 0;
}

}  // namespace ws
