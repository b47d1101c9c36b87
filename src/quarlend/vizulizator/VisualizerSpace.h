#pragma once

#include "quarlend/vizulizator/DoorFade.h"
#include "quarlend/vizulizator/MainVisualizer.h"
#include "rovu/signals/BusTypes.h"
#include "runtime/display/ObjectRef.h"

#include <QDomElement>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>

#include <functional>
#include <memory>

class ListItem;

namespace runtime::ui {
class Alert;
class Toolkit;
}  // namespace runtime::ui

namespace runtime::gl3d {
class ColorMaterial;
class Material;
class Mesh;
class PlanarReflection;
class PlaneGeometry;
class TextureMaterial;
}  // namespace runtime::gl3d

// The 3D view's scene: the carcass container with its door containers and back panel, the room
// around it (shown only in 3D mode), the shared materials, and the handlers of the 3D, built-in
// and tab-state buses. The design elements build their meshes themselves and hand them over on
// the 3D bus; this class puts them into the right container and gives them their materials.
//
// The materials of the carcass, the back, the door profiles and the door brush come from catalogue
// pictures, which the server client downloads on request (a material asked for without a row takes
// its start picture back at once); mirror door panels reflect the scene in
// the front plane. After a design is opened the 3D doors fade out. Captures render the model alone
// into pictures: favourite thumbnails, gallery pictures and the picture-save dialog's pair.
//
// Scene units are scheme points: x to the right from the carcass's left edge, y upward from its
// top edge (so the carcass lies at negative y), z from the front plane (0) to the back (depth).
class VisualizerSpace : public MainVisualizer {
  public:
    static constexpr int kStartFloorWidth = 1600;
    static constexpr int kStartFloorDepth = 600;
    // Opacity of the carcass and its back while the background picture is being positioned.
    static constexpr double kPositionerOpacity = 0.6;
    // The point light on a stage wider than this get a fixed range.
    static constexpr double kWideLightStage = 1800;

    // The saving alert's title, and the text key of its message.
    static inline const QString kSavingTitle = QStringLiteral("      ");
    static inline const QString kSavingMessageKey = QStringLiteral("saving");
    // Captures wait this long on the front tree's clock, so an alert is on screen first.
    static constexpr double kCaptureDelay = 0.1;
    // A favourite thumbnail: the model without doors and with doors, side by side.
    static constexpr int kThumbSide = 200;

    // Builds the scene, subscribes to its buses and sizes the room once with the current sizes. The
    // toolkit's touches turn the model, its clock times the fade and the captures, and the saving
    // alert opens on its stage; the stage lends its GPU context to the captures.
    explicit VisualizerSpace(runtime::ui::Toolkit& toolkit, runtime::Stage* stage = nullptr);
    ~VisualizerSpace() override;

    void allowRotation(bool on) override;

    // Blueprint mode hides the model, except in 3D mode.
    bool schemeMode() const { return _schemeMode; }
    int floorWidth() const { return FLOOR_X_WID; }
    int floorDepth() const { return FLOOR_Z_WID; }

    using MeshPtr = std::shared_ptr<runtime::gl3d::Mesh>;
    using ContainerPtr = std::shared_ptr<runtime::gl3d::ObjectContainer3D>;
    const ContainerPtr& doorContainer() const { return _doorConteiner; }
    const ContainerPtr& doorProfileContainer() const { return _doorProfileConteiner; }
    const ContainerPtr& roomContainer() const { return _roomContainer; }
    const ContainerPtr& leftNicheContainer() const { return leftWallContainer; }
    const ContainerPtr& rightNicheContainer() const { return rightWallContainer; }
    const MeshPtr& floorMesh() const { return floor; }
    const MeshPtr& ceilingMesh() const { return up; }
    const MeshPtr& leftNicheWall() const { return leftWall; }
    const MeshPtr& rightNicheWall() const { return rightWall; }
    const MeshPtr& leftBackWall() const { return leftWallBack; }
    const MeshPtr& rightBackWall() const { return rightWallBack; }
    const MeshPtr& roomFrontWall() const { return frontWall; }
    const MeshPtr& fakeFrontWallMesh() const { return fakeFrontWall; }
    const MeshPtr& leftRoomSideWall() const { return lefSideWall; }
    const MeshPtr& rightRoomSideWall() const { return rightSideWall; }
    const MeshPtr& backPanel() const { return back; }

    const std::shared_ptr<runtime::gl3d::TextureMaterial>& carcassMaterial() const { return material; }
    const std::shared_ptr<runtime::gl3d::TextureMaterial>& fibreboardMaterial() const { return backMaterial; }
    const std::shared_ptr<runtime::gl3d::TextureMaterial>& doorProfileMaterial() const {
        return profileMaterial;
    }
    const std::shared_ptr<runtime::gl3d::ColorMaterial>& railMaterial() const { return materialMetal; }
    const std::shared_ptr<runtime::gl3d::ColorMaterial>& mirrorMaterial() const { return reflectiveMaterial; }
    const std::shared_ptr<runtime::gl3d::PlanarReflection>& reflection() const { return reflectionTexture; }
    // The saving alert while it is open.
    runtime::ui::Alert* savingAlert() const;

  protected:
    void initListners() override;

  private:
    using ObjectPtr = std::shared_ptr<runtime::gl3d::ObjectContainer3D>;

    void initMaterials();
    void initRoom();
    // Places the carcass in front of the camera for the current sizes, then sizes the room.
    void initContainerPos();
    void updateBack();

    void onSpace(const QString& command, ObjectPtr object, QPointF point, double a, double b);
    void onBuildIn(const QString& command, bool flag);
    void onState(const QString& command, const QString& text, bool flag);
    void onCustom(const QString& command, const std::shared_ptr<ListItem>& row);
    void startPictureBack(const QString& command);
    void onNetwork(const QString& command, const QList<QDomElement>& elements, const QImage& picture,
                   const QString& text, const QString& address);
    // The material takes a texture of the picture; the texture it had is released.
    static void retexture(runtime::gl3d::TextureMaterial& material, const QImage& picture);
    void fadeDoors();
    void setDoorsVisible(bool visible);

    // Runs the capture kCaptureDelay later on the front tree's clock, unless the view is gone by then.
    void later(std::function<void()> capture);
    // The drawing area of one capture.
    QImage captureArea();
    void favouriteCapture(int slot);
    void galleryCapture();
    void picturePair();
    // The model without doors beside the model with doors, each covering a square.
    QImage thumbnailPair();
    // Adds the object to the container; a mesh takes the material, when one is given.
    static void addTo(const ContainerPtr& container, const ObjectPtr& object,
                      const std::shared_ptr<runtime::gl3d::Material>& material);
    void setSchemeMode(bool blueprint);
    void setPositionerMode(bool on);

    ContainerPtr _doorConteiner;
    ContainerPtr _doorProfileConteiner;
    ContainerPtr _roomContainer;
    ContainerPtr leftWallContainer;
    ContainerPtr rightWallContainer;

    MeshPtr floor;
    MeshPtr up;
    MeshPtr leftWall;
    MeshPtr rightWall;
    MeshPtr leftWallBack;
    MeshPtr rightWallBack;
    MeshPtr frontWall;
    MeshPtr fakeFrontWall;
    MeshPtr lefSideWall;
    MeshPtr rightSideWall;
    MeshPtr back;

    bool _schemeMode = true;
    int FLOOR_X_WID = kStartFloorWidth;
    int FLOOR_Z_WID = kStartFloorDepth;

    // The shared materials. The catalogue's pictures, the mirror, the door fade and the captures
    // build on these.
    std::shared_ptr<runtime::gl3d::TextureMaterial> material;
    std::shared_ptr<runtime::gl3d::TextureMaterial> backMaterial;
    std::shared_ptr<runtime::gl3d::TextureMaterial> profileMaterial;
    std::shared_ptr<runtime::gl3d::ColorMaterial> materialMetal;
    std::shared_ptr<runtime::gl3d::ColorMaterial> reflectiveMaterial;
    std::shared_ptr<runtime::gl3d::PlanarReflection> reflectionTexture;
    std::shared_ptr<runtime::gl3d::TextureMaterial> floorMaterial;
    std::shared_ptr<runtime::gl3d::TextureMaterial> wallMaterial;
    std::shared_ptr<runtime::gl3d::TextureMaterial> frontWallMaterial;

    runtime::ui::Toolkit& toolkit_;
    DoorFade fade_;
    runtime::ObjectRef<runtime::ui::Alert> alert;
    std::shared_ptr<char> life_ = std::make_shared<char>(0);

    runtime::ConnectionList connections_;
};
