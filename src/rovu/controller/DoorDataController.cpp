#include "rovu/controller/DoorDataController.h"

#include "Signals.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/data/DoorData.h"
#include "rovu/data/elements/DoorProfileElement.h"
#include "rovu/data/elements/RovuElementData.h"
#include "rovu/main/Data.h"
#include "rovu/signals/CostSignals.h"
#include "rovu/signals/VisualSignals.h"
#include "runtime/display/Touch.h"
#include "runtime/display/TouchDispatcher.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// How far, in points, a horizontal profile leans the outer doors inward in 3D.
constexpr int kOuterDoorLean = 4;

// A whole number from a bus argument, or -1 when it is not one.
int wholeNumber(double value) {
    // The range is tested before the cast because converting a double outside the range of int is
    // undefined. So 2.0 gives 2, while 2.5, -3 and NaN all give -1, which callers treat as no
    // usable number.
    if (!std::isfinite(value) || value < 0 || value > INT_MAX || std::trunc(value) != value) {
        return -1;
    }
    return static_cast<int>(value);
}

// The ready picture wins over the serialized one. With neither, the result is a null image, which
// uploadElement tests for.
QImage recordPicture(const RovuElementData& record) {
    if (!record.doorBitmap.isNull()) {
        return record.doorBitmap;
    }
    return record.bitmapSerilized ? record.bitmapSerilized->toImage() : QImage();
}

// An empty id matches nothing, so a record without a parent is not paired with a member whose own
// id is empty.
std::shared_ptr<SchemeElement> memberWithId(const Store& store, const QString& id) {
    if (id.isEmpty()) {
        return nullptr;
    }
    for (const StoreRecord& record : store) {
        if (record.elementValue && record.elementValue->uniqID() == id) {
            return record.elementValue;
        }
    }
    return nullptr;
}

}  // namespace

DoorDataController::DoorDataController(runtime::TouchDispatcher& touches) : touches_(touches) {
    buses_ += Signals::signalData.add(this, &DoorDataController::handler);
    buses_ += Signals::moveSignal.add(this, &DoorDataController::dragExistHanlder);
    buses_ += SaveOpenController::uploadSignal.add(this, &DoorDataController::uploadHandler);
}

// Touches are cut first, so no gesture step can run on boards being disposed. A profile still
// being placed belongs to no board and is disposed on its own; one that a board holds is left to
// that board.
DoorDataController::~DoorDataController() {
    placing_.disconnect();
    dragging_.disconnect();
    if (doorExpander_ && !doorHolding(*doorExpander_)) {
        doorExpander_->disposeElement();
    }
    for (const auto& board : dataDoorVector_) {
        board->disposeData();
    }
}

// ---- Commands ----

void DoorDataController::handler(const QString& command, double a, double b) {
    // The two numbers change meaning with the command: width and height for a new size, a door's
    // place and its offset for a move, and a count or an index in the first one for an opened
    // design.
    if (command == Signals::DOOR_DATA_NEW_ROVU_SIZE) {
        setDoorFrame(a, b);
    } else if (command == Signals::DOOR_CREATE) {
        createDoors();
    } else if (command == Signals::DATA_ADD_HORYZONTAL_DOOR || command == Signals::DATA_ADD_VERTICAL_DOOR) {
        startTool(command == Signals::DATA_ADD_HORYZONTAL_DOOR);
    } else if (command == Signals::HIDE_DOOR_OUTLINES || command == Signals::SHOW_DOOR_OUTLINES) {
        for (const auto& board : dataDoorVector_) {
            if (command == Signals::HIDE_DOOR_OUTLINES) {
                board->hideOutliner();
            } else {
                board->showOutlinder();
            }
        }
    } else if (command == Signals::UPDATE_SUM_DOORS) {
        getProfilesSumm();
    } else if (command == Signals::MOVE_DOOR) {
        const int index = wholeNumber(a);
        // A broken index has become -1 by now, so this one test drops it together with an index
        // past the end of the list.
        if (index >= 0 && index < static_cast<int>(dataDoorVector_.size())) {
            dataDoorVector_[index]->moveDoor(b);
        }
    } else if (command == Signals::UPDLOADED_DOORS_NUM) {
        uploadDoorsNum(a);
    } else if (command == Signals::UPDLOADED_DOORS_NEW_DOOR) {
        uploadNewDoor(a);
    }
}

void DoorDataController::dragExistHanlder(const QString& command,
                                          const std::shared_ptr<SchemeElement>& member) {
    if (command == Signals::MOVESIGNAL_START_DRAG_DOOR && member) {
        const auto door = doorHolding(*member);
        if (!door) {
            return;
        }
        // The drag works on the door that holds the profile, wherever the finger goes.
        dragger_ = member;
        // The board is remembered apart from the profile, because stopDragging forgets the profile
        // while the closing checks still need the board.
        currentData_ = door;
        dragging_ = touches_.stageTouches().add([this](const runtime::Touch& touch) { onDragging(touch); });
    } else if (command == Signals::MOVESIGNAL_STOP_DRAG_DOOR) {
        stopDragging();
        if (currentData_) {
            currentData_->checkAll();
        }
    } else if (command == Signals::EXIT_FROM_DRAG_AREA) {
        if (currentData_) {
            currentData_->updateOutlines();
        }
    }
}

void DoorDataController::uploadHandler(const QString& command,
                                       const std::shared_ptr<RovuElementData>& record) {
    if (command == SaveOpenController::ADD_DOOR_ELEMENT && record) {
        uploadElement(*record);
    } else if (command == SaveOpenController::FIND_PARENTS_DOOR && _currentUploadedData) {
        // Parent links are resolved by a command of their own after the elements, because a record
        // may name a parent that is uploaded later than itself.
        _currentUploadedData->resolveParents();
        _currentUploadedData->chekTextures();
    }
}

// ---- Doors ----

void DoorDataController::clearAllDoors() {
    // A profile being dragged goes with its door.
    stopDragging();
    // The boards move to a local list before any is disposed. Code that runs during the disposal
    // then finds no doors instead of half-disposed ones, and the local list keeps the boards alive
    // until the function ends.
    const auto boards = std::move(dataDoorVector_);
    dataDoorVector_.clear();
    currentData_.reset();
    _currentUploadedData.reset();
    for (const auto& board : boards) {
        board->disposeData();
    }
    CostSignals::countSignal.dispatch(CostSignals::CLEAR_DOORS_COST, 0, 0);
    SaveOpenController::complexSignal.dispatch(SaveOpenController::RESET_DOORS_VECTOR, nullptr);
}

void DoorDataController::setDoorFrame(double widthMm, double heightMm) {
    clearAllDoors();
    // A redrawn carcass has no doors until they are mounted again.
    Data::doorsMounted = 0;
    // The doors stand above the plinth: a carcass 2400 mm high with a 100 mm plinth leaves 2300
    // mm. The result stays in millimetres, and no board is made until createDoors or an opened
    // design uses it.
    doorFrameHeight_ = Data::USING_COCOL ? heightMm - Data::REAL_COCOL : heightMm;
    doorsFrameWidth_ = widthMm;
}

std::shared_ptr<DoorData> DoorDataController::addBoard(int index) {
    auto board = std::make_shared<DoorData>(index);
    board->dataSetDepth(index);
    // Finds the first board with a higher number, so the list stays sorted even when doors arrive
    // out of order: adding 1 to doors 0 and 2 puts it between them. sidewaysOffset relies on this
    // order to tell the outer doors.
    const auto place = std::find_if(dataDoorVector_.begin(), dataDoorVector_.end(),
                                    [&](const auto& other) { return other->doorNum() > index; });
    dataDoorVector_.insert(place, board);
    return board;
}

void DoorDataController::createDoors() {
    clearAllDoors();
    // The count is unsigned, so it is capped at INT_MAX before the cast to int.
    const int n = static_cast<int>(std::min<std::uint32_t>(Data::doorsNum, INT_MAX));
    DOORS = n;
    Data::doorsMounted = n;
    for (int k = 0; k < n; ++k) {
        const auto board = addBoard(k);
        // The width is a double, so three doors over 2000 mm get about 666.67 mm each. With a
        // count of zero the loop body never runs and nothing is divided by zero.
        board->addFrames(doorsFrameWidth_ / n, doorFrameHeight_);
        // Sent after the frame is added, so listeners receive a board that already has its frame
        // profiles.
        SaveOpenController::complexSignal.dispatch(SaveOpenController::SET_DOOR_DATA, board);
    }
    getProfilesSumm();
}

// ---- Tools ----

void DoorDataController::startTool(bool horizontal) {
    // Without doors there is nothing to place a profile on, and the cleanup below needs a first
    // board to call.
    if (dataDoorVector_.empty()) {
        return;
    }
    // A second tool while the first is under way: the first one's profile goes.
    placing_.disconnect();
    // The abandoned profile belongs to no board, so the first board is used just to take its
    // picture away. A profile that a board already holds must stay.
    if (doorExpander_ && doorExpander_->exist() && !doorHolding(*doorExpander_)) {
        dataDoorVector_.front()->removeVisual(doorExpander_);
    }
    doorExpander_ = std::make_shared<DoorProfileElement>(
        0, 0, 0, nullptr, nullptr, horizontal ? SchemeElement::HORYZONTAL : SchemeElement::VERTICAL);
    // The touch that pressed the tool button goes on as the drag.
    placing_ = touches_.stageTouches().add([this](const runtime::Touch& touch) { onPlacing(touch); });
}

int DoorDataController::sidewaysOffset(const DoorData& door) const {
    // The first door gets 4, the last -4 and those between 0. A single door is both first and
    // last; the first test wins and it gets 4.
    if (!dataDoorVector_.empty() && &door == dataDoorVector_.front().get()) {
        return kOuterDoorLean;
    }
    if (!dataDoorVector_.empty() && &door == dataDoorVector_.back().get()) {
        return -kOuterDoorLean;
    }
    return 0;
}

void DoorDataController::onPlacing(const runtime::Touch& touch) {
    if (!doorExpander_ || touch.phase == runtime::TouchPhase::Began) {
        return;
    }
    const QPointF q = DoorData::boardPoint(touch.position);
    const std::shared_ptr<DoorData> door = findDoorByPosition(q);
    // Held while this call runs: listeners of the commands below may start another tool.
    const std::shared_ptr<DoorProfileElement> placed = doorExpander_;
    if (touch.phase == runtime::TouchPhase::Moved) {
        if (door) {
            currentData_ = door;
            placed->setAddDepth(door->depphtAdd());
            // Either orientation stands where its door stands in 3D, from the first move on.
            placed->setFirst(placed->isHorizontal() ? sidewaysOffset(*door) : door->sideways());
            if (placed->isHorizontal()) {
                door->expandFromPointHoryzontal(placed, q.x(), q.y());
            } else {
                door->expandFromPointVertical(placed, q.x(), q.y());
            }
        } else if (!dataDoorVector_.empty()) {
            dataDoorVector_.front()->elementOutBorder(placed, q.x(), q.y());
        }
        return;
    }
    placing_.disconnect();
    doorExpander_.reset();
    if (!door) {
        // Released outside every door: the profile is discarded.
        if (!dataDoorVector_.empty()) {
            dataDoorVector_.front()->removeVisual(placed);
        } else {
            placed->disposeElement();
        }
        return;
    }
    currentData_ = door;
    door->addToArray(placed, q.x(), q.y());
    door->chekTextures();
    getProfilesSumm();
    if (placed->isHorizontal()) {
        door->moveDoor(sidewaysOffset(*door));
    }
}

void DoorDataController::onDragging(const runtime::Touch& touch) {
    if (!dragger_) {
        return;
    }
    const QPointF q = DoorData::boardPoint(touch.position);
    switch (touch.phase) {
        case runtime::TouchPhase::Began:
            // The board is looked up by the profile it holds, not by the finger's position, so a
            // drag that begins near an edge still works on the right door.
            currentData_ = doorHolding(*dragger_);
            break;
        case runtime::TouchPhase::Moved:
            if (const std::shared_ptr<DoorData> door = currentData_) {
                // A step off the door deletes the profile and ends the drag from inside this call.
                const std::shared_ptr<SchemeElement> member = dragger_;
                door->dragExistElement(member, q.x(), q.y());
                door->chekTextures();
                // The drag has already ended in this case, so no Ended step will follow to
                // recount; the shorter total is reported here.
                if (!member->exist()) {
                    getProfilesSumm();
                }
            }
            break;
        case runtime::TouchPhase::Ended:
            // Stopping clears the profile but not currentData_, so the door can still be checked,
            // textured and counted afterwards.
            stopDragging();
            if (const std::shared_ptr<DoorData> door = currentData_) {
                door->checkAll();
                door->chekTextures();
                getProfilesSumm();
            }
            break;
    }
}

void DoorDataController::stopDragging() {
    dragging_.disconnect();
    dragger_.reset();
}

// This does not change currentData_; callers do so when they get a door. While the finger is
// outside every door the old one therefore stays current and is refreshed again at each lookup.
std::shared_ptr<DoorData> DoorDataController::findDoorByPosition(QPointF q) {
    std::shared_ptr<DoorData> found;
    for (const auto& board : dataDoorVector_) {
        if (board->thisDataInArea(q.x(), q.y())) {
            found = board;
            break;
        }
    }
    // The door the finger left drops the tick of the profile that left it.
    if (currentData_ && found != currentData_) {
        currentData_->updateOutlines();
    }
    return found;
}

std::shared_ptr<DoorData> DoorDataController::doorHolding(const SchemeElement& member) const {
    for (const auto& board : dataDoorVector_) {
        if (board->holds(member)) {
            return board;
        }
    }
    return nullptr;
}

// ---- Opened designs ----

void DoorDataController::uploadDoorsNum(double count) {
    const int n = std::max(0, wholeNumber(std::trunc(count)));
    DOORS = n;
    Data::doorsMounted = n;
    // The door step offers the opened design's count; a design without doors (or with a count the
    // step cannot mount) offers the count of a fresh start.
    Data::doorsNum = n >= kFewestDoors && n <= kMostDoors ? std::uint32_t(n) : kStartDoors;
    // Drops the boards that exist, whatever count they were made for.
    clearAllDoors();
    doorFrameHeight_ = Data::REAL_HEIGHT - (Data::USING_COCOL ? Data::REAL_COCOL : 0);
    doorsFrameWidth_ = Data::REAL_WIDHT;
    currentData_.reset();
}

void DoorDataController::uploadNewDoor(double index) {
    // Forgotten first, so when the entry is skipped below, its elements find no board and are
    // dropped instead of landing on the previous door.
    _currentUploadedData.reset();
    const auto taken = [&](int k) {
        return std::any_of(dataDoorVector_.begin(), dataDoorVector_.end(),
                           [&](const auto& board) { return board->doorNum() == k; });
    };
    const auto usable = [&](int k) { return k >= 0 && k < DOORS && !taken(k); };
    // A stored index out of range or used twice gives way to the entry's place, else to the first
    // free index; with every index in use the entry is skipped.
    int k = wholeNumber(index);
    // With three doors and boards 0 and 1 present, a second index 1 is taken, so the list size, 2,
    // is used instead.
    if (!usable(k)) {
        k = static_cast<int>(dataDoorVector_.size());
    }
    // Needed when the entry's place is taken too. With three doors and boards 0 and 2 present, a
    // repeated 2 falls back to size 2, which is in use, and the search then stops at 1.
    for (int free = 0; !usable(k) && free < DOORS; ++free) {
        k = free;
    }
    if (!usable(k)) {
        return;
    }
    _currentUploadedData = addBoard(k);
    sizeUploadedDoor();
    _currentUploadedData->initOutliner(true, false, VisualSignals::ADD_OUTLINER_DOORS,
                                       VisualSignals::REMOVE_OUTLINER_DOORS);
    // The board is announced while it has no profiles; they come with the element records that
    // follow.
    SaveOpenController::complexSignal.dispatch(SaveOpenController::SET_DOOR_DATA, _currentUploadedData);
}

void DoorDataController::sizeUploadedDoor() {
    if (_currentUploadedData && DOORS > 0) {
        _currentUploadedData->setDoorSize(Data::toPoints(doorsFrameWidth_ / DOORS),
                                          Data::toPoints(doorFrameHeight_));
    }
}

void DoorDataController::uploadElement(const RovuElementData& record) {
    const std::shared_ptr<DoorData> board = _currentUploadedData;
    if (!board) {
        return;
    }
    // Frame profiles follow the current door area; their stored coordinates are not used.
    sizeUploadedDoor();
    const QString& name = record.additionalName;
    std::shared_ptr<DoorProfileElement> profile;
    if (name == DoorData::LEFT || name == DoorData::RIGHT || name == DoorData::DOWN) {
        profile = board->makeFrameProfile(name);
    } else {
        if (name == DoorData::UP) {
            profile = board->makeFrameProfile(name);
            profile->setParentBegin(memberWithId(board->verticalStore(), record.parentBegin));
            profile->setParentEnd(memberWithId(board->verticalStore(), record.parentEnd));
        } else if (record.elementType == SchemeElement::VERTICAL ||
                   record.elementType == SchemeElement::HORYZONTAL) {
            profile = std::make_shared<DoorProfileElement>(record.position, record.posBegin, record.posEnd,
                                                           nullptr, nullptr, record.elementType);
        } else {
            return;
        }
        // A stored picture keeps its own mirror flag, whatever the current door infill.
        const QImage stored = recordPicture(record);
        if (!stored.isNull()) {
            profile->setTexture(stored, record.isMirror, true);
        } else {
            // A panel stored without a picture (a mirror is a mirror without one) shows the default
            // picture rather than a hole in the door: once its neighbours are sized, no panel of the
            // door holds its corner to lend it theirs.
            profile->setStandInTexture(Data::textura, record.isMirror);
        }
    }
    profile->setAddDepth(board->depphtAdd());
    profile->setAdditionalName(name);
    if (!record.nameId.isEmpty()) {
        profile->setUniqID(record.nameId);
    }
    profile->setParentBeginID(record.parentBegin);
    profile->setParentEndID(record.parentEnd);
    profile->setProfileData(record.profileData);
    board->addElementToArray(profile);
    DoorData::applyFrameForm(*profile);
}

// ---- Costs ----

void DoorDataController::getProfilesSumm() {
    double total = 0;
    std::uint32_t index = 0;
    for (const auto& board : dataDoorVector_) {
        total += board->getDoorProfileSumm();
        board->getDoorMaterials(index++);
    }
    if (Data::hasScale()) {
        CostSignals::countSignal.dispatch(CostSignals::UDATE_PROFILE_SUM, Data::toMillimetres(total), 0);
    }
}
