/*
 * Shows a 14-line window onto the recent log in a panel built once and hidden until Show. The
 * scroll buttons move back_, the distance from the newest line, and refresh turns it into text for
 * the fixed rows. While the panel is up, Update refills it when the log's written count has
 * changed.
 */
#include "platform/logviewer/LogViewer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OverlayStack.h"
#include "engine/ui/UiImage.h"
#include "platform/overlay/RoundButton.h"

namespace tam {
namespace {

constexpr Vec2 kPanel{960, 680};
constexpr Vec2 kButton{80, 80};
constexpr float kLineHeight = 40;
// A line longer than this is cut, so that each keeps to one row of the view.
constexpr std::size_t kLineCharacters = 84;

}  // namespace

void LogViewer::Awake() {
    object().addComponent<Canvas>().sortingOrder = SortingOrder;
    // build() sets panel_, so it has to run before the panel is hidden.
    build();
    panel_->setActive(false);
}

void LogViewer::build() {
    SceneObject& panel = object().createChild("logPanel");
    auto& back = panel.addComponent<UiImage>();
    back.color = {0.08f, 0.1f, 0.2f, 0.92f};
    back.size = kPanel;
    panel.addComponent<Button>().size = kPanel;  // nothing behind it moves while it is up
    lines_.reserve(Lines);
    for (int i = 0; i < Lines; ++i) {
        SceneObject& line = panel.createChild("line");
        // Rows run from y 290 down to -230 in steps of 40. Their 820 width, centred at -50, ends
        // at x 360, clear of the buttons, which start at 390.
        line.node().localPosition = {-50, kPanel.y / 2 - 50 - static_cast<float>(i) * kLineHeight,
                                     0};
        auto& text = line.addComponent<UiText>();
        text.fontSize = 17;
        text.color = {0.85f, 0.95f, 1, 1};
        text.alignment = "left";
        text.size = {820, kLineHeight};
        lines_.emplace_back(&text);
    }
    const float right = kPanel.x / 2 - kButton.x / 2 - 10;
    addRoundButton(panel, "close", "icon_close", kButton,
                   {right, kPanel.y / 2 - kButton.y / 2 - 10, 0})
        .getComponent<Button>()
        ->Clicked.subscribeForever([this](Button&, const NoArgs&) { Hide(); });
    addRoundButton(panel, "up", "icon_up", kButton, {right, 60, 0})
        .getComponent<Button>()
        ->Clicked.subscribeForever([this](Button&, const NoArgs&) { ScrollUp(); });
    addRoundButton(panel, "down", "icon_down", kButton, {right, -60, 0})
        .getComponent<Button>()
        ->Clicked.subscribeForever([this](Button&, const NoArgs&) { ScrollDown(); });
    panel_ = &panel;
}

void LogViewer::Show() {
    back_ = 0;
    panel_->setActive(true);
    OverlayStack::opened(*this);
    refresh();
}

void LogViewer::Hide() {
    panel_->setActive(false);
    OverlayStack::closed(*this);
}

void LogViewer::ScrollUp() {
    // Keeps the oldest line from scrolling below the top row. With 20 lines the limit is 6, so a
    // press from 0 moves back 6 rather than the usual 7; with 14 or fewer it stays at 0.
    const int most = std::max(0, static_cast<int>(Log::recent().size()) - Lines);
    back_ = std::min(back_ + Lines / 2, most);
    refresh();
}

void LogViewer::ScrollDown() {
    back_ = std::max(0, back_ - Lines / 2);
    refresh();
}

void LogViewer::Update() {
    // back_ counts from the newest line, so a line logged while scrolled back moves the window on
    // by one.
    if (shown() && Log::written() != shownWritten_) {
        refresh();
    }
}

// The window of lines ending `back_` lines before the newest, oldest at the top.
void LogViewer::refresh() {
    const auto& recent = Log::recent();
    shownWritten_ = Log::written();
    const int newest = static_cast<int>(recent.size()) - 1 - back_;
    for (int i = 0; i < Lines; ++i) {
        // With 20 lines and back_ at 6, newest is 13 and the rows show 0 to 13. With 5 lines and
        // no scroll, the first nine indexes are negative and those rows are blank, leaving the
        // lines at the bottom.
        const int index = newest - (Lines - 1 - i);
        std::string& text = lines_[static_cast<std::size_t>(i)]->text;
        if (index < 0) {
            text.clear();
        } else {
            const LogLine& line = recent[static_cast<std::size_t>(index)];
            text = (line.level == LogLevel::Error ? "! " : "  ") + line.text;
            // The two-character level mark counts towards the limit: 85 characters become 81 plus
            // the dots, 84 in all.
            if (text.size() > kLineCharacters) {
                text.resize(kLineCharacters - 3);
                text += "...";
            }
        }
    }
}

void LogViewer::OnDestroy() {
    OverlayStack::closed(*this);
}

}  // namespace tam
