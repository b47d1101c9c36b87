#pragma once

#include "scheme/SchemeDataHolder.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class DoorMaterialElement;
class DoorProfileElement;

// One sliding door: a layout board whose members are door profiles. Door k (from 0, counted from
// the left) covers x from k x W to (k + 1) x W of the door area, from the carcass top down to the
// plinth; its frame is four fixed profiles, and the dividing profiles that the user drops on it
// split it into panels. A panel belongs to one profile (the top rail owns the top-left panel, a
// horizontal profile the panel below it from its left end, a vertical one the panel right of it
// from its top), so chekTextures re-derives every panel's material and size from the profiles alone.
//
// Its dimension lines show only the horizontal bar, moved right to the door. Even doors stand one
// 3D panel thickness farther back than odd ones, so neighbours run on two rails.
class DoorData : public SchemeDataHolder {
  public:
    static inline const QString LEFT = QStringLiteral("left");
    static inline const QString RIGHT = QStringLiteral("right");
    static inline const QString UP = QStringLiteral("up");
    static inline const QString DOWN = QStringLiteral("down");

    explicit DoorData(int doorNum);

    int doorNum() const { return doorNum_; }
    // The depth offset of every profile and panel in 3D, points.
    double depphtAdd() const { return depphtAdd_; }
    // One 3D panel thickness for an even index, 0 for an odd one.
    void dataSetDepth(int index);

    // The door's size in points (exact; the limits keep whole points) and, from it, its limits and
    // left edge at width x doorNum. Sizes that are not finite or below 0 are ignored.
    void setDoorSize(double width, double height);

    // Builds the frame of a door of widthMm x heightMm at the current drawing scale: the dimension
    // bar, the four frame profiles, and the top rail's picture (the door brush, else the default
    // picture), then sizes the panel.
    void addFrames(double widthMm, double heightMm);
    // A frame profile of this door ("left", "right", "up" or "down") at the door's current size,
    // with its name, fixed flag, panel ownership and depth set; not recorded. Null for another name.
    std::shared_ptr<DoorProfileElement> makeFrameProfile(const QString& name) const;
    // The bar and side forms of a frame profile, once it is recorded.
    static void applyFrameForm(DoorProfileElement& profile);

    // Base reset, then the horizontal bar moved right to this door.
    void initOutliner(bool horyzontal, bool vertical, const QString& addEvent,
                      const QString& removeEvent) override;
    // Base marker, then "exit from drag area" for the editor.
    void elementOutBorder(const Element& element, double posX, double posY) override;

    // Gives each panel owner without a picture the material of the panel its corner lies in, then
    // sizes every panel.
    void chekTextures();
    // The length of every profile, frame included, points.
    double getDoorProfileSumm() const;
    // The material records of every panel owner: horizontal store first, then vertical.
    std::vector<std::shared_ptr<DoorMaterialElement>> panelMaterials() const;
    // Sends the panel materials to the price model under the given door index.
    void getDoorMaterials(std::uint32_t index) const;
    // Refreshes the horizontal dimension bar from the recorded verticals.
    void updateOutlines();
    // Moves every profile and panel of the door sideways in 3D.
    void moveDoor(double offset);
    // Where the door stands sideways in 3D since its last move, whole points; a profile placed on it
    // takes the same offset.
    int sideways() const { return sideways_; }

    // The recorded frame profile of that name, or null.
    std::shared_ptr<DoorProfileElement> frameProfile(const QString& name) const;

  private:
    // Every recorded door profile that still exists, of the given store.
    static std::vector<std::shared_ptr<DoorProfileElement>> profiles(const Store& store);
    // Recorded profiles that own a panel, in the given store order.
    std::vector<std::shared_ptr<DoorProfileElement>> panelOwners(bool verticalFirst) const;
    void inheritMaterial(DoorProfileElement& owner, bool fullPanels);
    void sizePanel(DoorProfileElement& owner);

    int doorNum_ = 0;
    double depphtAdd_ = 0;
    double doorWidth_ = 0;
    double doorHeight_ = 0;
    int sideways_ = 0;
};
