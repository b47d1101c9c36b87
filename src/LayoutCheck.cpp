/*
 * Walks the running program through a fixed list of places and audits the layout at each. The
 * constructor subscribes to the program's signals, which hand over the interface frame and tell
 * when the catalogue and start-up are done; started() then gathers the table texts and builds the
 * visits. From there single-shot timers drive the work: next() performs a visit, the event loop
 * runs while the place settles, and lookAt() audits it before calling next() again. The visits
 * share one live interface, so later ones build on the panels that earlier ones left open. Faults
 * collect in faults_, which decides the exit code in finish().
 */
#include "LayoutCheck.h"

#include "DurUvev.h"
#include "Signals.h"
#include "iface/IfaceMain.h"
#include "iface/QevContainer.h"
#include "iface/elements/FinalContainer.h"
#include "iface/elements/GalleryPanel.h"
#include "iface/elements/MyPanel.h"
#include "iface/elements/SaveSidePanel.h"
#include "iface/screens/FinalScreen.h"
#include "rovu/controller/AdController.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/controller/TipController.h"
#include "rovu/items/MessageItem.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "rovu/main/Visualizator.h"
#include "rovu/signals/IfaceSingnals.h"
#include "rovu/signals/MessageSignal.h"
#include "rovu/signals/SpaceSignals.h"
#include "rovu/signals/VisualSignals.h"
#include "runtime/assets/AssetManager.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TouchDispatcher.h"
#include "runtime/services/LocalAdClient.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Callout.h"
#include "runtime/ui/Header.h"
#include "runtime/ui/LayoutAudit.h"
#include "runtime/ui/PopUpManager.h"
#include "runtime/ui/ScreenNavigator.h"
#include "runtime/ui/Scroller.h"
#include "runtime/ui/TabBar.h"
#include "runtime/ui/TextInput.h"
#include "runtime/ui/ToggleButton.h"
#include "runtime/ui/Toolkit.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>

namespace {

// Every text of the program's table in the current language: these must show whole.
QSet<QString> tableTexts() {
    QSet<QString> texts;
    // Without an asset manager the set stays empty, and mustShowWhole() then demands only numbers
    // whole.
    if (!Rovu::assets) {
        return texts;
    }
    const QJsonObject table = Rovu::assets->getObject(QStringLiteral("errordata"));
    const QJsonObject strings = table.value(QStringLiteral("strings")).toObject();
    // The table supplies just the keys; the text comes from Data, the same lookup for the current
    // language that the errors and tips below use.
    for (auto it = strings.begin(); it != strings.end(); ++it) {
        texts.insert(Data::getString(it.key()));
    }
    const QJsonObject errors = table.value(QStringLiteral("errors")).toObject();
    for (auto it = errors.begin(); it != errors.end(); ++it) {
        for (const char* field : {"header", "description"}) {
            texts.insert(Data::getErrorString(it.key(), QLatin1String(field)));
        }
        const QJsonObject solutions = it.value().toObject().value(QStringLiteral("solution")).toObject();
        for (auto s = solutions.begin(); s != solutions.end(); ++s) {
            texts.insert(Data::getSolutionString(it.key(), s.key()));
        }
    }
    const QJsonObject tips = table.value(QStringLiteral("tips")).toObject();
    for (auto it = tips.begin(); it != tips.end(); ++it) {
        texts.insert(Data::getTip(it.key()));
        const QJsonObject steps = it.value().toObject();
        for (auto s = steps.begin(); s != steps.end(); ++s) {
            texts.insert(Data::getComplexTip(it.key(), s.key()));
        }
    }
    // An empty entry would make mustShowWhole() answer true for a blank text.
    texts.remove(QString());
    return texts;
}

// Whether a text shown must be whole: a text of the table, one made of a table text and what
// follows it ("Door №1"), or a number (sizes, prices). Names from the catalogue or a user may be
// shortened.
bool mustShowWhole(const QSet<QString>& table, const QString& text) {
    // Runs of white space and line breaks become single spaces. The raw text is tried as well,
    // because the table entries are not simplified and one with a line break matches only in its
    // raw form.
    const QString t = text.simplified();
    if (table.contains(t) || table.contains(text)) {
        return true;
    }
    // Digits, spaces and number signs, then at most four other characters for a unit: "1200 mm"
    // matches, "1200 metres" does not because six letters follow the number.
    static const QRegularExpression number(QStringLiteral("^[\\d\\s.,:%+\\-×x]+\\S{0,4}$"));
    if (number.match(t).hasMatch()) {
        return true;
    }
    for (const QString& own : table) {
        // The character after the table text must not be a letter, so "Door" covers "Door 2" but
        // not "Doorway". Entries under three characters are left out, as they would begin too many
        // unrelated texts. The size test comes before at(), which must not be given an index past
        // the end.
        if (own.size() >= 3 && t.startsWith(own) &&
            (t.size() == own.size() || !t.at(own.size()).isLetter())) {
            return true;
        }
    }
    return false;
}

// Presses and releases at one point with no move between. The first validation puts the controls
// where the touch expects them, the second lays out what the tap changed before the caller goes
// on.
void tapAt(runtime::Stage& stage, QPointF at) {
    Rovu::toolkit->validate();
    stage.touches().touchBegan(at);
    stage.touches().touchEnded(at);
    Rovu::toolkit->validate();
}

// Validates before reading the bounds, since the centre of a stale layout could lie on another
// control. A null, hidden or off-stage object is passed over silently, and the visit then audits
// whatever is on the screen.
void tapOn(runtime::Stage& stage, const runtime::DisplayObject* object) {
    Rovu::toolkit->validate();
    if (object && object->isOnStage() && object->isVisible()) {
        tapAt(stage, object->getBounds(nullptr).center());
    }
}

// A header widget tapped where the user finds it: on the bar, or in the bar's menu.
void tapHeaderWidget(runtime::Stage& stage, runtime::ui::Header& bar, const runtime::DisplayObject* widget) {
    const auto inMenu = bar.overflowItems();
    // A widget that did not fit on the bar is reached through the menu, so the overflow button is
    // tapped first and the widget's bounds are read only after that.
    if (std::find(inMenu.begin(), inMenu.end(), widget) != inMenu.end()) {
        tapOn(stage, bar.overflowButton());
    }
    tapOn(stage, widget);
}

// The scrolling controls on show, outermost first.
void scrollersIn(runtime::DisplayObject& object, std::vector<runtime::ui::Scroller*>& found) {
    // A hidden object ends the descent, so visible children of a hidden parent are not collected.
    if (!object.visible()) {
        return;
    }
    if (auto* scroller = dynamic_cast<runtime::ui::Scroller*>(&object)) {
        found.push_back(scroller);
    }
    for (QGraphicsItem* child : object.childItems()) {
        // Children that are not display objects are skipped together with what lies below them.
        if (auto* o = dynamic_cast<runtime::DisplayObject*>(child)) {
            scrollersIn(*o, found);
        }
    }
}

// Depth-first search that starts with the object itself and returns the first match, or nullptr.
// Unlike scrollersIn() it also looks into hidden objects. Accepting null lets the recursion pass
// on a failed cast unchecked.
template <class T>
T* findIn(runtime::DisplayObject* object) {
    if (!object) {
        return nullptr;
    }
    if (auto* found = dynamic_cast<T*>(object)) {
        return found;
    }
    for (QGraphicsItem* child : object->childItems()) {
        if (T* found = findIn<T>(dynamic_cast<runtime::DisplayObject*>(child))) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

// Must be constructed before the application starts: the frame is learned only from its
// "add_iface" signal, and a signal sent earlier would be missed. The catalogue may settle before
// started() runs, so that is kept as a flag.
LayoutCheck::LayoutCheck(DurUvev& app) : app_(app) {
    connections_ +=
        VisualSignals::signalVisual.add([this](const QString& command, runtime::DisplayObject* o) {
            if (command == QStringLiteral("add_iface")) {
                frame_ = dynamic_cast<IfaceMain*>(o);
            }
        });
    connections_ += TipController::gettipSignal.add([this](const QString& command) {
        if (command == TipController::UPDATE_MATERIALS) {
            catalogueSettled_ = true;
        }
    });
    connections_ +=
        MessageSignal::messageSignal.add([this](const QString&, const std::shared_ptr<MessageItem>& notice) {
            // The catalogue could not be loaded.
            if (notice && (notice->itemCode == 1 || notice->itemCode == 3)) {
                catalogueSettled_ = true;
            }
        });
    connections_ += MobileStarterVusk::mobSignal.add([this](const QString& command) {
        if (command == MobileStarterVusk::REMOVE_BACKGROUND) {
            // The splash is taken down by another listener of this same command. Waiting one turn
            // of the event loop lets the dispatch finish, so the check does not begin with the
            // splash still up.
            QTimer::singleShot(0, this, [this] { started(); });
        }
    });
}

LayoutCheck::~LayoutCheck() = default;

void LayoutCheck::started() {
    if (!frame_ || !Rovu::toolkit) {
        std::fprintf(stdout, "start-up: the interface frame did not come up\n");
        QCoreApplication::exit(1);
        // exit() only asks the event loop to stop and then returns, so without this return the
        // code below would go on with a null frame or toolkit.
        return;
    }
    ownTexts_ = tableTexts();
    // Built only now because the visits hold references to the frame, which is known from here on.
    visits_ = visits();
    // The catalogue first, so nothing it brings changes the screens under the check.
    waited_.start();
    connect(&timer_, &QTimer::timeout, this, [this] {
        // Whichever comes first ends the polling. The timer is stopped before next() is scheduled,
        // so the chain of visits is started once, after a further settling time.
        if (catalogueSettled_ || waited_.elapsed() >= kCatalogueMs) {
            timer_.stop();
            QTimer::singleShot(kSettleMs, this, [this] { next(); });
        }
    });
    timer_.start(kPollMs);
}

// Builds the list without running anything. The order is part of the design: the side panel,
// gallery and positioning visits need what the visits before them opened. The actions keep
// references to the stage and the frame, so both must outlive the list.
std::vector<LayoutCheck::Visit> LayoutCheck::visits() {
    runtime::Stage& stage = app_.stage();
    IfaceMain& frame = *frame_;
    std::vector<Visit> list;
    list.push_back({QStringLiteral("start"), [] {}});
    // A notice, so the header shows its notice sign with every other widget.
    list.push_back({QStringLiteral("notice sign"), [this] {
                        closePopUps();
                        MessageSignal::messageSignal.dispatch(MessageSignal::ADD_MESSAGE,
                                                              std::make_shared<MessageItem>(2, false));
                    }});
    // The position in this list is also the tab index that gets tapped, so the order must match
    // the tab bar.
    const QStringList steps = {IfaceMain::SIZE_SELECT,  IfaceMain::BUILDIN,     IfaceMain::MATERIAL_SCREEN,
                               IfaceMain::FIILL_SCREEN, IfaceMain::DOOR_SCREEN, IfaceMain::FINAL_SCREEN};
    for (int i = 0; i < steps.size(); ++i) {
        list.push_back({steps[i] + QStringLiteral(" step"), [this, &stage, &frame, i] {
                            closePopUps();
                            tapOn(stage, frame.tabs().tabAt(i));
                        }});
    }
    // Follows the final step directly, because the order button is looked for on the active
    // screen; if that is not a FinalScreen, nothing is tapped. The mode is read while the list is
    // built, not when the visit runs.
    if (!Data::mobileMode()) {
        list.push_back({QStringLiteral("order form"), [this, &stage, &frame] {
                            closePopUps();
                            if (auto* result = dynamic_cast<FinalScreen*>(frame.navigator().activeScreen())) {
                                tapOn(stage, result->zakazBtn());
                            }
                        }});
    }
    // Goes back to the third tab, index 2 in the steps above, so the header visits that follow
    // start from the materials step.
    list.push_back({QStringLiteral("materials step header"), [this, &stage, &frame] {
                        closePopUps();
                        tapOn(stage, frame.tabs().tabAt(2));
                    }});
    list.push_back({QStringLiteral("header menu"), [this, &stage, &frame] {
                        closePopUps();
                        runtime::ui::Button* more = frame.headerBar().overflowButton();
                        // When there is no overflow button on show, the visit just audits the step
                        // again.
                        if (more && more->visible()) {
                            tapOn(stage, more);
                        }
                    }});
    list.push_back({QStringLiteral("total breakdown"), [this, &stage, &frame] {
                        closePopUps();
                        const auto right = frame.rightWidgets();
                        // The last right-hand widget is taken for the total and the first, in the
                        // next visit, for the notice sign, so reordering the frame's list changes
                        // what both open. back() and front() need a list that is not empty.
                        if (!right.empty()) {
                            tapHeaderWidget(stage, frame.headerBar(), right.back());
                        }
                    }});
    list.push_back({QStringLiteral("notice list"), [this, &stage, &frame] {
                        closePopUps();
                        const auto right = frame.rightWidgets();
                        if (!right.empty()) {
                            tapHeaderWidget(stage, frame.headerBar(), right.front());
                        }
                    }});
    list.push_back({QStringLiteral("settings"), [this] {
                        closePopUps();
                        IfaceSingnals::ifaceSignal.dispatch(IfaceSingnals::SHOW_SETTINGS, nullptr);
                    }});
    for (const QString& id : {IfaceMain::SAVE_SCREEN, IfaceMain::OPEN_SCREEN, IfaceMain::OPEN_FAVORITE,
                              IfaceMain::SAVE_FAVORITE, IfaceMain::LOAD_INTERIOR}) {
        // The id is captured by copy, since the list the loop runs over is gone when the visit is
        // made.
        list.push_back({QStringLiteral("settings ") + id, [this, &frame, id] {
                            closePopUps();
                            frame.settingsNavigator().showScreen(id);
                        }});
    }
    list.push_back({QStringLiteral("save side panel"), [this, &frame] {
                        closePopUps();
                        // The settings opened by the earlier visits are closed first and the first
                        // step is brought back, so the side panel is seen over a plain step
                        // screen.
                        IfaceSingnals::ifaceSignal.dispatch(IfaceSingnals::CLOSE_SETTINGS, nullptr);
                        tapOn(app_.stage(), frame.tabs().tabAt(0));
                        Signals::signalData.dispatch(Signals::SHOW_SAVING_PANEL, 0, 0);
                    }});
    list.push_back({QStringLiteral("save side panel files"), [this, &stage, &frame] {
                        closePopUps();
                        tapOn(stage, &frame.sidePanel().browseButton());
                    }});
    list.push_back({QStringLiteral("alert"), [this, &stage, &frame] {
                        closePopUps();
                        // Saving with an empty name is what brings up the alert. The panel must
                        // still be open from the visits before.
                        frame.sidePanel().nameField().setText(QString());
                        tapOn(stage, &frame.sidePanel().saveButton());
                    }});
    list.push_back({QStringLiteral("gallery"), [this, &stage, &frame] {
                        closePopUps();
                        frame.sidePanel().close();
                        tapHeaderWidget(stage, frame.headerBar(), &frame.galleryButton());
                    }});
    for (int tab = 0; tab < 4; ++tab) {
        // The index is captured by value, counting from 0 while the place name counts from 1. The
        // tab bar is searched for anew at each visit, and a gallery that is not there leads to no
        // tap.
        list.push_back({QStringLiteral("gallery tab %1").arg(tab + 1), [this, &stage, &frame, tab] {
                            closePopUps();
                            auto* gallery = dynamic_cast<GalleryPanel*>(frame.gallery());
                            if (auto* tabs =
                                    findIn<runtime::ui::TabBar>(gallery ? gallery->panel() : nullptr)) {
                                tapOn(stage, tabs->tabAt(tab));
                            }
                        }});
    }
    // The gallery's "my designs" tab asks for it before it lists them.
    list.push_back({QStringLiteral("sign-in panel"), [this] {
                        closePopUps();
                        IfaceSingnals::ifaceSignal.dispatch(IfaceSingnals::SHOW_SIGN_IN, nullptr);
                    }});
    // The background picture's settings screen opens it once a picture is chosen.
    list.push_back({QStringLiteral("positioning panel"), [this] {
                        closePopUps();
                        // Puts away the sign-in and gallery panels that earlier visits left open
                        // before the positioning starts.
                        IfaceSingnals::ifaceSignal.dispatch(IfaceSingnals::CLOSE_SIGN_IN, nullptr);
                        IfaceSingnals::ifaceSignal.dispatch(IfaceSingnals::REMOVE_GALLERY_PANEL, nullptr);
                        IfaceSingnals::ifaceSignal.dispatch(IfaceSingnals::START_POSITIONER, nullptr);
                    }});
    list.push_back({QStringLiteral("picture dialog"), [this] {
                        closePopUps();
                        IfaceSingnals::ifaceSignal.dispatch(IfaceSingnals::FINISH_POSITIONER, nullptr);
                        SpaceSignals::visualizer3DSignal.dispatch(SpaceSignals::MAKE_2_SNAP_SHOOT, nullptr,
                                                                  QPointF(0, 0), 0, 0);
                    }});
    return list;
}

void LayoutCheck::next() {
    if (nextVisit_ >= visits_.size()) {
        finish();
        return;
    }
    // The index moves on before the action runs, and the place name is copied below because the
    // timer's callback outlives this reference.
    const Visit& visit = visits_[nextVisit_++];
    visit.act();
    const QString place = visit.place;
    // The wait goes through the event loop, so timers, signals and drawing run before the look.
    // The stack does not grow, as each next() returns once its timer is set. With mobile mode off
    // the 30 places take at least 12 seconds (30 × 400 ms).
    QTimer::singleShot(kSettleMs, this, [this, place] {
        lookAt(place);
        next();
    });
}

void LayoutCheck::lookAt(const QString& place) {
    auditAll(place);
    // Every scrolling list on show, a page at a time, back to where it was.
    std::vector<runtime::ui::Scroller*> scrollers;
    scrollersIn(Rovu::toolkit->root(), scrollers);
    for (runtime::ui::Scroller* scroller : scrollers) {
        const double page = scroller->viewPortHeight();
        const double end = scroller->maxVerticalScrollPosition();
        // A list with nothing to scroll was covered by the first audit, and a page height of zero
        // would keep the loop below from advancing.
        if (page <= 0 || end <= 0) {
            continue;
        }
        const double start = scroller->verticalScrollPosition();
        // Stops one page apart, the last exactly at the end: with a page of 300 and an end of 700
        // the positions are 300, 600 and 700, and with an end of 600 they are 300 and 600.
        for (double at = page; at < end + page; at += page) {
            scroller->setScrollPosition(scroller->horizontalScrollPosition(), std::min(at, end));
            auditAll(place + QStringLiteral(" (scrolled)"));
        }
        scroller->setScrollPosition(scroller->horizontalScrollPosition(), start);
    }
}

void LayoutCheck::auditAll(const QString& place) {
    runtime::Stage& stage = app_.stage();
    runtime::ui::LayoutAudit::Options options;
    options.stage = QRectF(0, 0, stage.stageWidth(), stage.stageHeight());
    // An inch is 25.4 mm, and the scale factor turns pixels into points: at 320 dpi and a factor
    // of 2, one point is 25.4 × 2 / 320 = 0.159 mm. The lower bound of 1 keeps an unset dpi from
    // dividing by zero.
    options.millimetresPerPoint = 25.4 * stage.contentScaleFactor() / std::max(1, stage.dpi());
    options.mustShowWhole = [this](const QString& text) { return mustShowWhole(ownTexts_, text); };
    runtime::ui::LayoutAudit audit(options);
    if (AdController* ads = app_.ads(); ads && ads->client()) {
        // Asked again at every audit, since a banner may come or go between places; with no banner
        // area nothing is kept clear.
        if (const std::optional<QRectF> banner = ads->client()->bannerArea()) {
            const auto* local = dynamic_cast<const runtime::LocalAdClient*>(ads->client());
            audit.keepClear(QStringLiteral("banner"), *banner, local ? local->banner() : nullptr);
        }
    }
    // The drawing layers belong to the object two levels above the frame. If either parent is
    // absent or of another type, the drawings are not watched but the controls are still audited.
    if (auto* layers = dynamic_cast<Visualizator*>(frame_->parent() ? frame_->parent()->parent() : nullptr)) {
        audit.watch(QStringLiteral("drawing"), &layers->contentContainer());
        audit.watch(QStringLiteral("door drawing"), &layers->doorContainer());
        audit.watch(QStringLiteral("dimension lines"), &layers->outlineContainer());
        audit.watch(QStringLiteral("door dimension lines"), &layers->outlineContainerDoors());
        audit.watch(QStringLiteral("result drawing"), &layers->scrollContainer());
    }
    for (const QString& fault : audit.faults(*Rovu::toolkit)) {
        const QString line = place + QStringLiteral(": ") + fault;
        // The key is place and fault together. All scrolled positions of a place share one name,
        // so a fault repeated on several pages is printed once, while the same fault at another
        // place gets its own line.
        if (!faults_.contains(line)) {
            faults_ << line;
            std::fprintf(stdout, "%s\n", qPrintable(line));
            // Flushed line by line, so the report is complete up to this point even when output
            // goes to a pipe or the program ends early.
            std::fflush(stdout);
        }
    }
}

void LayoutCheck::closePopUps() {
    runtime::ui::Toolkit& toolkit = *Rovu::toolkit;
    for (runtime::DisplayObject* popUp : toolkit.popUps().popUps()) {
        // Alerts and callouts are closed through their own close(); any other pop-up is taken
        // straight off the manager.
        if (auto* alert = dynamic_cast<runtime::ui::Alert*>(popUp)) {
            alert->close();
        } else if (auto* callout = dynamic_cast<runtime::ui::Callout*>(popUp)) {
            callout->close();
        } else {
            toolkit.popUps().removePopUp(popUp);
        }
    }
    // Lays out the screen without the pop-ups before the visit goes on to its own action.
    toolkit.validate();
}

void LayoutCheck::finish() {
    QCoreApplication::exit(faults_.isEmpty() ? 0 : 1);
}
