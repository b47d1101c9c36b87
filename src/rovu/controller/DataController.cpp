/*
 * Keeps the wardrobe design on three boards, the carcass and a left and a right extension, and
 * turns bus commands, loaded records and touches into changes of their members. Sizes arrive in
 * millimetres, are stored whole in Data, and reach the boards as points at the scale getKoef works
 * out, so the scale has to be set before members are made. Tools and drags subscribe to the stage
 * touches while they last and pick a board by finger position or by membership. A load clears the
 * design, adds members record by record and links them to their parents at the end. Edits that
 * affect the quantities finish in updateCost, which sends them out or postpones them while a
 * QuantityHold is in force.
 */
#include "rovu/controller/DataController.h"

#include "rovu/controller/TipController.h"

#include "Signals.h"
#include "rovu/controller/QuantityHold.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/data/MainData.h"
#include "rovu/data/PristroykaData.h"
#include "rovu/data/elements/RovuElement.h"
#include "rovu/data/elements/RovuElementData.h"
#include "rovu/main/Data.h"
#include "rovu/signals/BuildInSizeSignals.h"
#include "rovu/signals/CostSignals.h"
#include "rovu/signals/SpaceSignals.h"
#include "rovu/signals/VisualSignals.h"
#include "runtime/display/Touch.h"
#include "runtime/display/TouchDispatcher.h"
#include "utils/display/DisplayUtilsMod.h"

#include <QImage>

#include <cmath>
#include <limits>
#include <utility>

namespace {

// These names are written into members as their additional name and compared with the names in
// loaded records, so a changed spelling would make stored frame members load as ordinary ones.
const QString kLeft = QStringLiteral("left");
const QString kRight = QStringLiteral("right");
const QString kUp = QStringLiteral("up");
const QString kDown = QStringLiteral("down");

// Position lies across the member and begin to end along it, all in board points: a vertical has
// its x as position and spans y, a horizontal has its y as position and spans x. The kind defaults
// to a plain shelf or partition record, POLKA.
std::shared_ptr<RovuElement> makeMember(const QString& type, double position, double begin, double end,
                                        const QString& kind = RovuElement::POLKA) {
    return std::make_shared<RovuElement>(position, begin, end, nullptr, nullptr, type, kind);
}

bool knownKind(const QString& kind) {
    return kind == RovuElement::POLKA || kind == RovuElement::VESHALKA || kind == RovuElement::YACHIK;
}

bool knownType(const QString& type) {
    return type == SchemeElement::VERTICAL || type == SchemeElement::HORYZONTAL;
}

// QString::number writes a double with six significant digits, so a width of 2400 goes out as
// "2400" and a band of 35.71428 as "35.7143".
void save(const QString& command, double value) {
    SaveOpenController::savesingal.dispatch(command, QString::number(value), QImage());
}

}  // namespace

// The three boards live as long as the controller and are shared, not copied, with the save side:
// clearing a design empties them but does not replace them, so pointers handed out here stay valid
// for later designs.
DataController::DataController(runtime::TouchDispatcher& touches)
    : touches_(touches),
      main_(std::make_shared<MainData>()),
      left_(std::make_shared<PristroykaData>()),
      right_(std::make_shared<PristroykaData>()) {
    buses_ += Signals::signalData.add(this, &DataController::onData);
    buses_ += Signals::moveSignal.add(this, &DataController::onMove);
    buses_ += SaveOpenController::uploadSignal.add(this, &DataController::onUpload);
    buses_ += BuildInSizeSignals::biildinSignal.add(this, &DataController::onBuildIn);
    buses_ += QuantityHold::released().add([this] {
        // The flag is cleared before updateCost runs. If that call is itself postponed by another
        // hold, it sets the flag again and the request survives; clearing afterwards would lose
        // it.
        if (std::exchange(quantitiesDue_, false)) {
            updateCost();
        }
    });
    SaveOpenController::complexSignal.dispatch(SaveOpenController::SET_DATA, main_);
    SaveOpenController::complexSignal.dispatch(SaveOpenController::SET_PRISTROYKA_LEFT, left_);
    SaveOpenController::complexSignal.dispatch(SaveOpenController::SET_PRISTROYKA_RIGHT, right_);
}

// The touch handlers capture this, so they are cut before anything is torn down. A tool member
// that was never placed is on no board and would be missed by the loop below, hence its separate
// disposal.
DataController::~DataController() {
    placing_.disconnect();
    dragging_.disconnect();
    if (expander_ && !boardHolding(*expander_)) {
        expander_->disposeElement();
    }
    for (SchemeDataHolder* board :
         {static_cast<SchemeDataHolder*>(main_.get()), static_cast<SchemeDataHolder*>(left_.get()),
          static_cast<SchemeDataHolder*>(right_.get())}) {
        board->disposeData();
    }
}

// Gives null for an unknown name and also while there is no frame, as after clearMain, so a caller
// has to test the result.
std::shared_ptr<RovuElement> DataController::frame(const QString& name) const {
    if (name == kLeft)
        return frame_.left;
    if (name == kRight)
        return frame_.right;
    if (name == kUp)
        return frame_.up;
    if (name == kDown)
        return frame_.down;
    return nullptr;
}

// ---- Scale ----

bool DataController::validSize(double mm) {
    // The limits protect the casts to int that follow: 0.6 would be cut to a size of 0, and NaN or
    // a value above the int range has no defined conversion.
    return std::isfinite(mm) && mm >= 1 && mm <= std::numeric_limits<int>::max();
}

// Works out the scale and the carcass origin from a size in millimetres. Data is written after the
// last check, so a false return leaves the former size, scale and origin together and consistent.
bool DataController::getKoef(double wid, double hei) {
    if (!validSize(wid) || !validSize(hei) || Data::MAX_WID <= 0 || Data::MAX_HEI <= 0) {
        return false;
    }
    // Whole millimetres once, and the same whole values for the scale and the centring: the carcass
    // then fills its box exactly.
    const int w = static_cast<int>(wid);
    const int h = static_cast<int>(hei);
    const QTransform fit =
        DisplayUtilsMod::fitIntoRect(w, h, QRectF(0, 0, Data::MAX_WID, Data::MAX_HEI), false);
    const double koef = fit.m11();
    if (!std::isfinite(koef) || koef <= 0) {
        return false;
    }
    Data::REAL_WIDHT = w;
    Data::REAL_HEIGHT = h;
    Data::KOEF = koef;
    // The origin centres the drawing and is cut to whole points. With a scale of 0.2 and CENTER_X
    // at 500, a 2000 mm carcass is 400 points wide and starts at 500 - 200 = 300.
    Data::ROVU_X = static_cast<int>(Data::CENTER_X - w * koef / 2);
    Data::ROVU_Y = static_cast<int>(Data::CENTER_Y - h * koef / 2);
    return true;
}

// ---- Commands ----

void DataController::onData(const QString& command, double a, double b) {
    if (command == Signals::DATA_NEW_ROVU) {
        redraw(a, b);
    } else if (command == Signals::DATA_NEW_ROVU_DEPTH) {
        changeDepth(a);
    } else if (command == Signals::DATA_SET_COCOL_AND_KOEF) {
        setCocol(a);
    } else if (command == Signals::DATA_ADD_HORYZONTAL) {
        startTool(Tool::Shelf);
    } else if (command == Signals::DATA_ADD_VERTICAL) {
        startTool(Tool::Partition);
    } else if (command == Signals::DATA_ADD_VESHALKA) {
        startTool(Tool::Rail);
    } else if (command == Signals::DATA_ADD_YACHIK) {
        startTool(Tool::Drawer);
    } else if (command == Signals::CLEAR_ROVU) {
        clearForLoad();
    } else if (command == Signals::ADD_PRISTROYKA_LEFT || command == Signals::ADD_PRISTROYKA_RIGHT) {
        const bool isLeft = command == Signals::ADD_PRISTROYKA_LEFT;
        // Adding an extension takes the width remembered in Data and ignores the command's
        // numbers; the DATA_LEFT_PRISTROYKA and DATA_RIGHT_PRISTROYKA commands are the ones that
        // bring a new width.
        const int width = isLeft ? Data::REAL_LEFT : Data::REAL_RIGHT;
        buildPristroyka(isLeft, width);
        updateCost();
        save(isLeft ? SaveOpenController::SAVE_LEFT : SaveOpenController::SAVE_RIGHT, width);
    } else if (command == Signals::REMOVE_PRISTROYKA_LEFT || command == Signals::REMOVE_PRISTROYKA_RIGHT) {
        // The remembered width is not reset here, so adding the same extension again rebuilds it
        // as wide as before.
        extension(command == Signals::REMOVE_PRISTROYKA_LEFT).clearAll();
        updateCost();
    } else if (command == Signals::DATA_LEFT_PRISTROYKA || command == Signals::DATA_RIGHT_PRISTROYKA) {
        const bool isLeft = command == Signals::DATA_LEFT_PRISTROYKA;
        // Checked before Data is touched, so a refused width leaves both the remembered value and
        // the extension on the board unchanged.
        if (!validSize(a)) {
            return;
        }
        (isLeft ? Data::REAL_LEFT : Data::REAL_RIGHT) = static_cast<int>(a);
        buildPristroyka(isLeft, static_cast<int>(a));
        updateCost();
        save(isLeft ? SaveOpenController::SAVE_LEFT : SaveOpenController::SAVE_RIGHT, static_cast<int>(a));
    } else if (command == Signals::SET_LEFT_ROUND) {
        // The flag tells the board which side it stands on, true for left, as with the isLeft
        // passed in uploadPristroyka.
        left_->setRound(true);
    } else if (command == Signals::SET_LEFT_KVADRA) {
        left_->setKvadra();
    } else if (command == Signals::SET_RIGHT_ROUND) {
        right_->setRound(false);
    } else if (command == Signals::SET_RIGHT_KVADRA) {
        right_->setKvadra();
    } else if (command == Signals::HIDE_ALL_PRYSTROYKI) {
        left_->hide(true);
        right_->hide(true);
    } else if (command == Signals::SHOW_ALL_PRYSTROYKI) {
        left_->hide(false);
        right_->hide(false);
    }
}

// Starting a drag stores the member and its board and listens to the stage until stopDragging. The
// stop command can come from outside or from within a drag step, when the board deletes the member
// being dragged.
void DataController::onMove(const QString& command, const std::shared_ptr<SchemeElement>& member) {
    if (command == Signals::MOVESIGNAL_START_DRAG && member) {
        dragger_ = member;
        current_ = boardHolding(*member);
        dragging_ = touches_.stageTouches().add([this](const runtime::Touch& touch) { onDragging(touch); });
    } else if (command == Signals::MOVESIGNAL_STOP_DRAG) {
        stopDragging();
        // Inside a drag step the member is not gone yet and its dependants are still to be
        // re-attached: the step settles the board and sends the quantities when it is over.
        if (!inDragStep_) {
            settle();
        }
    }
}

// Entry point for a load. Commands that carry a record are ignored when the record is null;
// FIND_PARENTS has to come after the last member, because it links members by id.
void DataController::onUpload(const QString& command, const std::shared_ptr<RovuElementData>& record) {
    if (command == SaveOpenController::RESET_COCOL) {
        main_->setCocol(0);
    } else if (command == SaveOpenController::ADD_ROVU_ELEMENT && record) {
        uploadElement(*record);
    } else if (command == SaveOpenController::ADD_ROVU_LEFT && record) {
        uploadPristroyka(true, *record);
    } else if (command == SaveOpenController::ADD_ROVU_RIGHT && record) {
        uploadPristroyka(false, *record);
    } else if (command == SaveOpenController::FIND_PARENTS) {
        findParents();
    }
}

void DataController::onBuildIn(const QString& command, bool flag) {
    std::shared_ptr<RovuElement> member;
    if (command == BuildInSizeSignals::DATA_SET_DOWN) {
        member = frame_.down;
    } else if (command == BuildInSizeSignals::DATA_SET_UP) {
        member = frame_.up;
    } else if (command == BuildInSizeSignals::DATA_SET_RIGHT) {
        member = frame_.right;
    } else if (command == BuildInSizeSignals::DATA_SET_LEFT) {
        member = frame_.left;
    } else {
        // CLEAR_PRISTROYKI, which this class sends on the same bus, ends here, so clearing the
        // extensions does not trigger an extra recount through this handler.
        return;
    }
    // With no frame member on that side the flag is dropped, but the quantities are still sent.
    if (member && member->exist()) {
        member->setBuildIn(flag);
        member->updateCocol();
    }
    updateCost();
}

// ---- Carcass ----

void DataController::redraw(double wid, double hei) {
    // A size that is refused changes nothing: the carcass, its members and the doors stay.
    if (!validSize(wid) || !validSize(hei)) {
        // The test stands ahead of clearMain because addFrames goes on without looking at
        // getKoef's result; by then the old carcass would already be gone.
        return;
    }
    clearMain();
    addFrames(wid, hei);
    // Sent after addFrames so that the doors get the stored whole millimetres: a request for
    // 2400.7 is announced as 2400. The extensions are also cleared after it, since their boards
    // are placed by the new width and scale.
    Signals::signalData.dispatch(Signals::DOOR_DATA_NEW_ROVU_SIZE, Data::REAL_WIDHT, Data::REAL_HEIGHT);
    clearExtensions();
    BuildInSizeSignals::biildinSignal.dispatch(BuildInSizeSignals::CLEAR_PRISTROYKI, false);
    resetBuildIn();
    updateCost();
}

void DataController::changeDepth(double depth) {
    if (!validSize(depth)) {
        return;
    }
    Data::REAL_DEPTH = static_cast<int>(depth);
    clearMain();
    clearExtensions();
    BuildInSizeSignals::biildinSignal.dispatch(BuildInSizeSignals::CLEAR_PRISTROYKI, false);
    // Only the depth is new; the stored width and height go in again, so the frame is rebuilt at
    // the same size and the other members of the carcass are gone.
    addFrames(Data::REAL_WIDHT, Data::REAL_HEIGHT);
    resetBuildIn();
    updateCost();
}

void DataController::setCocol(double plinthMm) {
    // The scale is refreshed first because the height of the band is converted to points right
    // after. A negative or non-finite height counts as 0, which removes the band instead of
    // refusing the command.
    getKoef(Data::REAL_WIDHT, Data::REAL_HEIGHT);
    if (!std::isfinite(plinthMm) || plinthMm < 0) {
        plinthMm = 0;
    }
    const double band = Data::toPoints(plinthMm);
    main_->setCocol(band);
    left_->setCocol(band);
    right_->setCocol(band);
    // The saved value is read back from the main board and is in points, not the millimetres that
    // came in.
    save(SaveOpenController::SAVE_COCOL, main_->cocol());
}

void DataController::clearForLoad() {
    clearMain();
    // The loaded records bring the frame, at the scale fitted to the opened size: the board and its
    // dimension lines take that size now, not the size of the design shown before.
    fitMainBoard();
    clearExtensions();
    BuildInSizeSignals::biildinSignal.dispatch(BuildInSizeSignals::CLEAR_PRISTROYKI, false);
    resetBuildIn();
    updateCost();
}

// The frame references go together with the members. Otherwise frame and onBuildIn would still
// reach parts of the former carcass.
void DataController::clearMain() {
    main_->clearAll();
    frame_ = FrameRefs();
}

void DataController::clearExtensions() {
    // A cleared extension keeps its board, which lies beside the carcass as it is drawn now.
    for (const bool isLeft : {true, false}) {
        extension(isLeft).clearAll();
        placeExtension(isLeft, isLeft ? Data::REAL_LEFT : Data::REAL_RIGHT);
    }
}

// The limits are in points, so this belongs after any change of size or scale. It works without a
// frame, which clearForLoad relies on.
void DataController::fitMainBoard() {
    main_->setLimitHeight(Data::toPoints(Data::REAL_HEIGHT));
    main_->setLimitWidth(Data::toPoints(Data::REAL_WIDHT));
    main_->initOutliner(true, true, VisualSignals::ADD_OUTLINER, VisualSignals::REMOVE_OUTLINER);
}

// These flags live in Data and outlast the frame members they describe, so each path that replaces
// the carcass resets them by hand.
void DataController::resetBuildIn() {
    Data::USE_IN_BACK = false;
    Data::BUILD_IN_LEFT = false;
    Data::BUILD_IN_RIGHT = false;
    Data::BUILD_IN_UP = false;
    Data::BUILD_IN_DOWN = false;
}

// Builds the four fixed outer members of an empty main board. Callers run clearMain first, since
// nothing here removes an earlier frame.
void DataController::addFrames(double wid, double hei) {
    getKoef(wid, hei);
    auto& savebus = SaveOpenController::savesingal;
    savebus.dispatch(SaveOpenController::SET_X, QString::number(Data::REAL_WIDHT), QImage());
    savebus.dispatch(SaveOpenController::SET_Y, QString::number(Data::REAL_HEIGHT), QImage());
    savebus.dispatch(SaveOpenController::SET_Z, QString::number(Data::REAL_DEPTH), QImage());
    VisualSignals::signalVisual.dispatch(VisualSignals::UPDATE_CONTINER, nullptr);
    SpaceSignals::visualizer3DSignal.dispatch(SpaceSignals::UPDATE_CENTER, nullptr, QPointF(), 0, 0);

    const double w = Data::toPoints(Data::REAL_WIDHT);
    const double h = Data::toPoints(Data::REAL_HEIGHT);
    fitMainBoard();

    // At a scale of 0.2 a carcass of 2000 by 2500 mm has its sides at x 0 and 400, running from 0
    // to 500, and its top and bottom at y 0 and 500, running from 0 to 400. The y axis points
    // down.
    frame_.left = makeMember(SchemeElement::VERTICAL, 0, 0, h);
    frame_.right = makeMember(SchemeElement::VERTICAL, w, 0, h);
    frame_.up = makeMember(SchemeElement::HORYZONTAL, 0, 0, w);
    frame_.down = makeMember(SchemeElement::HORYZONTAL, h, 0, w);
    frame_.left->setLonger();
    frame_.right->setLonger();
    const std::pair<std::shared_ptr<RovuElement>, QString> named[] = {
        {frame_.left, kLeft}, {frame_.right, kRight}, {frame_.up, kUp}, {frame_.down, kDown}};
    for (const auto& [member, name] : named) {
        member->setFixed(true);
        member->setAdditionalName(name);
        main_->addElementToArray(member);
    }
    // The area goes out in square metres, 2500 * 2000 / 1000000 = 5. One factor is made a double
    // before multiplying, because the product of two large int sizes could overflow.
    CostSignals::countSignal.dispatch(CostSignals::UDATE_DVP_SQUARE,
                                      Data::REAL_HEIGHT * static_cast<double>(Data::REAL_WIDHT) / 1000000, 0);
    frame_.down->setElementPositionCocol(main_->cocol());
}

// ---- Tools ----

void DataController::startTool(Tool tool) {
    // A second tool while the first is still under way: the first one's member goes.
    placing_.disconnect();
    // A member already placed belongs to its board and must stay; one that is on no board is just
    // a picture following the finger, and its visual would be left behind once expander_ is
    // replaced.
    if (expander_ && expander_->exist() && !boardHolding(*expander_)) {
        main_->removeVisual(expander_);
    }
    tool_ = tool;
    switch (tool) {
        case Tool::Shelf:
            expander_ = makeMember(SchemeElement::HORYZONTAL, 0, 0, 0);
            expander_->setFluid(true);
            // Half of 10 mm in points, so 1 at a scale of 0.2. It is worked out when the tool
            // starts and applies to the shelf tool alone.
            expander_->setVacuumArea(Data::toPoints(10) / 2);
            break;
        case Tool::Partition:
            expander_ = makeMember(SchemeElement::VERTICAL, 0, 0, 0);
            break;
        case Tool::Rail:
            expander_ = makeMember(SchemeElement::HORYZONTAL, 0, 0, 0, RovuElement::VESHALKA);
            break;
        case Tool::Drawer:
            expander_ = makeMember(SchemeElement::HORYZONTAL, 0, 0, 0, RovuElement::YACHIK);
            break;
        case Tool::None:
            return;
    }
    placing_ = touches_.stageTouches().add([this](const runtime::Touch& touch) { onPlacing(touch); });
}

// Follows the finger with the new member and places it at the release. The start of a touch is
// ignored, so a press changes nothing until it moves or ends.
void DataController::onPlacing(const runtime::Touch& touch) {
    if (!expander_ ||
        (touch.phase != runtime::TouchPhase::Moved && touch.phase != runtime::TouchPhase::Ended)) {
        return;
    }
    const QPointF q = SchemeDataHolder::boardPoint(touch.position);
    SchemeDataHolder* board = findDataByPosition(q);
    // Read before the release dispatches the tip: a listener may start another tool and change
    // tool_, while the end of this method still has to know what was placed.
    const bool partition = tool_ == Tool::Partition;
    // Partitions belong to the carcass alone. Over an extension they are treated as if off the
    // boards: drawn outside while moving, removed on release.
    if (partition && board != main_.get()) {
        board = nullptr;
    }
    if (touch.phase == runtime::TouchPhase::Moved) {
        if (!board) {
            main_->elementOutBorder(expander_, q.x(), q.y());
        } else if (partition) {
            main_->expandFromPointVertical(expander_, q.x(), q.y());
        } else {
            current_ = board;
            board->expandFromPointHoryzontal(expander_, q.x(), q.y());
        }
        return;
    }
    // Disconnected before the dispatch below. Done later, it would cut the connection of a tool
    // that a listener had just started.
    placing_.disconnect();
    // Kept while this release runs: a listener of the buses below may start another tool.
    const std::shared_ptr<RovuElement> placed = expander_;
    // Every release offers the "move" tip; the tips show it once a run.
    TipController::tipSignal.dispatch(TipController::FIRST_MOUNT, placed->visual(), QStringLiteral("drag"),
                                      QString());
    if (board) {
        board->addToArray(placed, q.x(), q.y());
        board->checkAll();
    } else {
        main_->removeVisual(placed);
    }
    // Shelves, rails and drawers go through settle, which also runs the carcass check on drawers
    // and door joints; a partition just sends the quantities. Both happen even when the member was
    // dropped off the boards.
    if (partition) {
        updateCost();
    } else {
        settle();
    }
}

// Moves the member on the board stored in current_, which is chosen by membership, not by finger
// position, so leaving that board does not hand the member to a neighbour.
void DataController::onDragging(const runtime::Touch& touch) {
    if (!dragger_) {
        return;
    }
    const QPointF q = SchemeDataHolder::boardPoint(touch.position);
    switch (touch.phase) {
        case runtime::TouchPhase::Began:
            // The drag works on the board that holds the member, wherever the finger is.
            current_ = boardHolding(*dragger_);
            break;
        case runtime::TouchPhase::Moved:
            if (current_) {
                // A step off the board deletes the member and ends the drag from inside this call
                // ("stop dragg" drops dragger_); the board has settled once the call returns.
                const std::shared_ptr<SchemeElement> member = dragger_;
                // While this is set, a stop command arriving through onMove ends the drag but does
                // not settle, because the board is still in the middle of the step.
                inDragStep_ = true;
                current_->dragExistElement(member, q.x(), q.y());
                inDragStep_ = false;
                // An empty dragger_ means the step ended the drag, and no release will reach this
                // handler to settle it. Ordinary steps send no quantities; those wait for the
                // release.
                if (!dragger_) {
                    settle();
                }
            }
            break;
        case runtime::TouchPhase::Ended:
            stopDragging();
            // The board under the finger gets the check, which may differ from the one the member
            // was dragged on. Off the boards there is nothing to check, but settling still
            // follows.
            if (SchemeDataHolder* board = findDataByPosition(q)) {
                current_ = board;
                board->checkAll();
            }
            // Released anywhere: the steps have moved the member and its dependants.
            settle();
            break;
    }
}

void DataController::stopDragging() {
    dragging_.disconnect();
    dragger_.reset();
}

// The order decides where areas meet: a point that both boards accept goes to the right extension
// before the carcass, and to the carcass before the left extension. An extension that is not on is
// skipped.
SchemeDataHolder* DataController::findDataByPosition(QPointF q) const {
    if (right_->isOn() && right_->thisDataInArea(q.x(), q.y())) {
        return right_.get();
    }
    if (main_->thisDataInArea(q.x(), q.y())) {
        return main_.get();
    }
    if (left_->isOn() && left_->thisDataInArea(q.x(), q.y())) {
        return left_.get();
    }
    return nullptr;
}

// Looks for the member itself, not a position, so the answer is null for a tool's member until it
// is placed.
SchemeDataHolder* DataController::boardHolding(const SchemeElement& member) const {
    for (SchemeDataHolder* board :
         {static_cast<SchemeDataHolder*>(main_.get()), static_cast<SchemeDataHolder*>(left_.get()),
          static_cast<SchemeDataHolder*>(right_.get())}) {
        if (board->holds(member)) {
            return board;
        }
    }
    return nullptr;
}

// ---- Side extensions ----

double DataController::placeExtension(bool isLeft, int widthMm) {
    // Extensions share the carcass's coordinates. At a scale of 0.2, one of 400 mm is 80 points
    // wide: on the left it begins at -80 and ends at 0, on the right of a 2000 mm carcass it
    // begins at 400.
    PristroykaData& board = extension(isLeft);
    const double w = Data::toPoints(widthMm);
    const double begin = isLeft ? -w : Data::toPoints(Data::REAL_WIDHT);
    board.setBeginPos(begin);
    board.setLimitWidth(w);
    board.setLimitHeight(Data::toPoints(Data::REAL_HEIGHT));
    return begin;
}

// Replaces whatever the extension held with four fixed members. Both sides use the same layout
// without mirroring: the hidden back stands at begin and the inactive upright at begin + w.
void DataController::buildPristroyka(bool isLeft, int widthMm) {
    PristroykaData& board = extension(isLeft);
    board.clearAll();
    const double w = Data::toPoints(widthMm);
    const double h = Data::toPoints(Data::REAL_HEIGHT);
    const double begin = placeExtension(isLeft, widthMm);

    auto back = makeMember(SchemeElement::VERTICAL, begin, 0, h);
    back->visual()->setVisible(false);
    back->setElementDepth(w);
    auto open = makeMember(SchemeElement::VERTICAL, begin + w, 0, h);
    open->setActive(false);
    auto top = makeMember(SchemeElement::HORYZONTAL, 0, begin, begin + w);
    auto bottom = makeMember(SchemeElement::HORYZONTAL, h, begin, begin + w);
    const std::pair<std::shared_ptr<RovuElement>, QString> named[] = {
        {back, kLeft}, {open, kRight}, {top, kUp}, {bottom, kDown}};
    for (const auto& [member, name] : named) {
        member->setFixed(true);
        member->setAdditionalName(name);
        board.addElementToArray(member);
    }
    back->setBack();
    bottom->setElementPositionCocolPristroyka(board.cocol());
}

// Adds one loaded record to an extension. The four named members take their place from the present
// size and scale, not from the recorded positions; other records keep their own.
void DataController::uploadPristroyka(bool isLeft, const RovuElementData& record) {
    PristroykaData& board = extension(isLeft);
    const int widthMm = isLeft ? Data::REAL_LEFT : Data::REAL_RIGHT;
    const double w = Data::toPoints(widthMm);
    const double h = Data::toPoints(Data::REAL_HEIGHT);
    const double begin = placeExtension(isLeft, widthMm);

    std::shared_ptr<RovuElement> member;
    const QString& name = record.additionalName;
    if (name == kLeft) {
        member = makeMember(SchemeElement::VERTICAL, begin, 0, h);
        member->setFixed(record.fixed);
        member->visual()->setVisible(false);
        member->setElementDepth(w);
    } else if (name == kRight) {
        member = makeMember(SchemeElement::VERTICAL, begin + w, 0, h);
        member->setActive(false);
        member->setFixed(record.fixed);
    } else if (name == kUp) {
        member = makeMember(SchemeElement::HORYZONTAL, 0, begin, begin + w);
        member->setFixed(true);
    } else if (name == kDown) {
        member = makeMember(SchemeElement::HORYZONTAL, h, begin, begin + w);
        member->setFixed(record.fixed);
        member->updateVisual();
        member->setElementPositionCocolPristroyka(board.cocol());
    } else {
        member = makeRecordedMember(record);
        if (!member) {
            return;
        }
        member->setFixed(record.fixed);
    }
    takeIdentity(*member, record);
    board.addElementToArray(member);
    if (name == kLeft) {
        member->setBack();
    }
    if (isLeft ? Data::LEFT_PRYSTROYKA_ROUND : Data::RIGHT_PRISTROYKA_ROUND) {
        board.setRound(isLeft);
    }
    // Area and shelf count go out after each accepted record and cover what has been loaded so
    // far; findParents sends the full figures at the end. These two calls do not pass through the
    // hold in updateCost.
    board.getPristroykaCost(isLeft);
    CostSignals::countSignal.dispatch(
        isLeft ? CostSignals::UPDATE_LEFT_PRISRTROYKA_PPLKI : CostSignals::UPDATE_RIGHT_PRISRTROYKA_PPLKI,
        board.getPolkiNumber(), 0);
}

// ---- Loaded carcass members ----

std::shared_ptr<RovuElement> DataController::makeRecordedMember(const RovuElementData& record) {
    // A record of a kind or orientation this editor does not know is skipped.
    if (!knownType(record.elementType) || !knownKind(record.element)) {
        return nullptr;
    }
    // Position and ends go in without conversion, so they are taken as board points that fit the
    // current scale.
    return makeMember(record.elementType, record.position, record.posBegin, record.posEnd, record.element);
}

// Parents arrive as ids, not pointers. They stay mere ids until resolveParents, and the ids have
// to be set before then.
void DataController::takeIdentity(RovuElement& member, const RovuElementData& record) {
    member.setAdditionalName(record.additionalName);
    member.setUniqID(record.nameId);
    member.setParentBeginID(record.parentBegin);
    member.setParentEndID(record.parentEnd);
}

// Adds one loaded record to the carcass. Records named as one of the four sides also refill
// frame_, which clearForLoad emptied, so built-in commands work on a loaded design as on a new
// one.
void DataController::uploadElement(const RovuElementData& record) {
    const double w = Data::toPoints(Data::REAL_WIDHT);
    const double h = Data::toPoints(Data::REAL_HEIGHT);
    const QString& name = record.additionalName;
    std::shared_ptr<RovuElement> member;
    if (name == kLeft || name == kRight) {
        member = makeMember(SchemeElement::VERTICAL, name == kLeft ? 0 : w, 0, h);
        member->setLonger();
        (name == kLeft ? frame_.left : frame_.right) = member;
    } else if (name == kUp) {
        member = makeMember(SchemeElement::HORYZONTAL, 0, 0, w);
        frame_.up = member;
    } else if (name == kDown) {
        member = makeMember(SchemeElement::HORYZONTAL, h, 0, w);
        member->updateVisual();
        frame_.down = member;
    } else {
        member = makeRecordedMember(record);
        if (!member) {
            return;
        }
    }
    member->setFixed(record.fixed);
    takeIdentity(*member, record);
    main_->addLoadedElement(member);
    if (name == kDown) {
        member->setElementPositionCocol(main_->cocol());
        member->updateCocol();
    }
}

void DataController::findParents() {
    // A load sends every member and then this: the stores are sorted, the ticks measured and the
    // quantities counted once, over the whole carcass with its members attached.
    main_->finishLoading();
    // Done once after the last record, because a member may name a parent that is loaded after it.
    main_->resolveParents();
    updateCost();
}

// ---- Quantities ----

void DataController::updateCost() {
    // While held, any number of requests leave one mark, and the release handler in the
    // constructor answers them with a single count of the final state.
    if (QuantityHold::held()) {
        quantitiesDue_ = true;
        return;
    }
    main_->getAllDSP();
    left_->getPristroykaCost(true);
    right_->getPristroykaCost(false);
    // The shelf counts follow every change of the extension boards, like their areas.
    CostSignals::countSignal.dispatch(CostSignals::UPDATE_LEFT_PRISRTROYKA_PPLKI, left_->getPolkiNumber(), 0);
    CostSignals::countSignal.dispatch(CostSignals::UPDATE_RIGHT_PRISRTROYKA_PPLKI, right_->getPolkiNumber(),
                                      0);
}

// Common end of placing a shelf, rail or drawer and of a drag. The check runs first, so the
// quantities are counted on the board as the check leaves it.
void DataController::settle() {
    // Placing, dragging and re-attaching may move drawers across a door joint or off one.
    main_->chekErrorsKorpus();
    updateCost();
}
