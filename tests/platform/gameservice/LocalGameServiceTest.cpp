/*
 * Checks the local achievements service: its answers come with a later frame, reached achievements
 * survive a restart, and a broken file does not stop it. The fixture points the engine's prefs at
 * a temporary folder and registers two achievements. A restart is played by ending the engine's
 * services and asking the service again, which leaves the file as the place the answer can come
 * from.
 */
#include "platform/gameservice/LocalGameService.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/files/Prefs.h"
#include "engine/session/Engine.h"
#include "support/TempFolder.h"

namespace tam {
namespace {

// A running scene whose stored settings live in a folder of their own, so that the
// achievements file lands beside them.
class LocalGameServiceTest : public ::testing::Test {
  protected:
    // The prefs are replaced before the service is first touched, so that its file goes to the
    // temporary folder.
    LocalGameServiceTest() {
        Log::setStderr(false);
        engine.setPrefs(std::make_unique<Prefs>(folder.file("settings.json")));
        service().setAchievements({{"first", "First light", "bulb_on"}, {"second", "Two", "bulb"}});
        engine.setScene(std::make_unique<Scene>("Scene1", 1));
    }
    ~LocalGameServiceTest() override { Log::setStderr(true); }
    static LocalGameService& service() { return LocalGameService::instance(); }
    void frames() { engine.frame(1.0f / 60); }

    // Declared before the engine, so it is destroyed after it and the folder outlasts whatever the
    // engine does while closing.
    tam::testing::TempFolder folder{"tamborel-games"};
    Engine engine;
};

TEST_F(LocalGameServiceTest, AnswersArriveOnALaterFrame) {
    std::vector<bool> answers;
    service().authenticate([&](bool ok) { answers.push_back(ok); });
    service().reportProgress("first", 100, [&](bool ok) { answers.push_back(ok); });
    // An id that was not registered is still answered, with false, and in its turn after the other
    // two.
    service().reportProgress("unknown", 100, [&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(answers.empty());
    frames();
    EXPECT_EQ(answers, (std::vector<bool>{true, true, false}));
}

TEST_F(LocalGameServiceTest, AReachedAchievementIsKeptInTheDataFolder) {
    service().reportProgress("first", 100, [](bool) {});
    service().reportProgress("second", 50, [](bool) {});
    // service() fetches the instance anew on each call, so no reference is held across this point.
    engine.endServices();  // the game started again
    EXPECT_TRUE(service().reached("first"));
    EXPECT_FALSE(service().reached("second")) << "half way is not reached";
    std::ifstream file(folder.file("achievements.json"));
    EXPECT_TRUE(file.good());
}

TEST_F(LocalGameServiceTest, ADamagedFileIsReportedAndStartsEmpty) {
    // JSON cut off in the middle. It is written after the constructor's setAchievements, so the
    // test relies on the file being read no earlier than the question below.
    folder.write("achievements.json", "{\"first\": 1, ");
    Log::clearRecent();
    EXPECT_FALSE(service().reached("first"));
    bool reported = false;
    for (const LogLine& line : Log::recent()) {
        reported |= line.level == LogLevel::Error &&
                    line.text.find("achievements.json") != std::string::npos;
    }
    EXPECT_TRUE(reported);
    // The failed read must not leave the service unable to record new progress.
    service().reportProgress("first", 100, [](bool) {});
    EXPECT_TRUE(service().reached("first"));
}

}  // namespace
}  // namespace tam
