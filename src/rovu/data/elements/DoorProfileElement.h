#pragma once

#include "scheme/SchemeElement.h"

#include <QImage>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <memory>

class DoorMaterialElement;
namespace runtime {
class Image;
class TextField;
class TouchEvent;
}  // namespace runtime
namespace runtime::gl3d {
class BoxGeometry;
class ColorMaterial;
class Mesh;
class PlaneGeometry;
class TextureMaterial;
}  // namespace runtime::gl3d

// One profile of a sliding door together with the door panel it owns. In the scheme it is a thin
// line in the doors layer with an invisible drag handle, a label with the panel's material name and
// the panel's picture, which stays transparent but takes the door brush when touched; in 3D it is a
// bar for the profile and an upright plane for the panel. Everything reaches the 2D layer stack and
// the 3D view by bus commands.
//
// The panel of a profile starts at the profile's start corner ((posBegin, position) of a horizontal,
// (position, posBegin) of a vertical) and is sized by the door board with updateTexture. Its picture
// leaves a PANEL_INSET strip along the panel's top and left edges. Frame profiles that own no panel
// are textureFixed.
//
// 3D coordinates are points: x as in the scheme, y upward (minus the scheme's y), z from the front
// plane toward the back.
class DoorProfileElement : public SchemeElement {
  public:
    static constexpr std::uint32_t LINE_COLOR = 0xFF00FF;
    static constexpr std::uint32_t HANDLE_COLOR = 0xFF0000;
    // The panel's look in 3D while it is a mirror, until the 3D view gives it its reflection.
    static constexpr std::uint32_t MIRROR_COLOR = 0xBBFF00;
    static constexpr double LINE_THICKNESS = 2;
    // Sides of the line and of the handle before the first layout.
    static constexpr double LINE_START_SIDE = 150;
    static constexpr double HANDLE_START_SIDE = 50;
    static constexpr double PANEL_INSET = 8;
    // The special tag of a door infill that is a mirror.
    static inline const QString MIRROR = QStringLiteral("mirror");

    // Doors pass no parents; the board attaches the profile when it is placed.
    DoorProfileElement(double pos, double posBegin, double posEnd,
                       const std::shared_ptr<SchemeElement>& parentBegin,
                       const std::shared_ptr<SchemeElement>& parentEnd, const QString& type);
    ~DoorProfileElement() override;

    // ---- Overrides of the board member ----
    void updateVisual() override;
    // Takes every 2D object out of the doors layer and both meshes out of the 3D view, then disposes
    // them; a second call does nothing.
    void disposeElement() override;
    // Sizes the panel from its start corner to alongEnd (x of a horizontal's right end, y of a
    // vertical's bottom end) and acrossEnd (the other way): the picture, the record's shirina and
    // visota, the 3D plane and the picture's mapping in 3D, where one copy of the picture spans one
    // door. A panel no larger than PANEL_INSET either way hides its picture.
    void updateTexture(double alongEnd, double acrossEnd) override;
    // Takes a panel picture. The panel is a mirror when mirror is set, or when the current door
    // infill is tagged MIRROR and the picture does not come from a file (fromSaved). A null picture
    // is ignored.
    void setTexture(const QImage& bmpData, bool mirror = false, bool fromSaved = false) override;
    // A picture that stands in for one the panel's record lacks (a panel, mirror or not, stored
    // without a picture): shown like one from a file, and never written into the record.
    void setStandInTexture(const QImage& bmpData, bool mirror);
    void stopDrag() override;
    // A profile that owns no panel also hides its picture and plane.
    void setTextureFixed(bool textureFixed) override;
    // The marker outside every door: a 10-point square in 2D, a 10-point cube in 3D.
    void clearVisual(double posX, double posY) override;

    // ---- Frame forms and the sideways offset in 3D ----
    // The bars of the left and right frame profiles: 8 points wide, toward the door's inside.
    void setProfileSide(bool left);
    // The bar of the bottom frame profile: 14 points high.
    void setDown();
    // The sideways offset the next redraw uses, whole points.
    void setFirst(int offset);
    // Moves both meshes sideways to offset; the offset kept for later redraws is cut to whole points.
    void moveSpace(double offset);
    int sidewaysOffset() const { return sideways_; }

    // ---- The panel ----
    // The 2D picture; null until the first picture.
    runtime::Image* doorTexture() const;
    const QImage& bitmapDataDoor() const { return bitmapDataDoor_; }
    // The picture's size as last laid out: the panel less PANEL_INSET each way (may be 0 or less on a
    // panel that small); the picture's own size until the first layout.
    QSizeF pictureSize() const { return pictureSize_; }
    bool isMirror() const { return isMirror_; }
    // The panel's material record, shared with the price model and the result step; a record from an
    // opened design may replace it (null is ignored).
    const std::shared_ptr<DoorMaterialElement>& profileData() const { return profileData_; }
    void setProfileData(std::shared_ptr<DoorMaterialElement> material);
    // The door's depth offset in 3D, points.
    void setAddDepth(double depth);

    // ---- 3D and label, to look at ----
    runtime::TextField* label() const;
    const std::shared_ptr<runtime::gl3d::Mesh>& bar() const { return bar_; }
    const std::shared_ptr<runtime::gl3d::Mesh>& plane() const { return plane_; }
    const std::shared_ptr<runtime::gl3d::TextureMaterial>& textureMaterial() const {
        return textureMaterial_;
    }
    const std::shared_ptr<runtime::gl3d::ColorMaterial>& colorMaterial() const { return colorMaterial_; }

  protected:
    void updateSerializeData() override;

  private:
    std::shared_ptr<runtime::gl3d::BoxGeometry> barBox() const;
    std::shared_ptr<runtime::gl3d::PlaneGeometry> planeGeometry() const;
    void placePicture();
    void showName();
    void mapPicture(double pictureWidth, double pictureHeight);
    void onHandleTouch(runtime::TouchEvent& event);
    void onPictureTouch(runtime::TouchEvent& event);

    std::shared_ptr<runtime::gl3d::Mesh> bar_;
    std::shared_ptr<runtime::gl3d::Mesh> plane_;
    std::shared_ptr<runtime::gl3d::TextureMaterial> textureMaterial_;
    std::shared_ptr<runtime::gl3d::ColorMaterial> colorMaterial_;
    std::shared_ptr<DoorMaterialElement> profileData_;
    QImage bitmapDataDoor_;
    QSizeF pictureSize_;
    bool isMirror_ = false;
    bool standIn_ = false;
    double addDepth_ = 0;
    int sideways_ = 0;
    // Declared last: disposed first, while the rest of the profile is still whole.
    OwnedDisplay<runtime::TextField> label_;
    OwnedDisplay<runtime::Image> picture_;
};
