/*
 * Builds the achievements screen once, hidden, then keeps it in step with a flag held by
 * LocalGameService. Update hands out the service's queued answers, then shows or hides the screen
 * when it disagrees with the flag. The close button clears just the flag, so the screen goes at a
 * following Update; the back key changes both at once.
 */
#include "platform/gameservice/GameServiceHost.h"

#include "engine/session/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OverlayStack.h"
#include "platform/gameservice/LocalGameService.h"
#include "platform/overlay/RoundButton.h"

namespace tam {
namespace {

constexpr Color kShade{0.1f, 0.12f, 0.3f, 0.75f};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk{0.16f, 0.2f, 0.42f, 1};
constexpr Color kFaded{1, 1, 1, 0.35f};
constexpr Vec2 kPanel{760, 620};
constexpr Vec2 kClose{96, 96};
constexpr float kRowHeight = 112;
constexpr int kRows = 4;

template <class T>
T& add(SceneObject& parent, const char* name, Vec3 at) {
    SceneObject& child = parent.createChild(name);
    child.node().localPosition = at;
    return child.addComponent<T>();
}

}  // namespace

// The screen has to be built before setShown(false), which works on screen_.
void GameServiceHost::Awake() {
    object().addComponent<Canvas>().sortingOrder = SortingOrder;
    buildScreen();
    setShown(false);
}

void GameServiceHost::buildScreen() {
    SceneObject& screen = object().createChild("achievements");
    auto& shade = screen.addComponent<UiImage>();
    shade.color = kShade;
    shade.size = {4096, 4096};
    screen.addComponent<Button>().size = {4096, 4096};  // takes every touch while it is up
    auto& panel = add<UiImage>(screen, "panel", {0, 0, 0});
    panel.image = "panel";
    panel.size = kPanel;
    auto& title = add<UiText>(screen, "title", {0, kPanel.y / 2 - 60, 0});
    title.text = "Stars";
    title.fontSize = 44;
    title.color = kInk;
    title.size = {500, 70};
    for (int i = 0; i < kRows; ++i) {
        addRow(screen, i);
    }
    SceneObject& close =
        addRoundButton(screen, "close", "icon_close", kClose,
                       {kPanel.x / 2 - kClose.x / 2 - 12, kPanel.y / 2 - kClose.y / 2 - 12, 0});
    close.getComponent<Button>()->Clicked.subscribeForever(
        [](Button&, const NoArgs&) { LocalGameService::instance().closeAchievements(); });
    screen_ = &screen;
    close_ = &close;
}

void GameServiceHost::addRow(SceneObject& screen, int index) {
    // Heights count from the panel's centre: the rows land at y 150, 38, -74 and -186, within the
    // panel's -310 to 310.
    const float y = 150 - static_cast<float>(index) * kRowHeight;
    Row row;
    row.picture = &add<UiImage>(screen, "picture", {-260, y, 0});
    row.picture->size = {96, 96};
    row.name = &add<UiText>(screen, "name", {10, y, 0});
    row.name->fontSize = 34;
    row.name->color = kInk;
    row.name->alignment = "left";
    row.name->size = {380, 80};
    row.mark = &add<UiImage>(screen, "mark", {270, y, 0});
    row.mark->size = {80, 80};
    rows_.push_back(row);
}

void GameServiceHost::fillRows() {
    LocalGameService& service = LocalGameService::instance();
    const auto& list = service.achievements();
    // A list of two fills rows 0 and 1 and hides rows 2 and 3. Testing `present` first keeps
    // list[i] from being read past the end.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const bool present = i < list.size();
        const bool reached = present && service.reached(list[i].id);
        rows_[i].picture->object().setActive(present);
        rows_[i].name->object().setActive(present);
        rows_[i].mark->object().setActive(present);
        if (present) {
            rows_[i].picture->image = list[i].image;
            rows_[i].picture->color = reached ? kWhite : kFaded;
            rows_[i].name->text = list[i].name;
            rows_[i].mark->image = reached ? "star" : "lock";
        }
    }
}

void GameServiceHost::setShown(bool shown) {
    if (shown) {
        // Rows are filled at opening alone: an achievement reached while the screen is up gets its
        // star at the next opening.
        fillRows();
        OverlayStack::opened(*this);
    } else {
        OverlayStack::closed(*this);
    }
    screen_->setActive(shown);
}

void GameServiceHost::Update() {
    LocalGameService& service = LocalGameService::instance();
    // Answers go first, so a callback that calls showAchievements gets its screen in this same
    // frame.
    service.deliverPending();
    if (service.achievementsShown() != screenShown()) {
        setShown(service.achievementsShown());
    }
}

void GameServiceHost::closeOnBack() {
    // With the flag still set, the next Update would open the screen again.
    LocalGameService::instance().closeAchievements();
    setShown(false);
}

// Covers a host that goes while its screen is up. The service's flag is left alone, so a later
// host that finds it set opens the screen at its first Update.
void GameServiceHost::OnDestroy() {
    OverlayStack::closed(*this);
}

}  // namespace tam
