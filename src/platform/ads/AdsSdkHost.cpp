#include "platform/ads/AdsSdkHost.h"

#include "engine/session/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OverlayStack.h"
#include "engine/ui/UiImage.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/BannerView.h"

namespace tam {
namespace {

constexpr Color kCardColour{0x9B / 255.0f, 0x30 / 255.0f, 1.0f, 1.0f};
constexpr Color kBannerColour{1.0f, 0.85f, 0.25f, 1.0f};
constexpr Color kWhite{1, 1, 1, 1};
// The cross is the largest and starkest thing on the card (ink on cream), well above the 64
// pixels a small finger needs, so a child sees at once how to make the card go.
constexpr Vec2 kCloseSize{128, 128};
// One board cell of the card's piece: a bulb drawn a quarter larger than on the board.
constexpr float kPictureCell = 240;
// Where the card's parts sit, as fractions of the screen height from its middle.
constexpr float kTitleAt = 0.36f;
constexpr float kPictureAt = 0.08f;
constexpr float kFactAt = -0.26f;

UiText& addText(SceneObject& object, std::string text, int fontSize, Vec2 size, Color colour) {
    auto& label = object.addComponent<UiText>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.size = size;
    label.color = colour;
    return label;
}

}  // namespace

void AdsSdkHost::Awake() {
    object().addComponent<Canvas>().sortingOrder = SortingOrder;
    buildBanner();
    buildCard();
    // Has to come after both builders, because it dereferences the banner, the card's image and
    // blocker and the close control.
    layOut();
}

void AdsSdkHost::buildBanner() {
    SceneObject& strip = object().createChild("banner");
    const AdSize size = AdSize::Banner();
    const Vec2 extent{static_cast<float>(size.width), static_cast<float>(size.height)};
    auto& image = strip.addComponent<UiImage>();
    image.color = kBannerColour;
    image.size = extent;
    addText(strip, "Tamborel: build a circuit, light a bulb!", 16, extent, {0.2f, 0.1f, 0.3f, 1});
    auto& button = strip.addComponent<Button>();
    button.size = extent;
    button.Clicked.subscribeForever(
        [](Button&, const NoArgs&) { AdsSdk::instance().bannerTapped(); });
    strip.setActive(false);
    banner_ = &strip;
}

void AdsSdkHost::buildCard() {
    SceneObject& card = object().createChild("card");
    cardImage_ = &card.addComponent<UiImage>();
    cardImage_->color = kCardColour;
    // A control without handlers over the whole card: it takes every touch, so nothing on the
    // board behind the card moves while it is up. Only its close control does anything.
    cardBlocker_ = &card.addComponent<Button>();
    title_ = &card.createChild("title");
    addText(*title_, "Did you know?", 56, {900, 90}, kWhite);
    picture_ = &card.createChild("picture");
    picture_->addComponent<UiImage>().color = kWhite;
    fact_ = &addText(card.createChild("fact"), "", 36, {900, 160}, kWhite);
    SceneObject& close = card.createChild("close");
    auto& closeImage = close.addComponent<UiImage>();
    closeImage.image = "card_close";
    closeImage.size = kCloseSize;
    closeImage.color = kWhite;
    auto& button = close.addComponent<Button>();
    button.size = kCloseSize;
    button.Clicked.subscribeForever([](Button&, const NoArgs&) { AdsSdk::instance().closeCard(); });
    card.setActive(false);
    card_ = &card;
    close_ = &close;
}

void AdsSdkHost::Update() {
    AdsSdk& sdk = AdsSdk::instance();
    sdk.closeCardWhenDue();
    sdk.deliverPending();
    banner_->setActive(sdk.visibleBanner() != nullptr);
    if (sdk.cardOpen() != card_->activeSelf()) {
        card_->setActive(sdk.cardOpen());
        if (sdk.cardOpen()) {
            OverlayStack::opened(*this);
        } else {
            OverlayStack::closed(*this);
        }
    }
    if (fact_->text != sdk.cardFact()) {
        fact_->text = sdk.cardFact();
        UiImage* picture = picture_->getComponent<UiImage>();
        picture->image = sdk.cardPicture();
        picture->size = {kPictureCell * static_cast<float>(sdk.cardPictureCells()), kPictureCell};
    }
    layOut();
}

void AdsSdkHost::closeOnBack() {
    AdsSdk::instance().closeCard();
    card_->setActive(false);
    OverlayStack::closed(*this);
}

void AdsSdkHost::OnDestroy() {
    OverlayStack::closed(*this);
}

void AdsSdkHost::layOut() {
    // Canvas units are pixels from the screen centre here (the canvas has no scaler).
    const Vec2 screen = Engine::current().screenSize();
    const AdSize size = AdSize::Banner();
    banner_->node().localPosition = {screen.x / 2 - static_cast<float>(size.width) / 2,
                                     screen.y / 2 - static_cast<float>(size.height) / 2, 0};
    cardImage_->size = screen;
    cardBlocker_->size = screen;
    title_->node().localPosition = {0, screen.y * kTitleAt, 0};
    picture_->node().localPosition = {0, screen.y * kPictureAt, 0};
    fact_->node().localPosition = {0, screen.y * kFactAt, 0};
    close_->node().localPosition = {screen.x / 2 - kCloseSize.x * 0.75f,
                                    screen.y / 2 - kCloseSize.y * 0.75f, 0};
}

}  // namespace tam
