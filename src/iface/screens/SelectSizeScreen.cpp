/*
 * Builds the size editors and toggles from the values in Data and turns the user's changes into
 * commands for the carcass and the built-in controller. Traffic runs both ways: incoming commands
 * set the same controls, and the toggles' reactions then bring the dependent editors into line. A
 * reaction compares its toggle with the flag in Data where an echo has to be avoided. The height
 * and the plinth limit each other, so their limits are worked out again after a change of either
 * one. The extension controls start disabled and get their real state once the screen has come in.
 */
#include "iface/screens/SelectSizeScreen.h"

#include "Signals.h"
#include "iface/elements/HoryzontalGroup.h"
#include "iface/newtheme/NewThemeRoot.h"
#include "rovu/controller/QuantityHold.h"
#include "rovu/controller/TipController.h"
#include "rovu/main/Data.h"
#include "rovu/signals/BuildInSizeSignals.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/ToggleButton.h"

#include <algorithm>
#include <cmath>

using B = BuildInSizeSignals;

namespace {

constexpr double kPlinthIconSide = 32;

void sendData(const QString& command, double a, double b = 0) {
    Signals::signalData.dispatch(command, a, b);
}

// A value of a design being opened, as a whole number; a missing or unreadable one is 0.
int numberOf(const QString& text) {
    // "250.9" gives 250 and "-3.7" gives -3, as the fraction is cut off. Text that is no number
    // reads as 0, and the check turns "inf" and "nan" into 0 before the cast, which could not hold
    // them.
    const double value = text.toDouble();
    return std::isfinite(value) ? static_cast<int>(std::trunc(value)) : 0;
}

}  // namespace

SelectSizeScreen::SelectSizeScreen() {
    initializeHeader(QStringLiteral("size"), false, true);
    // The controls must exist before the signals are connected, as the handlers use them without a
    // null check.
    build();
    subscriptions() += B::biildinSignal.add(this, &SelectSizeScreen::onBuildIn);
    subscriptions() += B::setSizesSignal.add(this, &SelectSizeScreen::onSizes);
    subscriptions() += transitionInComplete().add([this] { shown(); });
}

SelectSizeScreen::~SelectSizeScreen() = default;

void SelectSizeScreen::build() {
    using namespace runtime::ui;
    // Each editor calls one member function of the screen when its value changes. The range given
    // here starts at 0; the tighter limits are set afterwards.
    auto editor = [](void (SelectSizeScreen::*reaction)(), SelectSizeScreen* self, int value, int maximum,
                     const char* unit, int fieldPercent = 50) {
        return new HoryzontalGroup([self, reaction](HoryzontalGroup&) { (self->*reaction)(); }, value, 0,
                                   maximum, QString::fromLatin1(unit), fieldPercent);
    };
    width_ = editor(&SelectSizeScreen::widthChanged, this, Data::REAL_WIDHT, kMaxSize, "X");
    height_ = editor(&SelectSizeScreen::heightChanged, this, Data::REAL_HEIGHT, kMaxSize, "Y");
    depth_ = editor(&SelectSizeScreen::depthChanged, this, Data::REAL_DEPTH, kMaxDepth, "Z");
    plinth_ = editor(&SelectSizeScreen::plinthChanged, this, Data::REAL_COCOL, kMaxPlinth, "H", 100);
    left_ = editor(&SelectSizeScreen::leftChanged, this, Data::REAL_LEFT, kMaxExtension, "L");
    right_ = editor(&SelectSizeScreen::rightChanged, this, Data::REAL_RIGHT, kMaxExtension, "R");
    width_->setLimits(kMinSize, kMaxSize);
    depth_->setLimits(kMinSize, kMaxDepth);
    left_->setLimits(kMinSize, kMaxExtension);
    right_->setLimits(kMinSize, kMaxExtension);

    plinthToggle_ = checkToggle(pictureIcon(QStringLiteral("cocol"), kPlinthIconSide));
    plinthToggle_->setSelected(Data::USING_COCOL);
    plinth_->setEnabled(plinthToggle_->isSelected());
    // Sets the limits of the height and the plinth, which the fixed limits above leave out. It
    // reads the plinth toggle, so it has to come after the toggle has its state.
    updateLimits();

    leftToggle_ = checkToggle(NewThemeRoot::icon(NewThemeRoot::left_p));
    rightToggle_ = checkToggle(NewThemeRoot::icon(NewThemeRoot::right_p));
    // A selected corner toggle means round and shows the round icon. It stays disabled until its
    // extension is switched on.
    auto corner = [](bool round) {
        ToggleButton* toggle = checkToggle(NewThemeRoot::icon(NewThemeRoot::square));
        toggle->setIconForState(ButtonState::UpSelected, NewThemeRoot::icon(NewThemeRoot::round));
        toggle->setSelected(round);
        toggle->setEnabled(false);
        return toggle;
    };
    leftCorner_ = corner(Data::LEFT_PRYSTROYKA_ROUND);
    rightCorner_ = corner(Data::RIGHT_PRISTROYKA_ROUND);
    left_->setEnabled(false);
    right_->setEnabled(false);

    // The plinth toggle keeps its own width; the plinth editor's card takes the rest of the row.
    LayoutGroup* plinthCard = card({plinth_});
    LayoutGroup* plinthRow = row({plinthToggle_, plinthCard});
    plinthToggle_->layoutData().percentWidth = LayoutData::kUnset;
    plinthCard->layoutData().percentWidth = 100;

    LayoutGroup& content = *contentGroup();
    for (runtime::DisplayObject* item : std::initializer_list<runtime::DisplayObject*>{
             groupLabel(QStringLiteral("label_size")), card({width_}), card({height_}), card({depth_}),
             groupLabel(QStringLiteral("label_base")), plinthRow, groupLabel(QStringLiteral("label_left")),
             row({leftToggle_, leftCorner_}), card({left_}), groupLabel(QStringLiteral("label_right")),
             row({rightToggle_, rightCorner_}), card({right_})}) {
        content.addChild(item);
    }

    // Connected after the starting states are set, so that building the screen does not send the
    // user's commands.
    subscriptions() += plinthToggle_->changed().add([this] { plinthToggled(); });
    subscriptions() += leftToggle_->changed().add([this] { leftToggled(); });
    subscriptions() += rightToggle_->changed().add([this] { rightToggled(); });
    subscriptions() += leftCorner_->changed().add([this] { leftCornerToggled(); });
    subscriptions() += rightCorner_->changed().add([this] { rightCornerToggled(); });

    // The toggle got its state before its reaction was connected, so the starting state is
    // announced here.
    B::biildinSignal.dispatch(B::CHANGE_COCOL_ENABLE, plinthToggle_->isSelected());
}

void SelectSizeScreen::draw() {
    BaseScreen::draw();
    // Once per showing: the size tip points at the width editor once it has its place.
    if (!sizeTipAsked_ && isOnStage()) {
        // Set before the layout runs, so a draw caused by it cannot ask for the tip a second time.
        sizeTipAsked_ = true;
        layOutNow();
        TipController::tipSignal.dispatch(TipController::SIZE_SELECT, width_, QStringLiteral("size"),
                                          QString());
    }
}

void SelectSizeScreen::shown() {
    // The extension toggles were built unselected. With the flag off, setting them would change
    // nothing, so force runs the reaction itself and the editor and corner get their enabled state
    // either way.
    force(*rightToggle_, Data::BUILD_RIGHT_PRISTROYKA, [this] { rightToggled(); });
    force(*leftToggle_, Data::BUILD_LEFT_PRYSTROYKA, [this] { leftToggled(); });
    left_->setCurrentValue(Data::REAL_LEFT);
    right_->setCurrentValue(Data::REAL_RIGHT);
    leftCorner_->setSelected(Data::LEFT_PRYSTROYKA_ROUND);
    rightCorner_->setSelected(Data::RIGHT_PRISTROYKA_ROUND);
}

void SelectSizeScreen::force(runtime::ui::ToggleButton& toggle, bool on,
                             const std::function<void()>& reaction) {
    // A changed state runs the reaction through the toggle's own signal, an unchanged one by the
    // direct call. Calling it in both cases would run it twice. The reaction passed in must
    // therefore be the one connected to that toggle.
    if (toggle.isSelected() != on) {
        toggle.setSelected(on);
    } else {
        reaction();
    }
}

// ---- Commands handled ----

void SelectSizeScreen::onBuildIn(const QString& command, bool flag) {
    // The same signal also carries the commands this screen sends; those match neither branch and
    // are ignored.
    if (command == B::SCREEN_LEFT_PRIST_CHANGE) {
        force(*leftToggle_, flag, [this] { leftToggled(); });
    } else if (command == B::SCREEN_RIGHT_PRIST_CHANGE) {
        force(*rightToggle_, flag, [this] { rightToggled(); });
    }
}

void SelectSizeScreen::onSizes(const QString& command, const QString& value) {
    if (command == B::SET_WID) {
        width_->setCurrentValue(numberOf(value));
    } else if (command == B::SET_HEI) {
        height_->setCurrentValue(numberOf(value));
    } else if (command == B::SET_DEP) {
        depth_->setCurrentValue(numberOf(value));
    } else if (command == B::SET_COCOL) {
        plinth_->setCurrentValue(numberOf(value));
    } else if (command == B::SET_COCOL_DISABLE) {
        // The editor is enabled exactly when the plinth is on, so it tells whether the toggle has
        // to move. Moving it runs plinthToggled.
        if (plinth_->getEnabled()) {
            plinthToggle_->setSelected(false);
        }
    } else if (command == B::SET_COCOL_ENABLE) {
        if (!plinth_->getEnabled()) {
            plinthToggle_->setSelected(true);
        }
    } else if (command == B::SET_LEFT) {
        left_->setCurrentValue(numberOf(value));
    } else if (command == B::SET_RIGHT) {
        right_->setCurrentValue(numberOf(value));
    } else if (command == B::SET_LEFT_ROUND) {
        // Just the exact text "true" means round; other text means square. The shape command goes
        // out even when the toggle already shows that shape.
        force(*leftCorner_, value == QStringLiteral("true"), [this] { leftCornerToggled(); });
    } else if (command == B::SET_RIGHT_ROUND) {
        force(*rightCorner_, value == QStringLiteral("true"), [this] { rightCornerToggled(); });
    }
    // Whatever an opened design brings, the limits follow its height and plinth.
    updateLimits();
}

// ---- The user's changes ----

int SelectSizeScreen::shownWidth() const {
    // An editor holding 0 or less gives way to the size in Data, so an editor at 0 with 1800 in
    // Data gives 1800.
    return width_->currentValue() > 0 ? width_->currentValue() : Data::REAL_WIDHT;
}

int SelectSizeScreen::shownHeight() const {
    return height_->currentValue() > 0 ? height_->currentValue() : Data::REAL_HEIGHT;
}

void SelectSizeScreen::redraw(int width, int height) {
    // One change: the price model hears the quantities once, of the carcass as it stands at the end.
    const QuantityHold oneChange;
    // The hold above lasts until the end of the method, so it needs its name: an unnamed one would
    // end at once.
    sendData(Signals::DATA_NEW_ROVU, width, height);
    // The plinth is applied again at the scale of the new size, when it still fits in the carcass.
    const int plinth = plinth_->currentValue();
    // A plinth of 120 in a height of 400 is sent again, one of 400 is not, as it would leave no
    // carcass above it. A plinth of 0 is sent too.
    if (plinthToggle_->isSelected() && plinth >= 0 && plinth < height) {
        sendData(Signals::DATA_SET_COCOL, plinth);
    }
    // Drawn a second time so that the carcass takes in the plinth just applied.
    sendData(Signals::DATA_NEW_ROVU, width, height);
}

void SelectSizeScreen::updateLimits() {
    // With a plinth of 120 switched on, the height must be at least 220; switched off, 100. A
    // height of 2400 allows the full 500 for the plinth, a height of 400 allows 300, and a height
    // of 100 or less allows 0.
    const int plinthRoom = plinthToggle_->isSelected() ? std::max(0, plinth_->currentValue()) : 0;
    height_->setLimits(plinthRoom + kMinSize, kMaxSize);
    plinth_->setLimits(0, std::clamp(shownHeight() - kMinSize, 0, kMaxPlinth));
}

// The editors call back only with sizes within their limits.
void SelectSizeScreen::widthChanged() {
    // The other measure comes from the design and not from its editor.
    redraw(width_->currentValue(), Data::REAL_HEIGHT);
}

void SelectSizeScreen::heightChanged() {
    redraw(Data::REAL_WIDHT, height_->currentValue());
    updateLimits();
}

void SelectSizeScreen::depthChanged() {
    sendData(Signals::DATA_NEW_ROVU_DEPTH, depth_->currentValue());
}

void SelectSizeScreen::plinthChanged() {
    // The plinth goes first, so that the redraw after it already uses the new one.
    sendData(Signals::DATA_SET_COCOL, plinth_->currentValue());
    sendData(Signals::DATA_NEW_ROVU, shownWidth(), shownHeight());
    updateLimits();
}

void SelectSizeScreen::plinthToggled() {
    const bool on = plinthToggle_->isSelected();
    B::biildinSignal.dispatch(B::CHANGE_COCOL_ENABLE, on);
    sendData(Signals::DATA_NEW_ROVU, shownWidth(), shownHeight());
    // Keeps the editor's enabled state equal to the toggle, which onSizes relies on. The number in
    // the editor is kept while the plinth is off.
    plinth_->setEnabled(on);
    updateLimits();
}

void SelectSizeScreen::leftToggled() {
    const bool on = leftToggle_->isSelected();
    // If the flag in Data already has this state, the change came from there and is not sent back.
    // The controls below are updated in both cases.
    if (Data::BUILD_LEFT_PRYSTROYKA != on) {
        B::biildinSignal.dispatch(B::CHANGE_LEFT_PRISTRYKA, on);
    }
    left_->setEnabled(on);
    leftCorner_->setEnabled(on);
}

void SelectSizeScreen::rightToggled() {
    const bool on = rightToggle_->isSelected();
    if (Data::BUILD_RIGHT_PRISTROYKA != on) {
        B::biildinSignal.dispatch(B::CHANGE_RIGHT_PRISTRYKA, on);
    }
    right_->setEnabled(on);
    rightCorner_->setEnabled(on);
}

void SelectSizeScreen::leftCornerToggled() {
    // Data is written before the command goes out, so a listener reading the flag finds the new
    // shape. The command itself tells the shape; its number is 0 either way.
    Data::LEFT_PRYSTROYKA_ROUND = leftCorner_->isSelected();
    sendData(Data::LEFT_PRYSTROYKA_ROUND ? Signals::SET_LEFT_ROUND : Signals::SET_LEFT_KVADRA, 0);
}

void SelectSizeScreen::rightCornerToggled() {
    Data::RIGHT_PRISTROYKA_ROUND = rightCorner_->isSelected();
    sendData(Data::RIGHT_PRISTROYKA_ROUND ? Signals::SET_RIGHT_ROUND : Signals::SET_RIGHT_KVADRA, 0);
}

void SelectSizeScreen::leftChanged() {
    // The width is just sent; unlike the corner shape, it is not written to Data here.
    sendData(Signals::DATA_LEFT_PRISTROYKA, left_->currentValue());
}

void SelectSizeScreen::rightChanged() {
    sendData(Signals::DATA_RIGHT_PRISTROYKA, right_->currentValue());
}
