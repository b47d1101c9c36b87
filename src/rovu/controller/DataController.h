#pragma once

#include "runtime/signal/Signal.h"

#include <QPointF>
#include <QString>

#include <memory>

class MainData;
class PristroykaData;
class RovuElement;
class RovuElementData;
class SchemeDataHolder;
class SchemeElement;
namespace runtime {
class TouchDispatcher;
struct Touch;
}  // namespace runtime

// The carcass editor: owns the main carcass board and both side extension boards for the whole
// run, fits the carcass into the drawing box (the drawing scale), builds the frame and the plinth,
// runs the four placing tools and the dragging of placed members from the front stage's touches,
// rebuilds loaded members and announces the quantities for the price model. Driven by bus commands.
class DataController {
  public:
    // touches: the front stage's dispatcher, followed while a tool or a drag is under way.
    explicit DataController(runtime::TouchDispatcher& touches);
    ~DataController();
    DataController(const DataController&) = delete;
    DataController& operator=(const DataController&) = delete;

    // Fits wid x hei millimetres into the drawing box: sets REAL_WIDHT, REAL_HEIGHT, KOEF, ROVU_X
    // and ROVU_Y from the sizes cut to whole millimetres. A size that is refused (see validSize)
    // changes nothing and gives false. Static: an opened design is fitted before its members are
    // rebuilt.
    static bool getKoef(double wid, double hei);
    // A size the editor takes: finite and at least 1 mm once cut to whole millimetres.
    static bool validSize(double mm);

    MainData& mainData() const { return *main_; }
    PristroykaData& leftData() const { return *left_; }
    PristroykaData& rightData() const { return *right_; }
    // The member being placed with a tool, and the member being dragged; null when idle.
    const std::shared_ptr<RovuElement>& expander() const { return expander_; }
    const std::shared_ptr<SchemeElement>& dragger() const { return dragger_; }
    // The frame members of the last frame build or load; null after a clear.
    std::shared_ptr<RovuElement> frame(const QString& name) const;

  private:
    enum class Tool { None, Shelf, Partition, Rail, Drawer };
    struct FrameRefs {
        std::shared_ptr<RovuElement> left, right, up, down;
    };

    void onData(const QString& command, double a, double b);
    void onMove(const QString& command, const std::shared_ptr<SchemeElement>& member);
    void onUpload(const QString& command, const std::shared_ptr<RovuElementData>& record);
    void onBuildIn(const QString& command, bool flag);

    void redraw(double wid, double hei);
    void changeDepth(double depth);
    void setCocol(double plinthMm);
    void clearForLoad();
    void clearMain();
    void clearExtensions();
    void resetBuildIn();
    void addFrames(double wid, double hei);
    // The main board takes the carcass's size at the current scale, its dimension lines set up anew.
    void fitMainBoard();

    // Tools and drags.
    void startTool(Tool tool);
    void onPlacing(const runtime::Touch& touch);
    void onDragging(const runtime::Touch& touch);
    void stopDragging();
    // The board containing the board point: right extension, main, left extension; extensions that
    // are off are skipped.
    SchemeDataHolder* findDataByPosition(QPointF boardPoint) const;
    SchemeDataHolder* boardHolding(const SchemeElement& member) const;

    // Side extensions.
    // Puts a side extension's board beside the carcass at that width and the current scale; returns
    // its left edge.
    double placeExtension(bool isLeft, int widthMm);
    void buildPristroyka(bool isLeft, int widthMm);
    void uploadPristroyka(bool isLeft, const RovuElementData& record);
    PristroykaData& extension(bool isLeft) const { return isLeft ? *left_ : *right_; }

    // Loaded carcass members.
    void uploadElement(const RovuElementData& record);
    // An inner member made from its record, or nullptr for a kind or orientation not known here.
    std::shared_ptr<RovuElement> makeRecordedMember(const RovuElementData& record);
    // The recorded frame name, GUID and parent links.
    static void takeIdentity(RovuElement& member, const RovuElementData& record);
    void findParents();

    // Every quantity of the three boards, the extensions' shelf counts included; while a
    // QuantityHold lives, only noted as due.
    void updateCost();
    // After a gesture has settled the boards: the drawer-joint check, then the quantities.
    void settle();

    runtime::TouchDispatcher& touches_;
    std::shared_ptr<MainData> main_;
    std::shared_ptr<PristroykaData> left_;
    std::shared_ptr<PristroykaData> right_;
    std::shared_ptr<RovuElement> expander_;
    Tool tool_ = Tool::None;
    std::shared_ptr<SchemeElement> dragger_;
    SchemeDataHolder* current_ = nullptr;
    // A drag step is running: a "stop dragg" sent from inside it leaves the quantities to the step.
    bool inDragStep_ = false;
    // Quantities asked for while a QuantityHold lived, sent when it ends.
    bool quantitiesDue_ = false;
    FrameRefs frame_;
    runtime::ConnectionList buses_;
    runtime::ScopedConnection placing_;
    runtime::ScopedConnection dragging_;
};
