#include "backend/sdl/SceneRenderer.h"

#include <SDL_image.h>

#include "backend/sdl/OffscreenScreenshots.h"
#include "backend/sdl/RenderFixture.h"
#include "backend/sdl/SdlAllocations.h"
#include "engine/media/DrawOrder.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/media/Text3D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "support/CaseName.h"

namespace tam {
namespace {

constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};
// The colour expected wherever a picture cannot be loaded.
constexpr Color kMagenta{1, 0, 1, 1};

using SceneRendererTest = RenderFixture;

TEST_F(SceneRendererTest, SpriteShowsItsColourAtItsCentreAndNothingBeyond) {
    writeSvg("red", "#ff0000");
    addSprite("piece", "red", {1, 1, 0});
    render();
    expectColor(worldPixel({1, 1}), kRed);
    expectColor(worldPixel({1.8f, 1.8f}), kRed);
    expectColor(worldPixel({2.3f, 1}), kBlack);
    expectColor(worldPixel({-1, -1}), kBlack);
}

TEST_F(SceneRendererTest, TintMultipliesThePicture) {
    writeSvg("white", "#ffffff");
    addSprite("piece", "white", {0, 0, 0}).color = {0, 1, 0, 1};
    render();
    expectColor(worldPixel({0, 0}), kGreen);
}

// Blue is added first, so scene order alone would put red on top. The sprites overlap from -0.5 to
// 1, where 0.2 must be blue; at 1.3 only the red one is left.
TEST_F(SceneRendererTest, LowerDepthIsDrawnOverHigherDepthWhateverTheSceneOrder) {
    writeSvg("red", "#ff0000");
    writeSvg("blue", "#0000ff");
    addSprite("near", "blue", {0, 0, -1});
    addSprite("far", "red", {0.5f, 0, 2});
    render();
    expectColor(worldPixel({0.2f, 0}), kBlue);
    expectColor(worldPixel({1.3f, 0}), kRed);
}

// Blue and red overlap at 0.2, where order 5 wins although blue was added first. Red and green
// overlap at 1.2 with the same order, so the later one wins.
TEST_F(SceneRendererTest, EqualDepthIsOrderedBySortingOrderThenSceneOrder) {
    writeSvg("red", "#ff0000");
    writeSvg("blue", "#0000ff");
    writeSvg("green", "#00ff00");
    addSprite("top", "blue", {0, 0, 0}).sortingOrder = 5;
    addSprite("under", "red", {0.5f, 0, 0});
    addSprite("later", "green", {1.5f, 0, 0});
    render();
    expectColor(worldPixel({0.2f, 0}), kBlue);
    expectColor(worldPixel({1.2f, 0}), kGreen);  // later in the scene at the same order wins
}

// Piles of two pieces at equal depth, each with its collider: the piece the point query gives
// a finger is the piece whose colour shows where they overlap, whatever decides the order.
TEST_F(SceneRendererTest, ThePieceDrawnOnTopOfAPileIsThePieceTheFingerTakes) {
    writeSvg("red", "#ff0000");
    writeSvg("blue", "#0000ff");
    // Without other influence blue wins, being added later. The fourth pile shows that bringing a
    // parent forward takes its child along, the last that a higher sorting order still beats being
    // brought forward.
    const struct {
        int redOrder;
        int blueOrder;
        bool bringRedForward;
        bool bringParentOfRedForward;
        const char* top;
    } piles[] = {{0, 0, false, false, "blue"},
                 {1, 0, false, false, "red"},
                 {0, 0, true, false, "red"},
                 {0, 0, false, true, "red"},
                 {0, 1, true, false, "blue"}};
    std::vector<Sprite*> reds;
    for (std::size_t i = 0; i < std::size(piles); ++i) {
        // A pile is 2.5 wide, from 1 left of its centre to 1.5 right of it, so piles 2.5 apart
        // touch without overlapping.
        const Vec3 at{-4.0f + 2.5f * static_cast<float>(i), 0, 0};
        SceneObject& holder = scene_->create("holder");
        Sprite& red = addSprite("red", "red", at);
        red.object().setParent(&holder);
        red.sortingOrder = piles[i].redOrder;
        addSprite("blue", "blue", at + Vec3{0.5f, 0, 0}).sortingOrder = piles[i].blueOrder;
        reds.push_back(&red);
    }
    for (Sprite* sprite : scene_->findObjectsOfType<Sprite>()) {
        // The collider gets the sprite's own size, so the point query and the picture cover the
        // same area.
        sprite->object().addComponent<BoxCollider2D>().size = sprite->size;
    }
    // Done once all pieces exist, so that no piece added later can change the order again.
    for (std::size_t i = 0; i < std::size(piles); ++i) {
        if (piles[i].bringRedForward) {
            DrawOrder::bringForward(reds[i]->object());
        }
        if (piles[i].bringParentOfRedForward) {
            DrawOrder::bringForward(reds[i]->node().parent()->object());
        }
    }
    render();
    for (std::size_t i = 0; i < std::size(piles); ++i) {
        // Red reaches from -1 to 1 around the pile's centre and blue from -0.5 to 1.5, so 0.25 is
        // the middle of what they share.
        const Vec2 overlap = reds[i]->node().position().xy() + Vec2{0.25f, 0};
        const Collider2D* taken = engine_.physics().overlapPoint(overlap);
        ASSERT_NE(taken, nullptr);
        EXPECT_EQ(taken->object().name(), piles[i].top) << "pile " << i;
        expectColor(worldPixel(overlap), taken->object().name() == "red" ? kRed : kBlue);
    }
}

struct AlphaCase {
    float alpha;
    Color expected;
};

class SpriteAlphaTest : public RenderFixture, public ::testing::WithParamInterface<AlphaCase> {};

// White over blue: at alpha 0.5 red and green become 0.5 while blue stays 1. The ends of the range
// must give pure blue and pure white.
TEST_P(SpriteAlphaTest, AlphaBlendsOverWhatIsBelow) {
    writeSvg("white", "#ffffff");
    writeSvg("blue", "#0000ff");
    addSprite("below", "blue", {0, 0, 1});
    addSprite("above", "white", {0, 0, 0}).color = {1, 1, 1, GetParam().alpha};
    render();
    expectColor(worldPixel({0, 0}), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Alphas, SpriteAlphaTest,
                         ::testing::Values(AlphaCase{0, kBlue}, AlphaCase{0.5f, {0.5f, 0.5f, 1, 1}},
                                           AlphaCase{1, {1, 1, 1, 1}}),
                         [](const auto& alpha) {
                             return "Alpha" + testing::nameFrom(alpha.param.alpha);
                         });

TEST_F(SceneRendererTest, DisabledSpriteIsNotDrawn) {
    writeSvg("red", "#ff0000");
    addSprite("piece", "red", {0, 0, 0}).setEnabled(false);
    render();
    expectColor(worldPixel({0, 0}), kBlack);
}

// The group has no sprite itself; its alpha has to pass through the child to the grandchild. The
// grandchild sits 3 units aside, clear of the child, so its pixel shows one sprite only: half red
// over black is 0.5.
TEST_F(SceneRendererTest, FadeGroupMultipliesTheAlphaOfItsWholeSubtree) {
    writeSvg("red", "#ff0000");
    SceneObject& group = scene_->create("group");
    FadeGroup& fade = group.addComponent<FadeGroup>();
    SceneObject& child = group.createChild("child");
    child.addComponent<Sprite>().image = "red";
    child.getComponent<Sprite>()->size = {2, 2};
    SceneObject& grandchild = child.createChild("grandchild");
    grandchild.node().localPosition = {3, 0, 0};
    grandchild.addComponent<Sprite>().image = "red";
    grandchild.getComponent<Sprite>()->size = {2, 2};

    fade.alpha = 0;
    render();
    expectColor(worldPixel({0, 0}), kBlack);
    expectColor(worldPixel({3, 0}), kBlack);

    fade.alpha = 0.5f;
    render();
    expectColor(worldPixel({3, 0}), {0.5f, 0, 0, 1});
}

// The bar reaches 2 units along its length but only 0.25 across, so a point 1.5 out is inside on
// one axis and outside on the other. A quarter turn swaps the two.
TEST_F(SceneRendererTest, TurnedSpriteCoversItsTurnedRectangle) {
    writeSvg("red", "#ff0000");
    Sprite& bar = addSprite("bar", "red", {0, 0, 0}, {4, 0.5f});
    render();
    expectColor(worldPixel({1.5f, 0}), kRed);
    expectColor(worldPixel({0, 1.5f}), kBlack);
    bar.node().localRotation = {0, 0, 90};
    render();
    expectColor(worldPixel({1.5f, 0}), kBlack);
    expectColor(worldPixel({0, 1.5f}), kRed);
}

// The point at -0.5 lies in the left half of the picture. One mirroring shows the blue half there,
// and flip and negative scale together cancel out.
TEST_F(SceneRendererTest, FlipAndNegativeScaleMirrorThePicture) {
    writeSvg("halves", "#ff0000", "#0000ff");
    Sprite& sprite = addSprite("piece", "halves", {0, 0, 0});
    render();
    expectColor(worldPixel({-0.5f, 0}), kRed);
    sprite.flipX = true;
    render();
    expectColor(worldPixel({-0.5f, 0}), kBlue);
    sprite.node().localScale = {-1, 1, 1};  // mirrors back
    render();
    expectColor(worldPixel({-0.5f, 0}), kRed);
}

TEST_F(SceneRendererTest, TextureOffsetScrollsThePictureAndWrapsRound) {
    writeSvg("halves", "#ff0000", "#0000ff");
    Sprite& sprite = addSprite("piece", "halves", {0, 0, 0});
    // The point at -0.5 is a quarter into the picture, so half a turn moves it to 0.75, the blue
    // half. The point at 0.5 moves from 0.75 to 1.25, which wraps to 0.25, red.
    sprite.textureOffset = {0.5f, 0};
    render();
    expectColor(worldPixel({-0.5f, 0}), kBlue);
    expectColor(worldPixel({0.5f, 0}), kRed);
    sprite.textureOffset = {1.0f, 0.3f};  // a whole turn across; up and down is one colour
    render();
    expectColor(worldPixel({-0.5f, 0}), kRed);
    expectColor(worldPixel({0.5f, 0}), kBlue);
}

TEST_F(SceneRendererTest, WiderOrTallerTargetKeepsTheVerticalWorldSize) {
    writeSvg("red", "#ff0000");
    addSprite("piece", "red", {0, 0, 0}, {2, 2});
    for (Vec2 screen : {Vec2{1024, 768}, Vec2{2048, 768}, Vec2{400, 800}}) {
        engine_.setScreenSize(screen);
        const OffscreenTarget& target = render();
        // The sprite is a fifth of the height at every size, and as wide as it is tall.
        int tall = 0;
        // Counts the red pixels of the middle column. The camera shows 10 units and the sprite is
        // 2 high, so 768 rows give about 154 and 800 rows give 160.
        for (int y = 0; y < target.height(); ++y) {
            tall += target.pixel(target.width() / 2, y).r > 0.5f;
        }
        int wide = 0;
        for (int x = 0; x < target.width(); ++x) {
            wide += target.pixel(x, target.height() / 2).r > 0.5f;
        }
        EXPECT_NEAR(tall, screen.y / 5, 2) << screen.x << "x" << screen.y;
        EXPECT_NEAR(wide, tall, 2) << screen.x << "x" << screen.y;
    }
}

// Each change of size makes render() build a new target, so the picture has to be drawable again
// from scratch after the one-pixel frame.
TEST_F(SceneRendererTest, ResizeToOnePixelAndBackLosesNothing) {
    writeSvg("red", "#ff0000");
    addSprite("piece", "red", {0, 0, 0});
    render();
    engine_.setScreenSize({1, 1});
    render();
    engine_.setScreenSize({1024, 768});
    render();
    expectColor(worldPixel({0, 0}), kRed);
}

// Three frames are drawn so that a picture that failed once has to be remembered; trying it again
// in each frame would log three errors.
TEST_F(SceneRendererTest, MissingEmptyOrBrokenImagesDrawThePlaceholderAndLogOnceEach) {
    writeFile("images/empty.svg", "");
    writeFile("images/broken.svg", "this is not a picture \x01\x02");
    addSprite("a", "nowhere", {-3, 0, 0});
    addSprite("b", "empty", {0, 0, 0});
    addSprite("c", "broken", {3, 0, 0});
    for (int frame = 0; frame < 3; ++frame) {
        render();
    }
    for (float x : {-3.0f, 0.0f, 3.0f}) {
        expectColor(worldPixel({x, 0}), kMagenta);
    }
    // The quotes are part of the searched text, so a line counts only if it holds the name exactly
    // as quoted.
    EXPECT_EQ(errorLinesContaining("\"nowhere\""), 1);
    EXPECT_EQ(errorLinesContaining("\"empty\""), 1);
    EXPECT_EQ(errorLinesContaining("\"broken\""), 1);
}

// The window's drawing is made before the game has found its assets; its font is looked for
// only when a text is first drawn, in the assets the game uses by then.
TEST_F(SceneRendererTest, EmptyOrBrokenFontsAreReportedAndTheSystemFontTakesOver) {
    // This folder does not exist. The render makes the target while there are no assets, and the
    // same target is used after the switch, as the screen size stays the same.
    engine_.resources().setAssetsDir((assets_ / "not-yet").string());
    render();
    engine_.resources().setAssetsDir(assets_.string());
    std::filesystem::create_directories(assets_ / "fonts");
    writeFile("fonts/a-empty.ttf", "");
    writeFile("fonts/b-broken.ttf", "not a font at all");
    SceneObject& label = scene_->create("formula");
    Text3D& text = label.addComponent<Text3D>();
    text.text = "V = V1";
    text.color = kGreen;
    text.characterSize = 1;
    const OffscreenTarget& target = render();
    EXPECT_EQ(errorLinesContaining("a-empty.ttf"), 1);
    EXPECT_EQ(errorLinesContaining("b-broken.ttf"), 1);
    // Looks along the middle row, which crosses the text at the world's origin. The high threshold
    // leaves out the blended edges of the letters.
    int green = 0;
    for (int x = 0; x < target.width(); ++x) {
        green += target.pixel(x, target.height() / 2).g > 0.9f;
    }
    EXPECT_GT(green, 10) << "the text is drawn in the system's font";
}

// The name climbs out of the images folder. It must end in the placeholder, and in one log line
// although two frames are drawn.
TEST_F(SceneRendererTest, UnsafeImageNameIsRefusedNotRead) {
    addSprite("a", "../../etc/passwd", {0, 0, 0});
    render();
    render();
    expectColor(worldPixel({0, 0}), kMagenta);
    EXPECT_EQ(errorLinesContaining("refused resource name"), 1);
}

// A picture that fills its rectangle is drawn without blending even when its rounded size
// covers its last row only in part (100×70 at 99 wide is 69.3 high, in 70 rows); a hole in it
// keeps it blended.
TEST_F(SceneRendererTest, APictureCutShortByRoundingIsStillOpaque) {
    const auto picture = [this](const std::string& name, const std::string& hole) {
        writeFile("images/" + name + ".svg",
                  "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='70'><path "
                  "fill-rule='evenodd' fill='#2a9d8f' d='M0 0H100V70H0Z" +
                      hole + "'/></svg>");
        return render().scene().images().picture(name, 99, 70);
    };
    const ImageCache::Picture whole = picture("whole", "");
    EXPECT_EQ(whole.height, 70);
    EXPECT_TRUE(whole.opaque);
    EXPECT_FALSE(picture("holed", "M40 30H60V40H40Z").opaque);
}

// What stays the same is drawn once into a layer, and only where something changed is the
// frame drawn again: the frames are the frames drawn directly, pixel for pixel, while a piece
// moves, turns and fades over a still board and hint, when the board changes under them, and
// when the screen is resized.
TEST_F(SceneRendererTest, FramesDrawnThroughTheLayerAreTheFramesDrawnDirectly) {
    writeSvg("board", "#2a9d8f", "#e9c46a");
    writeSvg("piece", "#e76f51", "#264653");
    Sprite& board = addSprite("board", "board", {0, 0, 1}, {8, 8});
    addSprite("hint", "piece", {2, 2, 0.5f}, {1, 1});
    Sprite& piece = addSprite("piece", "piece", {-3, 0, 0}, {1.5f, 1.5f});
    engine_.setScreenSize({256, 192});
    int layered = 0;
    for (int frame = 0; frame < 80; ++frame) {
        const float t = static_cast<float>(frame);
        piece.node().localPosition = {-3 + 0.09f * t, 0.04f * t, 0};
        piece.node().localRotation = {0, 0, frame % 30 < 15 ? 0 : 3 * t};
        piece.color.a = 0.4f + 0.006f * t;
        if (frame == 50) {
            board.color = {1, 0.6f, 0.6f, 1};
        }
        if (frame == 65) {
            engine_.setScreenSize({200, 150});
        }
        OffscreenTarget& layer = render();
        layered += layer.scene().drewThroughLayer();
        OffscreenTarget direct(layer.width(), layer.height(), engine_.resources());
        direct.scene().drawThroughLayer(false);
        direct.render(engine_);
        int differing = 0;
        for (int y = 0; y < layer.height(); ++y) {
            for (int x = 0; x < layer.width(); ++x) {
                const Color a = layer.pixel(x, y);
                const Color b = direct.pixel(x, y);
                differing += a.r != b.r || a.g != b.g || a.b != b.b;
            }
        }
        ASSERT_EQ(differing, 0) << "frame " << frame;
    }
    // From the 20th frame until the board changes at the 50th; the changed board is more than
    // the layer saves, and the frames after it are drawn directly.
    EXPECT_GE(layered, 30) << "the still board must have been drawn through the layer";
}

// The software target keeps its picture, so a frame over the layer draws only the places that
// changed, this frame or the last, and says which they are: the window presents only those.
// A cloud drifts under the still board until the board hides it, and a piece moves over it, the
// board's hint lies over the piece's path and changes colour, sparks come and go, a piece of a
// pile is taken on top, and a mist drifts by less than a pixel a frame: every frame is the frame
// drawn directly, and every pixel that differs from the last frame lies in a place the frame says
// it changed.
TEST_F(SceneRendererTest, OverTheLayerOnlyThePlacesSaidToChangeDiffer) {
    writeSvg("board", "#2a9d8f", "#e9c46a");
    writeSvg("piece", "#e76f51", "#264653");
    writeSvg("cloud", "#ffffff");
    addSprite("board", "board", {0, 0, 1}, {7, 7});
    Sprite& hint = addSprite("hint", "piece", {1, 0, -1}, {1, 1});
    Sprite& cloud = addSprite("cloud", "cloud", {-6, 2, 2}, {3, 1.5f});
    Sprite& piece = addSprite("piece", "piece", {-3, 0, 0}, {1.5f, 1.5f});
    // A mist drifts a quarter of a pixel a frame, off the window's left edge.
    Sprite& mist = addSprite("mist", "piece", {-6.9f, -3, 2}, {1.3f, 0.7f});
    ParticleEmitter& sparks = scene_->create("sparks").addComponent<ParticleEmitter>();
    sparks.startSize = 0.3f;
    // Two pieces in a pile come at the 45th frame; at the 55th the lower is taken on top,
    // neither moving.
    writeSvg("blue", "#0000ff");
    Sprite& lower = addSprite("lower", "piece", {3, -2, 0}, {1.5f, 1.5f});
    Sprite& upper = addSprite("upper", "blue", {3.5f, -2, 0}, {1.5f, 1.5f});
    lower.setEnabled(false);
    upper.setEnabled(false);
    engine_.setScreenSize({256, 192});
    const auto snapshot = [](OffscreenTarget& target) {
        std::vector<Color> pixels;
        for (int y = 0; y < target.height(); ++y) {
            for (int x = 0; x < target.width(); ++x) {
                pixels.push_back(target.pixel(x, y));
            }
        }
        return pixels;
    };
    std::vector<Color> last;
    int partial = 0;
    for (int frame = 0; frame < 70; ++frame) {
        const float t = static_cast<float>(frame);
        cloud.node().localPosition = {-6 + 0.1f * t, 2, 2};
        piece.node().localPosition = {-3 + 0.08f * t, 0.02f * t, 0};
        mist.node().localPosition = {-6.9f + 0.013f * t, -3 + 0.011f * t, 2};
        if (frame % 7 == 0) {
            sparks.Emit(3);
        }
        lower.setEnabled(frame >= 45);
        upper.setEnabled(frame >= 45);
        lower.sortingOrder = frame >= 55 ? 1 : 0;
        hint.color = frame >= 35 ? Color{1, 1, 0.5f, 1} : Color{1, 1, 1, 1};
        engine_.frame(1.0f / 60);
        if (frame == 50) {
            target_->scene().targetLost();
        }
        OffscreenTarget& layer = render();
        OffscreenTarget direct(layer.width(), layer.height(), engine_.resources());
        direct.scene().drawThroughLayer(false);
        direct.render(engine_);
        const std::vector<Color> now = snapshot(layer);
        const std::vector<Color> drawnDirectly = snapshot(direct);
        const auto differing = std::mismatch(now.begin(), now.end(), drawnDirectly.begin());
        ASSERT_TRUE(differing.first == now.end())
            << "frame " << frame << " differs at pixel " << (differing.first - now.begin());
        const SceneRenderer& scene = layer.scene();
        if (frame == 50) {
            EXPECT_TRUE(scene.changedWhole()) << "a lost target is drawn whole again";
        }
        if (!scene.changedWhole()) {
            ++partial;
            for (int y = 0; y < layer.height(); ++y) {
                for (int x = 0; x < layer.width(); ++x) {
                    const auto i = static_cast<std::size_t>(y * layer.width() + x);
                    const SDL_Point p{x, y};
                    const bool said =
                        std::any_of(scene.changedPlaces().begin(), scene.changedPlaces().end(),
                                    [&p](const SDL_Rect& r) { return SDL_PointInRect(&p, &r); });
                    ASSERT_TRUE(now[i] == last[i] || said)
                        << "frame " << frame << " changed " << x << "," << y << " unsaid";
                }
            }
        }
        last = now;
    }
    EXPECT_GE(partial, 20) << "the frames over the layer must have been drawn in part";
}

TEST_F(SceneRendererTest, PulsingSizeBorrowsARasterAndSettlesOnItsOwn) {
    writeSvg("red", "#ff0000");
    Sprite& sprite = addSprite("lamp", "red", {0, 0, 0});
    // The reference stays good because the screen size does not change, so later render() calls
    // keep this target.
    ImageCache& images = render().scene().images();
    for (int frame = 0; frame < 40; ++frame) {
        // The scale climbs from 1 to 1.095 in 20 steps, twice over. A raster for each size would
        // make about 20, and two are allowed.
        const float s = 1.0f + 0.005f * static_cast<float>(frame % 20);
        sprite.node().localScale = {s, s, 1};
        render();
    }
    EXPECT_LE(images.rasterCount(), 2u) << "an animation must not rasterise every frame";
    // The size now holds still for 20 frames, time enough for the sprite to get a raster that
    // fits.
    sprite.node().localScale = {1.07f, 1.07f, 1};
    for (int frame = 0; frame < 20; ++frame) {
        render();
    }
    // Settled: a raster of its own size, and the picture is as wide as it should be.
    int wide = 0;
    for (int x = 0; x < target_->width(); ++x) {
        wide += target_->pixel(x, target_->height() / 2).r > 0.5f;
    }
    // 2 units * 1.07 at 76.8 pixels a unit is about 164 pixels.
    EXPECT_NEAR(wide, 2 * 1.07 * 768 / 10, 1.5);
}

// Two sprites of one picture at two sizes it has no raster of each settle on a raster of their
// own, as one would alone.
TEST_F(SceneRendererTest, TwoNewSizesOfOnePictureBothSettle) {
    writeSvg("red", "#ff0000");
    addSprite("lamp", "red", {-3, 0, 0});
    render();
    addSprite("smaller lamp", "red", {0, 0, 0}, {1.8f, 1.8f});
    addSprite("smallest lamp", "red", {3, 0, 0}, {1.7f, 1.7f});
    for (int frame = 0; frame < 20; ++frame) {
        render();
    }
    EXPECT_EQ(render().scene().images().rasterCount(), 3u);
}

// Adds a scaled canvas to the scene. Canvas positions count from the centre with y going up, while
// screenPixel() counts from the top left with y going down; at 1024 by 768 one canvas unit is one
// pixel.
class CanvasRenderTest : public RenderFixture {
  protected:
    CanvasRenderTest() {
        SceneObject& ui = scene_->create("UI");
        canvas_ = &ui.addComponent<Canvas>();
        ui.addComponent<CanvasScaler>();
        ui_ = &ui;
    }
    UiImage& addImage(SceneObject& parent, Vec3 position, Vec2 size, Color color) {
        SceneObject& object = parent.createChild("image");
        object.node().localPosition = position;
        UiImage& image = object.addComponent<UiImage>();
        image.size = size;
        image.color = color;
        return image;
    }
    Color screenPixel(int x, int y) const { return target_->pixel(x, y); }

    Canvas* canvas_ = nullptr;
    SceneObject* ui_ = nullptr;
};

// Blue spans 50 pixels either side of the centre and green 0 to 100 right of it, so they share the
// pixel at +30. The red sprite reaches about 77 pixels out, so it shows at -70, beyond both
// images.
TEST_F(CanvasRenderTest, CanvasIsDrawnOverTheWorldInTreeOrder) {
    writeSvg("red", "#ff0000");
    addSprite("piece", "red", {0, 0, -50});  // nearest world sprite
    addImage(*ui_, {0, 0, 0}, {100, 100}, kBlue);
    addImage(*ui_, {50, 0, 0}, {100, 100}, kGreen);  // later in the tree: on top
    render();
    expectColor(screenPixel(512 - 30, 384), kBlue);
    expectColor(screenPixel(512 + 30, 384), kGreen);
    expectColor(screenPixel(512 - 70, 384), kRed);
}

// At factor 2 the image's centre is 200 pixels above the middle and its half height 50 pixels, so
// 60 pixels below its centre is already outside.
TEST_F(CanvasRenderTest, CanvasUnitsFollowTheScalerAndYGoesUp) {
    engine_.setScreenSize({2048, 1536});  // twice the reference height: factor 2
    addImage(*ui_, {0, 100, 0}, {50, 50}, kGreen);
    render();
    expectColor(screenPixel(1024, 768 - 200), kGreen);
    expectColor(screenPixel(1024, 768 - 200 + 60), kBlack);
}

TEST_F(CanvasRenderTest, FadeGroupAtZeroHidesThePanel) {
    SceneObject& panel = ui_->createChild("panel");
    panel.addComponent<FadeGroup>().alpha = 0;
    addImage(panel, {0, 0, 0}, {100, 100}, kGreen);
    render();
    expectColor(screenPixel(512, 384), kBlack);
}

TEST_F(CanvasRenderTest, ToggleCheckmarkShowsOnlyWhileOn) {
    SceneObject& box = ui_->createChild("useParticles");
    Toggle& toggle = box.addComponent<Toggle>();
    SceneObject& mark = box.createChild(std::string(kToggleCheckmark));
    mark.addComponent<UiImage>().color = kGreen;
    render();
    expectColor(screenPixel(512, 384), kBlack);
    toggle.setIsOnWithoutNotify(true);
    render();
    expectColor(screenPixel(512, 384), kGreen);
}

// In canvas units the badge covers 170 to 230 right of the centre, so 240 is black. Taken as world
// units, a size of 60 would fill the whole screen.
TEST_F(CanvasRenderTest, SpritesOnACanvasAreLaidOutInCanvasUnits) {
    writeSvg("red", "#ff0000");
    SceneObject& badge = ui_->createChild("badge");
    badge.node().localPosition = {200, 0, 0};
    Sprite& sprite = badge.addComponent<Sprite>();
    sprite.image = "red";
    sprite.size = {60, 60};
    render();
    expectColor(screenPixel(512 + 200, 384), kRed);
    expectColor(screenPixel(512 + 240, 384), kBlack);
}

TEST_F(CanvasRenderTest, TextsAreDrawnInTheirColour) {
    UiText& label = ui_->createChild("label").addComponent<UiText>();
    label.text = "HELLO";
    label.color = {1, 1, 0, 1};
    label.fontSize = 60;
    label.size = {400, 100};
    SceneObject& world = scene_->create("formula");
    // Three units down is about 230 pixels, well below the label in the middle, so the two texts
    // do not mix.
    world.node().localPosition = {0, -3, 0};
    Text3D& formula = world.addComponent<Text3D>();
    formula.text = "V = V1+V2";
    formula.color = {0, 1, 1, 1};
    formula.characterSize = 1;
    const OffscreenTarget& target = render();
    int yellow = 0;
    int cyan = 0;
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            const Color c = target.pixel(x, y);
            // Yellow and cyan differ in both red and blue, so no pixel can count for both.
            yellow += c.r > 0.9f && c.g > 0.9f && c.b < 0.1f;
            cyan += c.r < 0.1f && c.g > 0.9f && c.b > 0.9f;
        }
    }
    EXPECT_GT(yellow, 500);
    EXPECT_GT(cyan, 500);
}

TEST_F(CanvasRenderTest, ImmediateGuiIsDrawnOverTheCanvas) {
    addImage(*ui_, {0, 0, 0}, {1024, 768}, kBlue);
    engine_.gui().beginPass();
    engine_.gui().box({10, 10, 200, 100}, "");
    engine_.gui().endPass();
    render();
    // The box covers x 10 to 210 and y 10 to 110 from the top left, so this pixel is inside and
    // (300, 300) is not.
    expectColor(screenPixel(100, 80), {0, 0, 0.45f, 1});  // blue under a dark box
    expectColor(screenPixel(300, 300), kBlue);
}

// What lies under sparks flying over the board: a draw the software renderer scales or turns
// whole before it clips it, which drawn again in every changed place would cost that many times.
enum class UnderTheSparks : std::uint8_t {
    Shade,           // a level's end form over a piece still being dragged: its shade reaches
                     // far past the screen
    MissingPicture,  // its placeholder, scaled, reaching past the screen
    TurnedPicture,   // a large picture, turned
};

struct BusyFrame {
    const char* name;
    UnderTheSparks under;
};

class BusyFrameTest : public CanvasRenderTest, public ::testing::WithParamInterface<BusyFrame> {};

// Through the layer, a busy frame is the frame drawn directly, pixel for pixel, and asks for no
// more memory than it; the form's shade asks for none at all.
TEST_P(BusyFrameTest, ThroughTheLayerCostsNoMoreThanDrawnDirectly) {
    writeSvg("board", "#2a9d8f", "#e9c46a");
    writeSvg("spark", "#ffd166");
    addSprite("board", "board", {0, 0, 1}, {8, 8});
    Sprite& dragged = addSprite("piece", "board", {-2, 1, -1}, {1.5f, 1.5f});
    switch (GetParam().under) {
        case UnderTheSparks::Shade:
            addImage(*ui_, {0, 0, 0}, {3276.8f, 3276.8f}, {0, 0, 0, 0.55f});
            break;
        case UnderTheSparks::MissingPicture:
            addSprite("wall", "no-such-picture", {0, 0, 0.5f}, {20, 20});
            break;
        case UnderTheSparks::TurnedPicture:
            addSprite("wall", "board", {0, 0, 0.5f}, {12, 12}).node().localRotation = {0, 0, 30};
            break;
    }
    std::vector<Sprite*> sparks;
    for (int i = 0; i < 10; ++i) {
        sparks.push_back(&addSprite("spark", "spark", {0, 0, -2}, {0.4f, 0.4f}));
    }
    constexpr int kWidth = 256;
    constexpr int kHeight = 192;
    engine_.setScreenSize({kWidth, kHeight});
    OffscreenTarget layered(kWidth, kHeight, engine_.resources());
    OffscreenTarget direct(kWidth, kHeight, engine_.resources());
    direct.scene().drawThroughLayer(false);
    const auto drawCounted = [](OffscreenTarget& target, Engine& engine, bool counted) {
        const SdlAllocations allocations;
        target.render(engine);
        return counted ? SdlAllocations::bytes() : 0;
    };
    std::size_t layeredBytes = 0;
    std::size_t directBytes = 0;
    int drewThroughLayer = 0;
    for (int frame = 0; frame < 50; ++frame) {
        const float t = static_cast<float>(frame);
        dragged.node().localPosition = {-2 + 0.02f * t, 1, -1};
        for (std::size_t i = 0; i < sparks.size(); ++i) {
            const float k = static_cast<float>(i);
            sparks[i]->node().localPosition = {-5.5f + 1.1f * k + 0.03f * t,
                                               2.5f * static_cast<float>(i % 3) - 2.5f, -2};
        }
        const bool counted = frame >= 30;
        layeredBytes += drawCounted(layered, engine_, counted);
        directBytes += drawCounted(direct, engine_, counted);
        drewThroughLayer += layered.scene().drewThroughLayer();
        int differing = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Color a = layered.pixel(x, y);
                const Color b = direct.pixel(x, y);
                differing += a.r != b.r || a.g != b.g || a.b != b.b;
            }
        }
        ASSERT_EQ(differing, 0) << "frame " << frame;
    }
    EXPECT_LE(layeredBytes, directBytes + 4096);
    if (GetParam().under == UnderTheSparks::Shade) {
        EXPECT_LT(directBytes, std::size_t{kWidth} * kHeight) << "the shade is scaled as a picture";
        EXPECT_GT(drewThroughLayer, 10) << "the shade and the sparks must leave the layer in use";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Under, BusyFrameTest,
    ::testing::Values(BusyFrame{"form shade", UnderTheSparks::Shade},
                      BusyFrame{"missing picture", UnderTheSparks::MissingPicture},
                      BusyFrame{"turned picture", UnderTheSparks::TurnedPicture}),
    testing::CaseName{});

// A "V" set right of its number's anchor and the number left of it, each on a plate, as the
// board's voltage labels are: neither plate covers the other's letters.
TEST_F(SceneRendererTest, PlatesOfLabelsSetSideBySideLieUnderBothTexts) {
    const auto addLabel = [&](const char* text, const char* alignment) -> Text3D& {
        Text3D& label = scene_->create(text).addComponent<Text3D>();
        label.text = text;
        label.alignment = alignment;
        label.color = kRed;
        label.plate = {1, 1, 1, 1};
        label.characterSize = 1;
        return label;
    };
    // Red pixels right of the shared anchor: the number's letters.
    const auto numberInk = [&] {
        const OffscreenTarget& target = render();
        const int anchor = static_cast<int>(camera_->worldToScreen(Vec3{}).x);
        int red = 0;
        for (int y = 0; y < target.height(); ++y) {
            for (int x = anchor; x < target.width(); ++x) {
                const Color c = target.pixel(x, y);
                red += c.r > 0.9f && c.g < 0.1f && c.b < 0.1f;
            }
        }
        return red;
    };
    addLabel("1", "left");
    const int alone = numberInk();
    ASSERT_GT(alone, 50);
    addLabel("V", "right");
    EXPECT_EQ(numberInk(), alone);
}

// Without speed and gravity the one particle stays at the emitter. Its size of 1 reaches half a
// unit out, so the point at 1 stays black.
TEST_F(SceneRendererTest, ParticlesAreDrawnWhereTheyAre) {
    SceneObject& stars = scene_->create("stars");
    ParticleEmitter& emitter = stars.addComponent<ParticleEmitter>();
    emitter.startColor = kGreen;
    emitter.startSize = 1;
    emitter.startSpeed = 0;
    emitter.gravity = 0;
    emitter.Emit(1);
    render();
    expectColor(worldPixel({0, 0}), kGreen);
    expectColor(worldPixel({1, 0}), kBlack);
}

TEST_F(SceneRendererTest, ScreenshotWritesAPngOfTheScreenSize) {
    writeSvg("red", "#ff0000");
    addSprite("piece", "red", {0, 0, 0});
    engine_.setScreenSize({320, 240});
    OffscreenScreenshots shots;
    const std::string file = (assets_ / "shot.png").string();
    // render() is not called in this test, so the screenshot has to draw the scene itself. The
    // file is read back to check what reached the disk.
    ASSERT_TRUE(shots.screenshot(file));
    SDL_Surface* picture = IMG_Load(file.c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 320);
    EXPECT_EQ(picture->h, 240);
    SDL_FreeSurface(picture);
    // A folder that does not exist must give false, not an exception.
    EXPECT_FALSE(shots.screenshot((assets_ / "no-such-folder" / "shot.png").string()));
}

}  // namespace
}  // namespace tam
