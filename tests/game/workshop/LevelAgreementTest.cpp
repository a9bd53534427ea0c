// One rule, two judges. Every level decides its loops by tables of names; the workshop decides
// a board by the circuit itself. This test places each level's own pieces into its slots at
// random, lets the level's controller judge the placement in a real frame, builds the same
// placement as a circuit from the level's printed wiring (assets/scenes/wiring.json) and judges
// it the workshop's way, and finds the two in agreement: on every loop the level names (closed
// or open), on every lamp, buzzer and LED (lit or dark, an LED stopping a turned battery), and
// on the short circuit.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/reflection/ComponentRegistry.h"
#include "engine/session/Engine.h"
#include "engine/startup/CommandLine.h"
#include "engine/startup/GameStart.h"
#include "game/GameComponents.h"
#include "game/circuit/GameManager.h"
#include "game/circuit/LevelRules.h"
#include "game/components/Battery.h"
#include "game/components/Bulb.h"
#include "game/components/Buzzer.h"
#include "game/components/ElectronicPuzzle.h"
#include "game/components/LED.h"
#include "game/components/Switch.h"
#include "game/dragsnap/Highlight.h"
#include "game/workshop/CircuitJudge.h"

namespace tam {
namespace {

using Json = nlohmann::json;

// A level's slots as points of a circuit: the points each slot's ends touch.
struct LevelWiring {
    std::map<std::string, std::vector<std::string>> slotPoints;
    std::set<std::string> loadNames;
};

LevelWiring WiringOf(const std::string& scene) {
    std::ifstream file(std::string(TAMBOREL_ASSETS_DIR) + "/scenes/wiring.json");
    const Json all = Json::parse(file);
    const Json& level = all.at("levels").at(scene);
    LevelWiring wiring;
    for (const Json& name : all.at("loads")) {
        wiring.loadNames.insert(name.get<std::string>());
    }
    if (level.contains("slots")) {
        for (const auto& [slot, points] : level.at("slots").items()) {
            wiring.slotPoints[slot] = points.get<std::vector<std::string>>();
        }
        return wiring;
    }
    // A ring: place i runs from point i to point i + 1, the last back to point 0, and the
    // battery in place 0 drives its + into place 1.
    const Json& ring = level.at("ring");
    const std::size_t places = ring.size();
    for (std::size_t i = 0; i < places; ++i) {
        const std::string in = std::to_string(i);
        const std::string out = std::to_string((i + 1) % places);
        for (const Json& slot : ring[i].is_array() ? ring[i] : Json::array({ring[i]})) {
            wiring.slotPoints[slot.get<std::string>()] =
                i == 0 ? std::vector{out, in} : std::vector{in, out};
        }
    }
    return wiring;
}

PartRole RoleOf(const ElectronicPuzzle& piece, const LevelWiring& wiring) {
    if (dynamic_cast<const Battery*>(&piece)) {
        return PartRole::Source;
    }
    if (dynamic_cast<const LED*>(&piece)) {
        return PartRole::Diode;
    }
    if (dynamic_cast<const Switch*>(&piece)) {
        return PartRole::Switch;
    }
    if (dynamic_cast<const Bulb*>(&piece) || dynamic_cast<const Buzzer*>(&piece) ||
        wiring.loadNames.contains(piece.object().name())) {
        return PartRole::Load;
    }
    return PartRole::Conductor;
}

class LevelAgreement : public testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        Log::setStderr(false);
        ComponentRegistry::instance().registerOnce(&GameComponents::registerAll);
        backend_.emplace(engine_);
        Options options;
        options.headless = true;
        options.assetsDir = TAMBOREL_ASSETS_DIR;
        options.level = GetParam();
        ASSERT_EQ(GameStart::prepare(engine_, options), ExitStatus::Ok);
        backend_->step();
        wiring_ = WiringOf(engine_.scene()->name());
        pieces_ = engine_.scene()->findObjectsOfType<ElectronicPuzzle>();
        slots_ = engine_.scene()->findObjectsOfType<Highlight>();
        for (const Highlight* slot : slots_) {
            ASSERT_TRUE(wiring_.slotPoints.contains(slot->object().name()))
                << engine_.scene()->name() << ": the wiring does not say where the slot \""
                << slot->object().name() << "\" lies";
        }
    }
    void TearDown() override {
        backend_.reset();
        Log::setStderr(true);
    }

    const LevelRules& rules() const { return LevelRules::For(GetParam()); }
    GameManager& controller() const { return *GameManager::Instance.get(); }

    bool Pairs(const ElectronicPuzzle& piece, const Highlight& slot) const {
        std::string prefix = piece.object().name() + "_c";
        if (prefix == rules().slotAliasFrom) {
            prefix = rules().slotAliasTo;
        }
        return slot.object().name().starts_with(prefix);
    }
    // Two slots in one place take the level's two alternatives; only one may be filled.
    bool PlaceTaken(const Highlight& slot) const {
        for (const Highlight* other : slots_) {
            if (other != &slot && other->SnappedPuzzle &&
                wiring_.slotPoints.at(other->object().name()) ==
                    wiring_.slotPoints.at(slot.object().name())) {
                return true;
            }
        }
        return false;
    }

    // Takes every piece off the board, then fills each slot with a free piece of its own (or
    // leaves it empty, one time in five), throws every lever and maybe turns the battery round.
    void PlaceAtRandom(std::mt19937& random) {
        for (ElectronicPuzzle* piece : pieces_) {
            if (Highlight* slot = piece->SnappedTo.get()) {
                slot->SnappedPuzzle = nullptr;
            }
            piece->SnappedTo = nullptr;
        }
        std::vector<Highlight*> order = slots_;
        std::shuffle(order.begin(), order.end(), random);
        for (Highlight* slot : order) {
            if (random() % 5 == 0 || PlaceTaken(*slot)) {
                continue;
            }
            std::vector<ElectronicPuzzle*> free;
            for (ElectronicPuzzle* piece : pieces_) {
                if (!piece->SnappedTo && Pairs(*piece, *slot)) {
                    free.push_back(piece);
                }
            }
            if (!free.empty()) {
                ElectronicPuzzle* piece = free[random() % free.size()];
                piece->SnappedTo = slot;
                slot->SnappedPuzzle = piece;
            }
        }
        for (ElectronicPuzzle* piece : pieces_) {
            if (auto* lever = dynamic_cast<Switch*>(piece)) {
                lever->On = random() % 2 == 0;
            }
        }
        if (random() % 2 == 0) {
            controller().OnBatteryRotated();
        }
    }

    // The placement on the board as a circuit, one part per placed piece, in `pieces_` order.
    CircuitGraph Circuit(std::vector<const ElectronicPuzzle*>& placed) const {
        std::map<std::string, int> points;
        CircuitGraph graph;
        placed.clear();
        for (const ElectronicPuzzle* piece : pieces_) {
            const Highlight* slot = piece->SnappedTo.get();
            if (!slot) {
                continue;
            }
            CircuitPart part{.role = RoleOf(*piece, wiring_)};
            const auto& ends = wiring_.slotPoints.at(slot->object().name());
            for (std::size_t i = 0; i < ends.size(); ++i) {
                auto [at, added] = points.try_emplace(ends[i], static_cast<int>(points.size()));
                part.terminals[i] = at->second;
            }
            if (part.role == PartRole::Source && controller().batteryRotated) {
                std::swap(part.terminals[0], part.terminals[1]);
            }
            if (const auto* lever = dynamic_cast<const Switch*>(piece)) {
                part.on = lever->On;
            }
            graph.parts.push_back(part);
            placed.push_back(piece);
        }
        graph.pointCount = static_cast<int>(points.size());
        return graph;
    }

    // Whether the circuit closes loop `index` as the level names it: every member carries
    // current, a member being each piece in the loop's slots, each piece of the loop's names,
    // or (a loop of every component) each piece of the level but an alternative left out.
    bool ClosedByCircuit(int index, const std::vector<const ElectronicPuzzle*>& placed,
                         const CircuitVerdict& verdict) const {
        auto flows = [&](const ElectronicPuzzle* piece) {
            for (std::size_t i = 0; i < placed.size(); ++i) {
                if (placed[i] == piece) {
                    return verdict.Flows(i);
                }
            }
            return false;
        };
        const auto named = [](const ElectronicPuzzle* piece, LoopNames names) {
            return std::find(names.begin(), names.end(), piece->object().name()) != names.end();
        };
        if (!rules().slotLoops.empty()) {
            const LoopNames names = rules().slotLoops[static_cast<std::size_t>(index)];
            for (const Highlight* slot : slots_) {
                const bool inLoop =
                    std::find(names.begin(), names.end(), slot->object().name()) != names.end();
                if (inLoop &&
                    !flows(dynamic_cast<const ElectronicPuzzle*>(slot->SnappedPuzzle.get()))) {
                    return false;
                }
            }
            return true;
        }
        for (const ElectronicPuzzle* piece : pieces_) {
            const bool member =
                rules().componentLoops.empty()
                    ? !LeftOutAlternative(*piece)
                    : named(piece, rules().componentLoops[static_cast<std::size_t>(index)]);
            if (member && !flows(piece)) {
                return false;
            }
        }
        return true;
    }
    bool LeftOutAlternative(const ElectronicPuzzle& piece) const {
        const Alternatives& pair = rules().alternatives;
        if (!pair.any() || piece.SnappedTo) {
            return false;
        }
        const std::string_view name = piece.object().name();
        const std::string_view partner = name == pair.first    ? pair.second
                                         : name == pair.second ? pair.first
                                                               : std::string_view{};
        for (const ElectronicPuzzle* other : pieces_) {
            if (!partner.empty() && other->object().name() == partner && other->SnappedTo) {
                return true;
            }
        }
        return false;
    }

    std::string Placement() const {
        std::ostringstream text;
        for (const ElectronicPuzzle* piece : pieces_) {
            if (const Highlight* slot = piece->SnappedTo.get()) {
                text << " " << piece->object().name() << "@" << slot->object().name();
                if (const auto* lever = dynamic_cast<const Switch*>(piece)) {
                    text << (lever->On ? "(on)" : "(off)");
                }
            }
        }
        text << (controller().batteryRotated ? " battery turned" : "");
        return text.str();
    }

    Engine engine_;
    std::optional<HeadlessBackend> backend_;
    LevelWiring wiring_;
    std::vector<ElectronicPuzzle*> pieces_;
    std::vector<Highlight*> slots_;
};

TEST_P(LevelAgreement, TheLevelsTablesAndTheCircuitJudgeAlike) {
    std::mt19937 random(static_cast<std::mt19937::result_type>(GetParam()));
    CircuitJudge judge;
    std::vector<const ElectronicPuzzle*> placed;
    int closedSeen = 0;
    for (int trial = 0; trial < 300; ++trial) {
        PlaceAtRandom(random);
        backend_->step();
        const CircuitVerdict verdict = judge.Judge(Circuit(placed));
        SCOPED_TRACE(engine_.scene()->name() + ":" + Placement());

        for (int loop = 0; loop < rules().LoopCount(); ++loop) {
            const bool closed = controller().IsLoopClosed(loop);
            closedSeen += closed ? 1 : 0;
            EXPECT_EQ(ClosedByCircuit(loop, placed, verdict), closed) << "loop " << loop;
        }
        for (std::size_t i = 0; i < placed.size(); ++i) {
            if (RoleOf(*placed[i], wiring_) == PartRole::Load ||
                RoleOf(*placed[i], wiring_) == PartRole::Diode) {
                EXPECT_EQ(verdict.Lit(i), placed[i]->CarriesCurrent())
                    << placed[i]->object().path();
            }
        }
        if (rules().shortCircuit.any()) {
            EXPECT_EQ(verdict.shortCircuit, controller().heartbeat->activeSelf());
        } else {
            EXPECT_FALSE(verdict.shortCircuit);
        }
        if (HasFailure()) {
            return;
        }
    }
    // The placements reached closed loops too, not only open ones.
    EXPECT_GT(closedSeen, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelAgreement, testing::Range(1, 10),
                         [](const testing::TestParamInfo<int>& level) {
                             return "Scene" + std::to_string(level.param);
                         });

}  // namespace
}  // namespace tam
