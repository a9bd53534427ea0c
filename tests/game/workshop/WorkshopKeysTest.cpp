#include "game/workshop/WorkshopKeys.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/files/SceneLoader.h"
#include "game/gui/FlowScene.h"
#include "game/workshop/WorkshopController.h"

namespace tam {
namespace {

using testing::FlowScene;

// The workshop of the assets played with the keys: a wire from the tray's first stack carried
// two cells left of where the keys meet the board, turned with Space, taken again and put back
// with Escape.
TEST(WorkshopKeysTest, TheKeysTakeCarryDropTurnAndPutBackAPiece) {
    Log::setStderr(false);
    FlowScene game{0};
    game.engine.resources().setAssetsDir(TAMBOREL_ASSETS_DIR);
    SceneLoader::registerBuildList(game.engine);
    game.engine.setScene(game.engine.scenes().build("Workshop"));
    game.frame(2);
    const auto* workshop = game.engine.scene()->findObjectOfType<WorkshopController>();
    const auto* keys = game.engine.scene()->findObjectOfType<WorkshopKeys>();
    ASSERT_TRUE(workshop && keys);
    const auto cellOfTheWire = [&]() -> std::optional<WorkshopCell> {
        for (int row = 0; row < WorkshopBoard::kRows; ++row) {
            for (int column = 0; column < WorkshopBoard::kColumns; ++column) {
                if (workshop->Board().At(column, row).piece) {
                    return workshop->Board().At(column, row);
                }
            }
        }
        return std::nullopt;
    };
    for (const Key key : {Key::Tab, Key::Enter, Key::Left, Key::Left}) {
        game.key(key);
    }
    EXPECT_TRUE(keys->Carrying());
    game.key(Key::Enter);
    ASSERT_TRUE(cellOfTheWire());
    EXPECT_EQ(cellOfTheWire()->piece, PieceKind::Wire);
    EXPECT_EQ(cellOfTheWire()->quarterTurns, 0);
    game.key(Key::Space);
    EXPECT_EQ(cellOfTheWire()->quarterTurns, 1) << "Space on a placed piece turns it";
    for (const Key key : {Key::Enter, Key::Down, Key::Back}) {
        game.key(key);
    }
    EXPECT_FALSE(keys->Carrying());
    ASSERT_TRUE(cellOfTheWire()) << "put back into its cell";
    EXPECT_EQ(cellOfTheWire()->quarterTurns, 1);
    EXPECT_FALSE(game.engine.touch().anyFingerDown());
    Log::setStderr(true);
}

}  // namespace
}  // namespace tam
