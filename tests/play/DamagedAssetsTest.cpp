// Every kind of file the game reads, damaged in every way a disk, a download or a careless edit
// can damage it: the game reports the file and plays on.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "backend/sdl/OffscreenScreenshots.h"
#include "engine/core/Log.h"
#include "engine/reflection/ComponentRegistry.h"
#include "engine/reflection/EngineComponents.h"
#include "engine/session/Engine.h"
#include "engine/startup/CommandLine.h"
#include "engine/startup/GameStart.h"
#include "game/GameComponents.h"
#include "game/app/ReleaseConfig.h"
#include "game/services/AudioService.h"
#include "platform/gameservice/LocalGameService.h"
#include "support/LoggedLines.h"
#include "support/NoReadPermission.h"
#include "support/TempFolder.h"

namespace tam {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// What the game does with the file once it has started.
enum class Use {
    Start,       // read while starting a level, or when it is first drawn
    LoadScene1,  // read when the main menu loads level 1
    PlayBuzzer,  // read when the buzzer sounds
    ReportStar,  // read and written when a star is earned
};

struct AssetKind {
    const char* name;
    const char* file;  // below the game's folder (assets/.., config/.., data/..)
    Use use;
    std::string scene;       // where the game starts
    const char* errorNames;  // what an error line about the file contains
    // Which damages apply: "bytes" (its contents matter), "json", "numbers", "objects";
    // "written": the game writes it, so that a start without it is a first start; "foreign":
    // a file of the player's in the picture cache, which the game never names nor touches.
    const char* traits;
    const char* objectsKey;  // where its objects are, for fan-out
};

const std::vector<AssetKind>& assetKinds() {
    static const std::vector<AssetKind> kinds = {
        {"Scene", "assets/scenes/Scene1.json", Use::LoadScene1, "MainMenu", "Scene1",
         "bytes json numbers objects", "objects"},
        {"Prefab", "assets/prefabs/bulb.json", Use::Start, "1", "bulb",
         "bytes json numbers objects", "children"},
        {"BuildList", "assets/scenes/build.json", Use::Start, "1", "build", "bytes json", ""},
        {"Image", "assets/images/bulb.svg", Use::Start, "1", "bulb", "bytes", ""},
        {"Sound", "assets/sounds/Buzzer.wav", Use::PlayBuzzer, "6", "Buzzer", "bytes", ""},
        {"Font", "assets/fonts/a.ttf", Use::Start, "1", "a.ttf", "bytes", ""},
        {"Settings", "data/settings.json", Use::Start, "1", "settings.json",
         "bytes json numbers written", ""},
        {"Achievements", "data/achievements.json", Use::ReportStar, "1", "achievements.json",
         "bytes json numbers written", ""},
        {"Log", "data/tamborel.log", Use::Start, "1", "tamborel.log", "written", ""},
        {"ReleaseConfig", "config/release.json", Use::Start, "1", "release.json", "bytes json", ""},
        {"PlayersFileInTheCache", "cache/notes.raster", Use::Start, "1", "notes.raster", "foreign",
         ""},
    };
    return kinds;
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Every value that is not a list or an object, wrapped in a list: right shape, wrong types.
void wrapLeaves(Json& value) {
    if (value.is_structured()) {
        for (Json& inner : value) {
            wrapLeaves(inner);
        }
    } else {
        value = Json::array({value});
    }
}

// Every number replaced by `number` (written as text, so it may be beyond a double).
std::string replaceNumbers(const std::string& bytes, const std::string& number) {
    const Json document = Json::parse(bytes);
    Json marked = document;
    std::vector<Json*> stack{&marked};
    while (!stack.empty()) {
        Json& node = *stack.back();
        stack.pop_back();
        if (node.is_number()) {
            node = "\x01";
        } else if (node.is_structured()) {
            for (Json& inner : node) {
                stack.push_back(&inner);
            }
        }
    }
    std::string text = marked.dump();
    const std::string mark = "\"\\u0001\"";
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
        text.replace(at, mark.size(), number);
    }
    return text;
}

// A file of the player's beside the game's folder, which nothing the game does may touch.
fs::path playersFile(const fs::path& gameFile, const AssetKind& kind) {
    const std::string below = gameFile.string();
    return fs::path(below.substr(0, below.size() - std::strlen(kind.file))) / "notes.txt";
}

// A damage turns the file's bytes into other bytes, or acts on the file itself. It applies to
// the kinds of file whose traits hold what it needs.
struct Damage {
    const char* name;
    const char* needs;
    std::function<void(const fs::path& file, const AssetKind& kind)> apply;
};

void rewrite(const fs::path& file, const std::function<std::string(std::string)>& change) {
    writeAll(file, change(readAll(file)));
}

const std::vector<Damage>& damages() {
    static const std::vector<Damage> list = {
        {"Truncated", "bytes",
         [](const fs::path& file, const AssetKind&) {
             rewrite(file, [](std::string bytes) { return bytes.substr(0, 10); });
         }},
        {"BytesFlipped", "bytes",
         [](const fs::path& file, const AssetKind&) {
             rewrite(file, [](std::string bytes) {
                 for (std::size_t i = 0; i < bytes.size(); ++i) {
                     if (i < 16 || i % 7 == 0) {
                         bytes[i] = static_cast<char>(bytes[i] ^ 0xA5);
                     }
                 }
                 return bytes;
             });
         }},
        {"WrongTypes", "bytes",
         [](const fs::path& file, const AssetKind& kind) {
             // Another kind of file under this name: a picture for a sound or a font, a sound
             // for a picture; a JSON file of the right shape with wrong types.
             static const std::string kSound("RIFF\x24\0\0\0WAVEfmt ", 16);
             static const std::string kPicture = "<svg width='4'></svg>";
             rewrite(file, [&kind, &file](std::string bytes) {
                 if (std::string_view(kind.traits).find("json") != std::string_view::npos) {
                     Json document = Json::parse(bytes);
                     wrapLeaves(document);
                     return document.dump();
                 }
                 return file.extension() == ".svg" ? kSound : kPicture;
             });
         }},
        {"NumberBeyondADouble", "numbers",
         [](const fs::path& file, const AssetKind&) {
             rewrite(file, [](std::string bytes) { return replaceNumbers(bytes, "1e400"); });
         }},
        {"HugeNumbers", "numbers",
         [](const fs::path& file, const AssetKind&) {
             rewrite(file, [](std::string bytes) { return replaceNumbers(bytes, "3e38"); });
         }},
        {"NumberBeyondADoubleAdded", "json",
         [](const fs::path& file, const AssetKind&) {
             // The files without numbers get one, first in their top object.
             rewrite(file, [](std::string bytes) {
                 bytes.insert(bytes.find_first_of("{") + 1, R"("x": 1e400, )");
                 return bytes;
             });
         }},
        {"DeepNesting", "json",
         [](const fs::path& file, const AssetKind&) {
             rewrite(file, [](std::string bytes) {
                 return std::string(100'000, '[') + bytes + std::string(100'000, ']');
             });
         }},
        {"FanOut", "objects",
         [](const fs::path& file, const AssetKind& kind) {
             rewrite(file, [&kind](std::string bytes) {
                 Json document = Json::parse(bytes);
                 Json& objects = document[kind.objectsKey];
                 for (int i = 0; i < 250'000; ++i) {
                     objects.push_back(Json::object());
                 }
                 return document.dump();
             });
         }},
        {"Missing", "",
         [](const fs::path& file, const AssetKind& kind) {
             // The font folder is optional: a font that is listed there and gone is a link to
             // nothing.
             fs::remove(file);
             if (std::string(kind.name) == "Font") {
                 fs::create_symlink("gone.ttf", file);
             }
         }},
        {"FolderInstead", "",
         [](const fs::path& file, const AssetKind&) {
             fs::remove(file);
             fs::create_directory(file);
         }},
        {"FifoInstead", "",
         [](const fs::path& file, const AssetKind&) {
             fs::remove(file);
             ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
         }},
        {"SymlinkLoop", "",
         [](const fs::path& file, const AssetKind&) {
             fs::remove(file);
             fs::create_symlink(file.filename(), file);
         }},
        {"LinkToThePlayersFile", "",
         [](const fs::path& file, const AssetKind& kind) {
             fs::remove(file);
             fs::create_symlink(playersFile(file, kind), file);
         }},
        {"Unreadable", "",
         [](const fs::path&, const AssetKind&) {
             // Made so for the run of the game: see `NoReadPermission` in the test.
         }},
    };
    return list;
}

struct Case {
    const AssetKind* kind;
    const Damage* damage;
};

std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (const AssetKind& kind : assetKinds()) {
        for (const Damage& damage : damages()) {
            if (std::string_view(kind.traits).find(damage.needs) != std::string_view::npos) {
                cases.push_back({&kind, &damage});
            }
        }
    }
    return cases;
}

class DamagedAssetTest : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        ComponentRegistry::instance().registerOnce(&EngineComponents::registerAll);
        ComponentRegistry::instance().registerOnce(&GameComponents::registerAll);
        Log::setStderr(false);
        const fs::path source = fs::path(TAMBOREL_ASSETS_DIR).parent_path();
        fs::copy(source / "assets", game_.path() / "assets", fs::copy_options::recursive);
        fs::copy(source / "config", game_.path() / "config", fs::copy_options::recursive);
        game_.write("data/settings.json", R"({"LastLevel": 3, "Language": "en"})");
        game_.write("data/achievements.json", R"({"star": 1})");
        game_.write("data/tamborel.log", "an earlier run\n");
        game_.write("notes.txt", "the player's notes");
        if (usesTheCache()) {
            // A look-alike of the game's pictures, and a big file that makes the game trim.
            game_.write("cache/notes.raster", "more notes");
            fs::resize_file(game_.write("cache/holiday.raster.mp4", "a video"), kVideoBytes);
        }
        fs::create_directories(game_.path() / "assets" / "fonts");
        fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                      game_.path() / "assets" / "fonts" / "a.ttf");
    }
    void TearDown() override {
        Log::setFile("");
        Log::setStderr(true);
    }

    // Rasterising and keeping every picture costs a second or more a run: only the rows of
    // the cache folder keep them.
    static bool usesTheCache() {
        return std::string_view(GetParam().kind->traits).find("foreign") != std::string::npos;
    }

    void expectThePlayersFilesUntouched() const {
        EXPECT_EQ(game_.read("notes.txt"), "the player's notes");
        if (usesTheCache()) {
            // Only its first bytes: reading the whole video would cost more than the game.
            std::string start(7, '\0');
            std::ifstream(game_.path() / "cache" / "holiday.raster.mp4", std::ios::binary)
                .read(start.data(), 7);
            EXPECT_EQ(start, "a video");
            EXPECT_EQ(fs::file_size(game_.path() / "cache" / "holiday.raster.mp4"), kVideoBytes);
        }
    }

    static constexpr std::uintmax_t kVideoBytes = std::uintmax_t{300} << 20;

    testing::TempFolder game_{"tamborel-damaged"};
};

TEST_P(DamagedAssetTest, IsReportedAndTheGamePlaysOn) {
    const AssetKind& kind = *GetParam().kind;
    const fs::path file = game_.path() / kind.file;
    GetParam().damage->apply(file, kind);
    const fs::file_type damaged = fs::symlink_status(file).type();
    const std::string damagedBytes = damaged == fs::file_type::regular ? readAll(file) : "";
    std::optional<testing::NoReadPermission> unreadable;
    if (std::string(GetParam().damage->name) == "Unreadable") {
        unreadable.emplace(file);
    }
    Log::clearRecent();

    // As the program starts: the release configuration, then the game in its data folder.
    ReleaseConfig::load(ReleaseConfig::fileFor(game_.file("assets")));
    Options options;
    options.headless = true;
    options.assetsDir = game_.file("assets");
    options.dataDir = game_.file("data");
    if (usesTheCache()) {
        options.cacheDir = game_.file("cache");
    }
    options.scene = kind.scene;
    options.size = {320, 240};
    Engine engine;
    HeadlessBackend backend(engine);
    OffscreenScreenshots pictures;
    backend.setPictures(&pictures);
    const ExitStatus started = GameStart::prepare(engine, options);
    if (std::string(kind.name) == "BuildList" &&
        std::string(GetParam().damage->name) == "Missing") {
        // The build list is what marks the game's folder: without it the game cannot start.
        EXPECT_EQ(started, ExitStatus::BadRequest);
        EXPECT_EQ(testing::loggedLines().size(), 1u);
        return;
    }
    ASSERT_EQ(started, ExitStatus::Ok) << ::testing::PrintToString(testing::loggedLines());

    const auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            if (kind.use == Use::PlayBuzzer && AudioService::Instance) {
                AudioService::Instance->PlaySound("Buzzer");
            }
            if (kind.use == Use::ReportStar && i == 0) {
                LocalGameService::instance().setAchievements({{"star", "Star", "bulb_on"}});
                LocalGameService::instance().reportProgress("star", 100, [](bool) {});
            }
            backend.step();
        }
        // Drawn, as the window draws every frame.
        EXPECT_TRUE(backend.screenshot(game_.file("shot.png")));
    };
    if (kind.use == Use::LoadScene1) {
        engine.scenes().LoadScene("Scene1");
    }
    play(5);
    const std::vector<std::string> errors = testing::loggedLines();
    bool named = false;
    for (const std::string& line : errors) {
        named = named || line.find(kind.errorNames) != std::string::npos;
    }
    // No file of the game's own yet is how every first start begins.
    const bool firstStart = std::string_view(kind.traits).find("written") != std::string::npos &&
                            std::string(GetParam().damage->name) == "Missing";
    EXPECT_EQ(named, !firstStart && !usesTheCache()) << ::testing::PrintToString(errors);
    EXPECT_LE(errors.size(), 100u) << "one line for each fault, not for each object";

    // Still playing, and the fault is not met again every frame.
    play(30);
    ASSERT_NE(engine.scene(), nullptr);
    EXPECT_FALSE(engine.quitRequested());
    EXPECT_EQ(testing::loggedLines().size(), errors.size())
        << ::testing::PrintToString(testing::loggedLines());
    unreadable.reset();
    expectThePlayersFilesUntouched();
    if (usesTheCache()) {
        EXPECT_EQ(fs::symlink_status(file).type(), damaged) << "left as it was";
        EXPECT_EQ(damaged == fs::file_type::regular ? readAll(file) : "", damagedBytes);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFileEveryDamage, DamagedAssetTest, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.kind->name) + "_" +
                                    param.param.damage->name;
                         });

}  // namespace
}  // namespace tam
