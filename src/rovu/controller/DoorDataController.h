#pragma once

#include "runtime/signal/Signal.h"

#include <QPointF>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class DoorData;
class DoorProfileElement;
class RovuElementData;
class SchemeElement;
namespace runtime {
class TouchDispatcher;
struct Touch;
}  // namespace runtime

// The door editor: creates and drops the sliding doors over the carcass front, runs the two
// add-profile tools and the dragging of placed profiles from the front stage's touches, rebuilds the
// doors of an opened design from its records, moves each door sideways in 3D and reports the
// profile length and the panel materials to the price model. Driven by bus commands only.
//
// The doors share the door area equally: its width is the carcass width, its height the carcass
// height less the plinth when the plinth is on. Every redraw of the carcass drops the doors; they
// come back when they are mounted again or a design is opened.
class DoorDataController {
  public:
    // The door counts the door step mounts, and the one a fresh start offers.
    static constexpr int kFewestDoors = 2;
    static constexpr int kMostDoors = 4;
    static constexpr std::uint32_t kStartDoors = 2;

    // touches: the front stage's dispatcher, followed while a tool or a drag is under way.
    explicit DoorDataController(runtime::TouchDispatcher& touches);
    ~DoorDataController();
    DoorDataController(const DoorDataController&) = delete;
    DoorDataController& operator=(const DoorDataController&) = delete;

    // ---- To look at ----
    // The door boards, by door index.
    const std::vector<std::shared_ptr<DoorData>>& dataDoorVector() const { return dataDoorVector_; }
    double doorsFrameWidth() const { return doorsFrameWidth_; }
    double doorFrameHeight() const { return doorFrameHeight_; }
    // The profile being placed with a tool, and the profile being dragged; null when idle.
    const std::shared_ptr<DoorProfileElement>& doorExpander() const { return doorExpander_; }
    const std::shared_ptr<SchemeElement>& dragger() const { return dragger_; }

  private:
    void handler(const QString& command, double a, double b);
    void dragExistHanlder(const QString& command, const std::shared_ptr<SchemeElement>& member);
    void uploadHandler(const QString& command, const std::shared_ptr<RovuElementData>& record);

    void clearAllDoors();
    void setDoorFrame(double widthMm, double heightMm);
    void createDoors();
    // A new board of that index, appended in index order.
    std::shared_ptr<DoorData> addBoard(int index);

    // Tools and drags.
    void startTool(bool horizontal);
    void onPlacing(const runtime::Touch& touch);
    void onDragging(const runtime::Touch& touch);
    void stopDragging();
    // The first door strictly containing the board point, or null. Leaving the current door
    // refreshes its dimension line first.
    std::shared_ptr<DoorData> findDoorByPosition(QPointF boardPoint);
    std::shared_ptr<DoorData> doorHolding(const SchemeElement& member) const;
    // The sideways offset in 3D that a horizontal profile gives its door: the outer doors lean
    // inward.
    int sidewaysOffset(const DoorData& door) const;

    // Opened designs.
    void uploadDoorsNum(double count);
    void uploadNewDoor(double index);
    void uploadElement(const RovuElementData& record);
    void sizeUploadedDoor();

    // Reports the total profile length and every door's panel materials.
    void getProfilesSumm();

    runtime::TouchDispatcher& touches_;
    std::vector<std::shared_ptr<DoorData>> dataDoorVector_;
    // The door count the door area is divided by.
    int DOORS = 0;
    double doorsFrameWidth_ = 0;
    double doorFrameHeight_ = 0;
    std::shared_ptr<DoorData> currentData_;
    std::shared_ptr<DoorProfileElement> doorExpander_;
    std::shared_ptr<SchemeElement> dragger_;
    std::shared_ptr<DoorData> _currentUploadedData;
    runtime::ConnectionList buses_;
    runtime::ScopedConnection placing_;
    runtime::ScopedConnection dragging_;
};
