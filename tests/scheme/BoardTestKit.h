#pragma once

// Boards driven the way the running program drives them: members that hand their 2D objects to a
// stand-in of the 2D layer stack, an editor that turns stage touches into board points and bus
// commands into drags, and a finger on the touch dispatcher.

#include "Signals.h"
#include "rovu/main/Data.h"
#include "rovu/signals/VisualSignals.h"
#include "runtime/display/ObjectRef.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TouchDispatcher.h"
#include "runtime/display/TouchEvent.h"
#include "scheme/SchemeDataHolder.h"
#include "scheme/SchemeElement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace board_test {

// The 2D layer stack as far as boards use it: content, outline and door-outline layers placed at
// the carcass's corner. It keeps, like the real layers, a list of what it was handed, and can tell
// whether any of those objects was deleted without being taken out first.
class LayerStack {
  public:
    LayerStack() : root(std::make_unique<runtime::Sprite>()) {
        content = root->addNew<runtime::Sprite>();
        outline = root->addNew<runtime::Sprite>();
        doorOutline = root->addNew<runtime::Sprite>();
        for (runtime::Sprite* layer : {content, outline, doorOutline}) {
            layer->setPosition(Data::ROVU_X, Data::ROVU_Y);
        }
        connection_ = VisualSignals::signalVisual.add(
            [this](const QString& command, runtime::DisplayObject* object) { handle(command, object); });
    }

    ~LayerStack() { connection_.disconnect(); }

    int count(const QString& command) const {
        const auto it = counts.find(command);
        return it == counts.end() ? 0 : it->second;
    }
    // Objects a layer still holds.
    int held(const runtime::Sprite* layer) const {
        int n = 0;
        for (const auto& entry : holder) {
            n += entry.layer == layer ? 1 : 0;
        }
        return n;
    }
    // Objects deleted while a layer still listed them.
    int dangling() const {
        int n = 0;
        for (const auto& entry : holder) {
            n += entry.object.isGone() ? 1 : 0;
        }
        return n;
    }

    std::unique_ptr<runtime::Sprite> root;
    runtime::Sprite* content = nullptr;
    runtime::Sprite* outline = nullptr;
    runtime::Sprite* doorOutline = nullptr;
    std::map<QString, int> counts;
    int nullObjects = 0;

  private:
    struct Entry {
        runtime::ObjectRef<runtime::DisplayObject> object;
        runtime::Sprite* layer;
    };

    void handle(const QString& command, runtime::DisplayObject* object) {
        ++counts[command];
        static const std::map<QString, std::pair<runtime::Sprite * LayerStack::*, bool>> routes = {
            {VisualSignals::ADD, {&LayerStack::content, true}},
            {VisualSignals::REMOVE, {&LayerStack::content, false}},
            {VisualSignals::ADD_OUTLINER, {&LayerStack::outline, true}},
            {VisualSignals::REMOVE_OUTLINER, {&LayerStack::outline, false}},
            {VisualSignals::ADD_OUTLINER_DOORS, {&LayerStack::doorOutline, true}},
            {VisualSignals::REMOVE_OUTLINER_DOORS, {&LayerStack::doorOutline, false}},
        };
        const auto route = routes.find(command);
        if (route == routes.end()) {
            return;
        }
        if (!object) {
            ++nullObjects;
            return;
        }
        runtime::Sprite* layer = this->*(route->second.first);
        std::erase_if(holder, [&](const Entry& e) { return e.object.refersTo(object); });
        if (route->second.second) {
            layer->addChild(object);
            holder.push_back({object, layer});
        } else if (object->parent() == layer) {
            layer->removeChild(object);
        }
    }

    std::vector<Entry> holder;
    runtime::Connection connection_;
};

// A member drawn the way carcass members are: a line (or box) and an invisible drag handle in the
// content layer; its handle starts a drag on the move bus, and it announces the end of a drag.
class TestMember : public SchemeElement {
  public:
    TestMember(const QString& type, const QString& kind) : SchemeElement(type, kind) {
        auto* line = new runtime::Quad(50, 50, QColor(0x1A, 0x18, 0x16));
        line->setTouchable(false);
        setVisual(line, VisualSignals::REMOVE);
        VisualSignals::signalVisual.dispatch(VisualSignals::ADD, line);
        auto* handle = new runtime::Quad(50, 50, QColor(0, 0, 0, 0));
        handle->onTouch().add([this](runtime::TouchEvent& event) {
            if (event.phase() == runtime::TouchPhase::Began) {
                Signals::moveSignal.dispatch(Signals::MOVESIGNAL_START_DRAG, shared_from_this());
            }
        });
        setDragVisual(handle, VisualSignals::REMOVE);
        VisualSignals::signalVisual.dispatch(VisualSignals::ADD, handle);
    }

    void updateVisual() override {
        ++layouts;
        const double handleWidth = DRAGVIUSAL_WID;
        runtime::DisplayObject* line = visual();
        runtime::Quad* handle = dragVisual();
        if (!line || !handle) {
            return;
        }
        const double length = std::abs(posBegin() - posEnd());
        if (isHorizontal()) {
            const double half = Data::REAL_HEIGHT * Data::KOEF / 2;
            line->setPosition(posBegin(), position());
            line->setWidth(length);
            line->setHeight(2 + vacuumArea());
            handle->setPosition(posBegin(),
                                position() - handleWidth / 2 - handleWidth * (position() - half) * 0.002);
            handle->setWidth(length);
            handle->setHeight(handleWidth + vacuumArea());
        } else {
            line->setPosition(position(), posBegin());
            line->setWidth(2);
            line->setHeight(length);
            handle->setPosition(position() - handleWidth / 2, posBegin());
            handle->setWidth(handleWidth);
            handle->setHeight(length);
        }
    }

    void disposeElement() override {
        ++disposals;
        if (runtime::DisplayObject* line = visual()) {
            VisualSignals::signalVisual.dispatch(VisualSignals::REMOVE, line);
        }
        if (runtime::Quad* handle = dragVisual()) {
            VisualSignals::signalVisual.dispatch(VisualSignals::REMOVE, handle);
        }
        SchemeElement::disposeElement();
    }

    void setElement(const QString& kind) override {
        storeElement(kind);
        setIsEraser(kind == QLatin1String("veshalka"));
    }

    void stopDrag() override { Signals::moveSignal.dispatch(Signals::MOVESIGNAL_STOP_DRAG, nullptr); }

    runtime::Quad* handle() const { return dragVisual(); }

    int layouts = 0;
    int disposals = 0;
};

using Member = std::shared_ptr<TestMember>;

enum class Tool { Shelf, Partition, Rail, Drawer };

inline Member makeMember(Tool tool) {
    switch (tool) {
        case Tool::Partition:
            return std::make_shared<TestMember>(SchemeElement::VERTICAL, "polka");
        case Tool::Shelf: {
            auto shelf = std::make_shared<TestMember>(SchemeElement::HORYZONTAL, "polka");
            shelf->setFluid(true);
            shelf->setVacuumArea(10 * Data::KOEF / 2);
            return shelf;
        }
        case Tool::Rail: {
            auto rail = std::make_shared<TestMember>(SchemeElement::HORYZONTAL, "veshalka");
            rail->setElement("veshalka");
            return rail;
        }
        case Tool::Drawer: {
            auto drawer = std::make_shared<TestMember>(SchemeElement::HORYZONTAL, "yachik");
            drawer->setFluid(true);
            drawer->setVacuumArea(180 * Data::KOEF);
            return drawer;
        }
    }
    return nullptr;
}

// A member placed by a loader rather than a tool: at a position over an extent, plain.
inline Member makeMember(const QString& type, const QString& kind, double position, double begin,
                         double end) {
    auto member = std::make_shared<TestMember>(type, kind);
    member->setElement(kind);
    member->setPosition(position);
    member->setPosBegin(begin);
    member->setPosEnd(end);
    return member;
}

// The carcass board's rule: partitions stand on top of the plinth band.
class PlinthBoard : public SchemeDataHolder {
  protected:
    void findBottom(double posY, double posX, const Element& element) override {
        if (const Element found = bottomSupportAt(posY, posX, element.get())) {
            const bool bottomFrame = found->additionalName() == QLatin1String("down");
            element->setPosEnd(found->position() - (bottomFrame ? cocol() : 0));
            element->setParentEnd(found);
        }
    }
};

struct Frame {
    Member left, right, up, down;
};

// Four fixed members on the board's edges, recorded left, right, up, down.
inline Frame buildFrame(SchemeDataHolder& board, double beginPos, double width, double height) {
    board.setBeginPos(beginPos);
    board.setLimitWidth(width);
    board.setLimitHeight(height);
    Frame frame{
        makeMember(SchemeElement::VERTICAL, "polka", beginPos, 0, height),
        makeMember(SchemeElement::VERTICAL, "polka", beginPos + width, 0, height),
        makeMember(SchemeElement::HORYZONTAL, "polka", 0, beginPos, beginPos + width),
        makeMember(SchemeElement::HORYZONTAL, "polka", height, beginPos, beginPos + width),
    };
    const char* names[] = {"left", "right", "up", "down"};
    int i = 0;
    for (const Member& m : {frame.left, frame.right, frame.up, frame.down}) {
        m->setFixed(true);
        m->setAdditionalName(names[i++]);
        board.addElementToArray(m);
    }
    return frame;
}

// The editor's part: tools and drags fed from stage touches, board points from (ROVU_X, ROVU_Y).
// Boards are tested in the order given; the first that contains the point is the board under it.
class Editor {
  public:
    Editor(runtime::TouchDispatcher& touches, std::vector<SchemeDataHolder*> boards)
        : touches_(touches), boards_(std::move(boards)) {
        moveConnection_ = Signals::moveSignal.add(
            [this](const QString& command, const std::shared_ptr<SchemeElement>& member) {
                onMove(command, member);
            });
    }
    ~Editor() {
        placing_.disconnect();
        dragging_.disconnect();
    }

    void startTool(Tool tool) {
        tool_ = tool;
        expander = makeMember(tool);
        placing_.disconnect();
        placing_ = touches_.stageTouches().add([this](const runtime::Touch& touch) { onPlacing(touch); });
    }

    SchemeDataHolder* boardAt(QPointF boardPoint) const {
        for (SchemeDataHolder* board : boards_) {
            if (board->thisDataInArea(boardPoint.x(), boardPoint.y())) {
                return board;
            }
        }
        return nullptr;
    }

    SchemeDataHolder& main() const { return *boards_.front(); }

    Member expander;
    std::shared_ptr<SchemeElement> dragger;
    int stopDrags = 0;

  private:
    void onPlacing(const runtime::Touch& touch) {
        if (touch.phase == runtime::TouchPhase::Began) {
            return;
        }
        const QPointF q = SchemeDataHolder::boardPoint(touch.position);
        SchemeDataHolder* board = boardAt(q);
        const bool partition = tool_ == Tool::Partition;
        if (partition && board != &main()) {
            board = nullptr;
        }
        if (touch.phase == runtime::TouchPhase::Moved) {
            if (!board) {
                main().elementOutBorder(expander, q.x(), q.y());
            } else if (partition) {
                board->expandFromPointVertical(expander, q.x(), q.y());
            } else {
                board->expandFromPointHoryzontal(expander, q.x(), q.y());
            }
            return;
        }
        placing_.disconnect();
        if (board) {
            board->addToArray(expander, q.x(), q.y());
            board->checkAll();
            main().chekErrorsKorpus();
        } else {
            main().removeVisual(expander);
        }
    }

    void onMove(const QString& command, const std::shared_ptr<SchemeElement>& member) {
        if (command == Signals::MOVESIGNAL_START_DRAG && member) {
            dragger = member;
            current_ = nullptr;
            dragging_.disconnect();
            dragging_ =
                touches_.stageTouches().add([this](const runtime::Touch& touch) { onDragging(touch); });
        } else if (command == Signals::MOVESIGNAL_STOP_DRAG) {
            ++stopDrags;
            dragging_.disconnect();
        }
    }

    void onDragging(const runtime::Touch& touch) {
        const QPointF q = SchemeDataHolder::boardPoint(touch.position);
        switch (touch.phase) {
            case runtime::TouchPhase::Began:
                current_ = boardAt(q);
                break;
            case runtime::TouchPhase::Moved:
                if (current_) {
                    current_->dragExistElement(dragger, q.x(), q.y());
                }
                break;
            case runtime::TouchPhase::Ended:
                dragging_.disconnect();
                if (SchemeDataHolder* board = boardAt(q)) {
                    current_ = board;
                    board->checkAll();
                    if (board == &main()) {
                        board->chekErrorsKorpus();
                    }
                }
                break;
        }
    }

    runtime::TouchDispatcher& touches_;
    std::vector<SchemeDataHolder*> boards_;
    Tool tool_ = Tool::Shelf;
    SchemeDataHolder* current_ = nullptr;
    runtime::Connection placing_;
    runtime::Connection dragging_;
    runtime::ScopedConnection moveConnection_;
};

// Global state a board test changes, restored afterwards.
class DataGuard {
  public:
    DataGuard()
        : koef_(Data::KOEF),
          x_(Data::ROVU_X),
          y_(Data::ROVU_Y),
          width_(Data::REAL_WIDHT),
          height_(Data::REAL_HEIGHT),
          drag_(SchemeElement::DRAGVIUSAL_WID) {}
    ~DataGuard() {
        Data::KOEF = koef_;
        Data::ROVU_X = x_;
        Data::ROVU_Y = y_;
        Data::REAL_WIDHT = width_;
        Data::REAL_HEIGHT = height_;
        SchemeElement::DRAGVIUSAL_WID = drag_;
    }

  private:
    double koef_;
    int x_, y_, width_, height_;
    int drag_;
};

// A carcass of width x height millimetres at 0.25 points per millimetre, its corner at (100, 50) on
// the stage, with a finger on it. Points given to the finger are board points.
class BoardFixture : public testing::Test {
  public:
    static constexpr double K = 0.25;

    void SetUp() override {
        Data::KOEF = K;
        Data::ROVU_X = 100;
        Data::ROVU_Y = 50;
        SchemeElement::DRAGVIUSAL_WID = 20;
        layers = std::make_unique<LayerStack>();
        touches = std::make_unique<runtime::TouchDispatcher>(*layers->root);
    }

  protected:
    void TearDown() override {
        editor.reset();
        for (SchemeDataHolder* board : boards) {
            board->disposeData();
        }
        owned.clear();
        EXPECT_EQ(layers->dangling(), 0) << "an object was deleted while a layer still held it";
        EXPECT_EQ(layers->nullObjects, 0) << "a layer command came without its object";
        touches.reset();
        layers.reset();
    }

  public:
    // The main carcass board of width x height mm, with dimension lines, and an editor over it
    // (and over the extra boards, tested first).
    Frame carcass(int widthMm, int heightMm, std::vector<SchemeDataHolder*> extraBoards = {}) {
        Data::REAL_WIDHT = widthMm;
        Data::REAL_HEIGHT = heightMm;
        auto board = std::make_unique<PlinthBoard>();
        main = board.get();
        main->setLimitWidth(widthMm * K);
        main->setLimitHeight(heightMm * K);
        main->initOutliner(true, true, VisualSignals::ADD_OUTLINER, VisualSignals::REMOVE_OUTLINER);
        Frame frame = buildFrame(*main, 0, widthMm * K, heightMm * K);
        owned.push_back(std::move(board));
        std::vector<SchemeDataHolder*> order = extraBoards;
        order.insert(order.begin(), main);
        boards = order;
        editor = std::make_unique<Editor>(*touches, order);
        return frame;
    }

    SchemeDataHolder& addBoard() {
        owned.push_back(std::make_unique<SchemeDataHolder>());
        return *owned.back();
    }

    QPointF stage(QPointF board) const { return board + QPointF(Data::ROVU_X, Data::ROVU_Y); }
    void press(QPointF p) { touches->touchBegan(stage(p), ++clock); }
    void move(QPointF p) { touches->touchMoved(stage(p), ++clock); }
    void release(QPointF p) { touches->touchEnded(stage(p), ++clock); }

    // A tool button is pressed (over no board), the finger moves along the path and lifts at its end.
    Member place(Tool tool, std::vector<QPointF> path) {
        press(QPointF(-90, -40));
        editor->startTool(tool);
        for (const QPointF& p : path) {
            move(p);
        }
        release(path.back());
        return editor->expander;
    }
    Member place(Tool tool, double x, double y) { return place(tool, {QPointF(x, y)}); }

    // A point on the member's drag handle.
    static QPointF grip(const SchemeElement& member) {
        return member.isHorizontal() ? QPointF(member.middle(), member.position())
                                     : QPointF(member.position(), member.middle());
    }

    // Presses the member's handle, moves along the path and lifts at its end (or where given).
    void drag(const SchemeElement& member, std::vector<QPointF> path) {
        press(grip(member));
        for (const QPointF& p : path) {
            move(p);
        }
        release(path.back());
    }

    std::unique_ptr<LayerStack> layers;
    std::unique_ptr<runtime::TouchDispatcher> touches;
    std::vector<std::unique_ptr<SchemeDataHolder>> owned;
    std::vector<SchemeDataHolder*> boards;
    std::unique_ptr<Editor> editor;
    PlinthBoard* main = nullptr;
    qint64 clock = 0;

  private:
    DataGuard saved_;
};

// The members of a store, in store order.
inline std::vector<SchemeElement*> members(const Store& store) {
    std::vector<SchemeElement*> out;
    for (const StoreRecord& r : store) {
        out.push_back(r.elementValue.get());
    }
    return out;
}

}  // namespace board_test
