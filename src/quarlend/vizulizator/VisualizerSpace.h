#pragma once

#include "quarlend/vizulizator/MainVisualizer.h"
#include "rovu/signals/BusTypes.h"

#include <QPointF>
#include <QString>

#include <memory>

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

    // Builds the scene, subscribes to its buses and sizes the room once with the current sizes.
    explicit VisualizerSpace(runtime::TouchDispatcher& touches);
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

    runtime::ConnectionList connections_;
};
