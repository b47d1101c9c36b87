#include "quarlend/vizulizator/VisualizerSpace.h"

#include "EmbedAssets.h"
#include "Signals.h"
#include "rovu/controller/HeaderController.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/controller/StateController.h"
#include "rovu/items/ListItem.h"
#include "rovu/main/Data.h"
#include "rovu/native/ImageUploader.h"
#include "rovu/signals/BuildInSizeSignals.h"
#include "rovu/signals/NetworkSignals.h"
#include "rovu/signals/SpaceSignals.h"
#include "runtime/display/Juggler.h"
#include "runtime/gl3d/ColorMaterial.h"
#include "runtime/gl3d/ImageTexture.h"
#include "runtime/gl3d/LightPicker.h"
#include "runtime/gl3d/Mesh.h"
#include "runtime/gl3d/OrbitController.h"
#include "runtime/gl3d/PlanarReflection.h"
#include "runtime/gl3d/PlaneGeometry.h"
#include "runtime/gl3d/PointLight.h"
#include "runtime/gl3d/TextureMaterial.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/Toolkit.h"
#include "utils/display/DisplayUtilsMod.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace runtime::gl3d;

namespace {

constexpr double kFixedLightRadius = 30000;
constexpr double kFixedLightFallOff = 60000;
// Side in pixels of the plain white square a material wears until a catalogue picture replaces it.
constexpr int kBlankSide = 128;

std::shared_ptr<ImageTexture> textureOf(const QImage& picture) {
    return ImageTexture::create(Data::autoResizeBitmapData(picture));
}

std::shared_ptr<ImageTexture> embeddedTexture(const char* path) {
    // Runs ahead of every embedded load, so no caller has to register the resources first.
    EmbedAssets::initResources();
    return textureOf(QImage(QString::fromLatin1(path)));
}

QImage blankPicture() {
    QImage blank(kBlankSide, kBlankSide, QImage::Format_ARGB32);
    blank.fill(Qt::white);
    return blank;
}

std::shared_ptr<ImageTexture> blankTexture() {
    return textureOf(blankPicture());
}

void setLooks(Material& m, double gloss, double specular) {
    m.setGloss(gloss);
    m.setSpecular(specular);
}

std::shared_ptr<PlaneGeometry> planeOf(const MeshPtr& mesh) {
    // The cast is unchecked: pass only meshes built on a PlaneGeometry, as those of initRoom are.
    // A mesh that came in over the 3D bus may have some other geometry.
    return std::static_pointer_cast<PlaneGeometry>(mesh->geometry());
}

std::shared_ptr<PlaneGeometry> tiledPlane(double u, double v, bool doubleSided = false) {
    // The 100 by 100 size is only a start; updateBack sets the real one. The repeat counts are set
    // here once and not touched again.
    auto plane = std::make_shared<PlaneGeometry>(100, 100, 1, 1, doubleSided);
    plane->setUvTransformAll(UvTransform::repeat(u, v));
    return plane;
}

// Upright, its face toward the viewer (-z), the picture the right way up.
void faceViewer(Mesh& mesh) {
    mesh.setRotation(-90, 0, 0);
}

// Upright, its face toward the carcass (+z); the viewer sees its back, which is not drawn.
void faceCarcass(Mesh& mesh) {
    mesh.setRotation(-90, 180, 0);
}

// Standing on its long edge, its face toward +x (the left walls) or -x (the right ones).
void faceRight(Mesh& mesh) {
    // An unturned plane lies flat with its face up. Turning it -90 about z carries up (+y) to the
    // right (+x) and stands its width axis upright, which is why updateBack passes a wall's height
    // as the plane's width.
    mesh.setRotation(0, 0, -90);
}
void faceLeft(Mesh& mesh) {
    mesh.setRotation(0, 0, 90);
}

// The catalogue lists thumbnails under "server/1/th" where the full pictures lie under "server/1";
// a thumbnail's address is taken back to its picture's, and every other address is left alone.
QString pictureAddress(const QString& address) {
    static const QString thumbnails = QStringLiteral("server/1/th");
    const qsizetype at = address.indexOf(thumbnails);
    // The match is 11 characters long and its last three, "/th", are cut. In "server/1/th/5.jpg"
    // the match starts at 0, so three characters go from index 8, leaving "server/1/5.jpg".
    return at < 0 ? address : QString(address).remove(at + thumbnails.size() - 3, 3);
}

// The reply name travels with the request and comes back as the command of the answer, which is
// how onNetwork knows which material the picture is for.
void requestPicture(const QString& reply, const QString& address) {
    NetworkSignals::networkSignal.dispatch(NetworkSignals::LOAD_IMAGE, {}, QImage(), reply, address);
}

void toStorage(const QString& command, const QString& text = QString(), const QImage& picture = QImage()) {
    SaveOpenController::savesingal.dispatch(command, text, picture);
}

void toHeader(const QString& command, const QImage& picture) {
    HeaderController::pickerSignal.dispatch(command, QString(), picture);
}

// Pictures side by side from the left, on a transparent ground as high as the highest.
QImage sideBySide(const QImage& left, const QImage& right) {
    // The lower limit of 1 keeps the image valid when both pictures are empty, since a QImage
    // without width or height is null and cannot be painted on. Pictures of 300x200 and 100x250
    // give 400x250.
    QImage both(std::max(1, left.width() + right.width()), std::max({1, left.height(), right.height()}),
                QImage::Format_ARGB32_Premultiplied);
    // Without this the strip under the shorter picture would show whatever the memory held.
    both.fill(Qt::transparent);
    QPainter painter(&both);
    painter.drawImage(0, 0, left);
    painter.drawImage(left.width(), 0, right);
    return both;
}

}  // namespace

// The order in the body matters: initRoom hands the materials to the meshes, and the containers
// can take fakeFrontWall and back only once initRoom has made them. Those two hang directly in
// _conteiner, not in _roomContainer, so they can show while the room is hidden.
VisualizerSpace::VisualizerSpace(runtime::ui::Toolkit& toolkit, runtime::Stage* stage)
    : MainVisualizer(toolkit.touches(), stage),
      _doorConteiner(std::make_shared<ObjectContainer3D>()),
      _doorProfileConteiner(std::make_shared<ObjectContainer3D>()),
      _roomContainer(std::make_shared<ObjectContainer3D>()),
      leftWallContainer(std::make_shared<ObjectContainer3D>()),
      rightWallContainer(std::make_shared<ObjectContainer3D>()),
      toolkit_(toolkit),
      fade_(toolkit.juggler()) {
    initMaterials();
    initRoom();

    _conteiner->addChild(_roomContainer);
    _conteiner->addChild(_doorConteiner);
    _conteiner->addChild(_doorProfileConteiner);
    _conteiner->addChild(fakeFrontWall);
    _conteiner->addChild(back);

    // The room belongs to 3D mode; the 3D doors to the steps that ask for them.
    _roomContainer->setVisible(false);
    leftWallContainer->setVisible(false);
    rightWallContainer->setVisible(false);
    _doorConteiner->setVisible(false);
    _doorProfileConteiner->setVisible(false);

    // Called from a constructor, this virtual method runs this class's version, never that of a
    // further subclass. It comes after the scene is built, so no handler meets a null mesh or
    // material.
    initListners();
    updateBack();
    // The bounds are taken after updateBack, because the planes have only their starting sizes
    // before it.
    holdInView(_conteiner->sceneBounds());
}

// Members are destroyed in reverse order of declaration: connections_ first, then life_, whose end
// turns captures still waiting in later() into no-ops.
VisualizerSpace::~VisualizerSpace() = default;

void VisualizerSpace::initMaterials() {
    // The picture is shared through Data, so one that is already there is kept and the embedded
    // default only fills a gap.
    if (Data::textura.isNull()) {
        EmbedAssets::initResources();
        Data::textura = QImage(QString::fromLatin1(EmbedAssets::kTexture));
    }
    // The embedded default is already texture-sized; it goes in as it is.
    material = std::make_shared<TextureMaterial>(ImageTexture::create(Data::textura), true, true);
    setLooks(*material, 700, 0.1);
    material->setAmbient(0.9);

    backMaterial = std::make_shared<TextureMaterial>(blankTexture());
    setLooks(*backMaterial, 700, 0.1);
    backMaterial->setAmbient(0.9);

    profileMaterial = std::make_shared<TextureMaterial>(blankTexture());
    setLooks(*profileMaterial, 1, 0.4);

    materialMetal = std::make_shared<ColorMaterial>(0xA3CAE3);
    setLooks(*materialMetal, 2, 1);

    // The mirror plane is the carcass's front plane, its face toward the viewer.
    reflectionTexture = std::make_shared<PlanarReflection>();
    // One material serves all mirror panels, so a change to its opacity or reflection shows on
    // each of them.
    reflectiveMaterial = std::make_shared<ColorMaterial>(0x000000, 1);
    reflectiveMaterial->setReflection(reflectionTexture);

    floorMaterial = std::make_shared<TextureMaterial>(embeddedTexture(EmbedAssets::kParket), false, true);
    setLooks(*floorMaterial, 15, 0.2);
    wallMaterial = std::make_shared<TextureMaterial>(embeddedTexture(EmbedAssets::kWall), true, true);
    setLooks(*wallMaterial, 15, 0.1);
    // The room photograph is shown as it is, unlit.
    frontWallMaterial =
        std::make_shared<TextureMaterial>(embeddedTexture(EmbedAssets::kRoom), true, false, false);
    setLooks(*frontWallMaterial, 15, 0.1);

    // frontWallMaterial is left out because it is unlit, and reflectiveMaterial gets no light
    // picker either. A new material that should be shaded has to be added to this list.
    for (Material* lit :
         std::initializer_list<Material*>{material.get(), backMaterial.get(), profileMaterial.get(),
                                          materialMetal.get(), floorMaterial.get(), wallMaterial.get()}) {
        lit->setLightPicker(lightPicker);
    }
}

// Meshes that share a plane share its size: floor with ceiling, the two niche walls, the two room
// side walls. updateBack therefore sizes each pair through one mesh. A wall that needs a size of
// its own needs its own plane, as the two back walls have.
void VisualizerSpace::initRoom() {
    // The floor's picture is tiled and turned a quarter; the ceiling shares the floor's plane.
    auto floorPlane = std::make_shared<PlaneGeometry>();
    floorPlane->setUvTransformAll(UvTransform{10, 10, 1, 0, 0});
    floor = std::make_shared<Mesh>(floorPlane, floorMaterial);
    up = std::make_shared<Mesh>(floorPlane, wallMaterial);
    // Half a turn about z makes the shared plane face down into the room.
    up->setRotation(0, 0, 180);

    auto nichePlane = tiledPlane(2, 2);
    leftWall = std::make_shared<Mesh>(nichePlane, wallMaterial);
    rightWall = std::make_shared<Mesh>(nichePlane, wallMaterial);
    faceRight(*leftWall);
    faceLeft(*rightWall);
    // Each niche wall has two switches: its container follows 3D mode, the mesh itself follows the
    // built-in settings. It is seen only when both are on, so neither handler has to know the
    // other's state.
    leftWallContainer->addChild(leftWall);
    rightWallContainer->addChild(rightWall);

    leftWallBack = std::make_shared<Mesh>(tiledPlane(12, 6), wallMaterial);
    rightWallBack = std::make_shared<Mesh>(tiledPlane(12, 6), wallMaterial);
    faceViewer(*leftWallBack);
    faceViewer(*rightWallBack);

    frontWall = std::make_shared<Mesh>(std::make_shared<PlaneGeometry>(), frontWallMaterial);
    fakeFrontWall = std::make_shared<Mesh>(std::make_shared<PlaneGeometry>(), frontWallMaterial);
    faceCarcass(*frontWall);
    faceCarcass(*fakeFrontWall);

    auto sidePlane = tiledPlane(10, 4);
    lefSideWall = std::make_shared<Mesh>(sidePlane, wallMaterial);
    rightSideWall = std::make_shared<Mesh>(sidePlane, wallMaterial);
    faceRight(*lefSideWall);
    faceLeft(*rightSideWall);

    // Double-sided, so unlike the room walls the back panel is drawn from behind as well when the
    // model is turned.
    back = std::make_shared<Mesh>(std::make_shared<PlaneGeometry>(100, 100, 1, 1, true), backMaterial);
    faceViewer(*back);

    for (const ContainerPtr& part :
         std::initializer_list<ContainerPtr>{floor, up, leftWallContainer, rightWallContainer, leftWallBack,
                                             rightWallBack, frontWall, lefSideWall, rightSideWall}) {
        _roomContainer->addChild(part);
    }
}

void VisualizerSpace::initListners() {
    connections_ += SpaceSignals::visualizer3DSignal.add(this, &VisualizerSpace::onSpace);
    connections_ += BuildInSizeSignals::biildinSignal.add(this, &VisualizerSpace::onBuildIn);
    connections_ += StateController::stateChanger.add(this, &VisualizerSpace::onState);
    connections_ += Signals::visualCustom.add(this, &VisualizerSpace::onCustom);
    connections_ += NetworkSignals::networkSignal.add(this, &VisualizerSpace::onNetwork);
}

void VisualizerSpace::initContainerPos() {
    FLOOR_X_WID = static_cast<int>(Data::MAX_WID * 3);
    FLOOR_Z_WID = static_cast<int>(Data::MAX_WID * 1.2);
    const double W = Data::toPoints(Data::REAL_WIDHT);
    const double H = Data::toPoints(Data::REAL_HEIGHT);
    const double Z = FLOOR_Z_WID;

    // The front plane lies over the scheme: at the 2D tree's scale, with the carcass's top-left
    // corner where the scheme draws it (ROVU_X, ROVU_Y), so the invisible drag handles stay on the
    // members they move. The carcass is thus centred left to right on the look-at point, its middle
    // half a header below it (the drawing area lies under the header).
    const QPointF lookAt = lookAtOnStage();
    _conteiner->setPosition(Data::ROVU_X - lookAt.x(), lookAt.y() - Data::ROVU_Y, 0);
    controller->setDistance(-frontPlaneDistance());

    mainLight->setPosition(W / 2.8, -H / 5, -Z / 4);
    if (Data::STAGE_WID > kWideLightStage) {
        mainLight->setRadius(kFixedLightRadius);
        mainLight->setFallOff(kFixedLightFallOff);
    } else {
        // On a narrow stage the light's reach follows the drawing scale: the stage's width, taken
        // as millimetres of the design, at the scale the carcass is drawn.
        mainLight->setRadius(Data::toPoints(Data::STAGE_WID / 1.5));
        mainLight->setFallOff(Data::toPoints(Data::STAGE_WID * 4));
    }

    updateBack();
    holdInView(_conteiner->sceneBounds());
}

void VisualizerSpace::updateBack() {
    const double W = Data::toPoints(Data::REAL_WIDHT);
    const double H = Data::toPoints(Data::REAL_HEIGHT);
    const double D = Data::toPoints(Data::REAL_DEPTH);
    const double t = Data::MAX_WID * 0.01;
    const double X = FLOOR_X_WID;
    const double Z = FLOOR_Z_WID;
    const double wallHeight = H + 2 * t;
    const double wallMiddle = -wallHeight / 2;

    planeOf(floor)->setSize(X, Z);
    floor->setPosition(0, -H - t, D - Z / 2);
    up->setPosition(0, 0, D - Z / 2);

    planeOf(leftWall)->setSize(wallHeight, D);
    leftWall->setPosition(0, wallMiddle, D / 2 + t);
    rightWall->setPosition(W + 5, wallMiddle, D / 2 + t);
    leftWall->setVisible(false);
    rightWall->setVisible(false);

    // The back wall leaves a gap for the carcass's back panel.
    planeOf(leftWallBack)->setSize(X / 2, wallHeight);
    leftWallBack->setPosition(-X / 4, wallMiddle, D);
    planeOf(rightWallBack)->setSize(std::max(0.0, X / 2 - W), wallHeight);
    rightWallBack->setPosition(X / 4 + W / 2 + 5, wallMiddle, D);

    planeOf(frontWall)->setSize(X, wallHeight);
    frontWall->setPosition(0, wallMiddle, D - Z + 20);
    planeOf(fakeFrontWall)->setSize(3 * wallHeight, 1.5 * wallHeight);
    fakeFrontWall->setPosition(W / 2, wallMiddle, -Z / 4);

    planeOf(lefSideWall)->setSize(wallHeight, Z);
    lefSideWall->setPosition(-X / 2, wallMiddle, D + 20 - Z / 2);
    rightSideWall->setPosition(X / 2, wallMiddle, D + 20 - Z / 2);

    planeOf(back)->setSize(W + 4, H);
    back->setPosition(W / 2 + 2, -H / 2, D);
}

void VisualizerSpace::addTo(const ContainerPtr& container, const ObjectPtr& object,
                            const std::shared_ptr<Material>& material) {
    // A message without an object adds nothing.
    if (!object) {
        return;
    }
    container->addChild(object);
    if (material) {
        // An object that is not a mesh itself keeps the materials it came with; its children are
        // not searched.
        if (auto mesh = std::dynamic_pointer_cast<Mesh>(object)) {
            mesh->setMaterial(material);
        }
    }
}

void VisualizerSpace::onSpace(const QString& command, ObjectPtr object, QPointF, double a, double) {
    if (command == SpaceSignals::ADD_POLKA_SPACE) {
        addTo(_conteiner, object, material);
    } else if (command == SpaceSignals::ADD_VESHALKA_SPACE) {
        addTo(_conteiner, object, materialMetal);
    } else if (command == SpaceSignals::REMOVE_POLKA_SPACE) {
        _conteiner->removeChild(object.get());
    } else if (command == SpaceSignals::ADD_DOOR_PROFILE_SPACE) {
        addTo(_doorProfileConteiner, object, profileMaterial);
    } else if (command == SpaceSignals::REMOVE_PROFILE_SPACE) {
        fade_.forget(object.get());
        _doorProfileConteiner->removeChild(object.get());
    } else if (command == Signals::ADD_DOOR_PLANE_SPACE) {
        addTo(_doorConteiner, object, nullptr);
    } else if (command == Signals::REMOVE_PLANE_SPACE) {
        fade_.forget(object.get());
        _doorConteiner->removeChild(object.get());
    } else if (command == SpaceSignals::UPDATE_CENTER) {
        initContainerPos();
    } else if (command == Signals::SET_DOOR_MIRROR) {
        if (auto mesh = std::dynamic_pointer_cast<Mesh>(object)) {
            mesh->setMaterial(reflectiveMaterial);
            // The mirror plane is the doors' front plane, wherever the doors are.
            reflectionTexture->follow(_doorConteiner);
        }
    } else if (command == SpaceSignals::GET_SNAP_SHOOT) {
        if (!std::isfinite(a)) {
            return;
        }
        const int slot = static_cast<int>(std::lround(a));
        alert = runtime::ui::Alert::show(toolkit_, kSavingTitle, Data::getString(kSavingMessageKey),
                                         {Data::getString(QStringLiteral("ok"))});
        later([this, slot] { favouriteCapture(slot); });
    } else if (command == SpaceSignals::MAKE_SNAPSHOT_FOR_GALLERY) {
        later([this] { galleryCapture(); });
    } else if (command == SpaceSignals::MAKE_2_SNAP_SHOOT) {
        later([this] { picturePair(); });
    }
}

void VisualizerSpace::onBuildIn(const QString& command, bool flag) {
    const double D = Data::toPoints(Data::REAL_DEPTH);
    if (command == BuildInSizeSignals::USE_BACK) {
        // A back wall in the niche stands in for the fibreboard back.
        back->setVisible(!flag);
    } else if (command == BuildInSizeSignals::DATA_SET_LEFT) {
        leftWall->setVisible(flag);
        leftWallBack->setZ(flag ? 0 : D);
    } else if (command == BuildInSizeSignals::DATA_SET_RIGHT) {
        rightWall->setVisible(flag);
        rightWallBack->setZ(flag ? 0 : D);
    }
}

void VisualizerSpace::onState(const QString& command, const QString&, bool flag) {
    if (command == StateController::UPDATE_DOOR_SPACE) {
        _doorConteiner->setVisible(flag);
        _doorProfileConteiner->setVisible(flag);
    } else if (command == StateController::ALLOW_ROTATION_SHOW_SPACE) {
        allowRotation(flag);
    } else if (command == StateController::SPACE_HIDE) {
        setSchemeMode(flag);
    } else if (command == StateController::SPACE_POSITIONER_MODE) {
        setPositionerMode(flag);
    } else if (command == StateController::FADE_DOORS) {
        fadeDoors();
    }
}

// The room and fakeFrontWall are opposites: exactly one of them is switched on after this call.
// The niche containers go with the room, though their walls may still be hidden one by one.
void VisualizerSpace::allowRotation(bool on) {
    MainVisualizer::allowRotation(on);
    leftWallContainer->setVisible(on);
    rightWallContainer->setVisible(on);
    _roomContainer->setVisible(on);
    fakeFrontWall->setVisible(!on);
    // 3D mode shows the model in blueprint mode too; leaving it hides the model there again.
    _conteiner->setVisible(on || _schemeMode);
}

void VisualizerSpace::setSchemeMode(bool blueprint) {
    // Mind the inversion: _schemeMode is true when blueprint mode is off. setSchemeMode(true)
    // stores false, and the model then stays visible only while rotation is allowed.
    _schemeMode = !blueprint;
    // In 3D mode the model stays shown (and turnable) until 3D mode goes off.
    _conteiner->setVisible(rotationAllowed() || _schemeMode);
}

// Only the carcass and back materials turn translucent; door profiles and metal parts keep their
// opacity.
void VisualizerSpace::setPositionerMode(bool on) {
    const double opacity = on ? kPositionerOpacity : 1;
    material->setAlpha(opacity);
    backMaterial->setAlpha(opacity);
}

// ---- Catalogue pictures ----

void VisualizerSpace::onCustom(const QString& command, const std::shared_ptr<ListItem>& row) {
    if (!row) {
        startPictureBack(command);
        return;
    }
    if (command == Signals::CHANGE_MATERIAL) {
        requestPicture(NetworkSignals::DSP_LOADED, pictureAddress(row->url));
    } else if (command == Signals::CHANGE_DVP_MATERIAL) {
        requestPicture(NetworkSignals::DVP_LOADED, pictureAddress(row->url));
    } else if (command == Signals::CHANGE_MATERIAL_PROFILE) {
        requestPicture(NetworkSignals::PROFILE_IMAGE_LOADED, pictureAddress(row->url));
    } else if (command == Signals::CHANGE_MATERIAL_DOOR) {
        // The door editor reads the tag when the brush touches a panel.
        if (!row->special.isEmpty()) {
            Data::DOOR_IMAGE_SPECIAL = row->special;
        }
        requestPicture(NetworkSignals::DOOR_IMAGE_LOADED, row->url);
    }
}

void VisualizerSpace::onNetwork(const QString& command, const QList<QDomElement>&, const QImage& picture,
                                const QString&, const QString&) {
    // A reply without a picture leaves everything as it was; the server client tells the user.
    if (picture.isNull()) {
        return;
    }
    if (command == NetworkSignals::FON_LOADED) {
        // A room picture of the server: the background takes it, centred again.
        ImageUploader::showAsBackground(picture, /*fromServer=*/true);
        return;
    }
    // The header pickers get a conversion of their own.
    const auto texturePicture = [&] { return Data::autoResizeBitmapData(picture); };
    if (command == NetworkSignals::DSP_LOADED) {
        const QImage p = texturePicture();
        toStorage(SaveOpenController::SET_DSP, QString(), p);
        retexture(*material, p);
        toHeader(HeaderController::CHANGE_DSP_MATERIAL, texturePicture());
    } else if (command == NetworkSignals::DVP_LOADED) {
        const QImage p = texturePicture();
        retexture(*backMaterial, p);
        toStorage(SaveOpenController::SET_DVP, QString(), p);
        toHeader(HeaderController::CHANGE_DVP_MATERIAL, texturePicture());
    } else if (command == NetworkSignals::PROFILE_IMAGE_LOADED) {
        const QImage p = texturePicture();
        retexture(*profileMaterial, p);
        toStorage(SaveOpenController::SET_PROFILE, QString(), p);
        toHeader(HeaderController::CHANGE_PROFILE_MATERIAL, texturePicture());
    } else if (command == NetworkSignals::DOOR_IMAGE_LOADED) {
        Data::tempBitmapData = texturePicture();
        toHeader(HeaderController::CHANGE_DOOR_MATERIAL, texturePicture());
    }
}

void VisualizerSpace::startPictureBack(const QString& command) {
    // As at construction: the embedded picture on the carcass, blank ones on the back and the
    // profiles; design storage and the header learn that no catalogue picture is in use.
    if (command == Signals::CHANGE_MATERIAL) {
        retexture(*material, Data::textura);
        toStorage(SaveOpenController::SET_DSP);
        toHeader(HeaderController::CHANGE_DSP_MATERIAL, QImage());
    } else if (command == Signals::CHANGE_DVP_MATERIAL) {
        retexture(*backMaterial, blankPicture());
        toStorage(SaveOpenController::SET_DVP);
        toHeader(HeaderController::CHANGE_DVP_MATERIAL, QImage());
    } else if (command == Signals::CHANGE_MATERIAL_PROFILE) {
        retexture(*profileMaterial, blankPicture());
        toStorage(SaveOpenController::SET_PROFILE);
        toHeader(HeaderController::CHANGE_PROFILE_MATERIAL, QImage());
    }
}

void VisualizerSpace::retexture(TextureMaterial& target, const QImage& picture) {
    // Made before the old texture is touched, so when creation fails the material keeps its
    // present picture.
    auto fresh = ImageTexture::create(picture);
    if (!fresh) {
        return;
    }
    if (const auto& old = target.texture()) {
        old->dispose();
    }
    target.setTexture(std::move(fresh));
}

// ---- The door fade ----

void VisualizerSpace::fadeDoors() {
    // Panels and profiles sit in separate containers, so each needs a fade of its own; both end
    // with the same steps.
    for (const ContainerPtr& doors : {_doorConteiner, _doorProfileConteiner}) {
        fade_.start(doors, [this] {
            // The shared door materials are opaque again even when every mesh wearing them left
            // during the fade.
            profileMaterial->setAlpha(1);
            reflectiveMaterial->setAlpha(1);
            Signals::signalData.dispatch(Signals::UPDATE_SUM_DOORS, 0, 0);
        });
    }
}

// ---- Captures ----

runtime::ui::Alert* VisualizerSpace::savingAlert() const {
    runtime::ui::Alert* open = alert.get();
    // An alert that is gone and one that has been closed both count as none.
    return open && open->isOpen() ? open : nullptr;
}

void VisualizerSpace::later(std::function<void()> capture) {
    // The delayed call holds a raw pointer to this view inside capture. Only a weak reference goes
    // along, because a shared one would keep life_ from ever expiring and the check below would
    // always pass.
    std::weak_ptr<char> life = life_;
    toolkit_.juggler().delayCall(
        [life, capture = std::move(capture)] {
            if (!life.expired()) {
                capture();
            }
        },
        kCaptureDelay);
}

// Both containers are switched together here, as they are in the constructor and in onState, so
// the state of one can stand for both.
void VisualizerSpace::setDoorsVisible(bool visible) {
    _doorConteiner->setVisible(visible);
    _doorProfileConteiner->setVisible(visible);
}

QImage VisualizerSpace::captureArea() {
    // The whole view is rendered and then cut down to the drawing area, which leaves the header
    // out of the picture.
    const QRect area = drawingAreaPixels();
    return DisplayUtilsMod::cropBitmap(capture(), area.x(), area.y(), area.width(), area.height());
}

QImage VisualizerSpace::thumbnailPair() {
    // Remembered so that the user's view comes back unchanged after both shots; an early return
    // added between here and the last switch would leave the doors in the wrong state.
    const bool doorsShown = _doorConteiner->visible();
    setDoorsVisible(false);
    const QImage without = DisplayUtilsMod::fitImageProportionally(captureArea(), kThumbSide, kThumbSide);
    setDoorsVisible(true);
    const QImage with = DisplayUtilsMod::fitImageProportionally(captureArea(), kThumbSide, kThumbSide);
    setDoorsVisible(doorsShown);
    return sideBySide(without, with);
}

void VisualizerSpace::favouriteCapture(int slot) {
    // The thumbnail is handed over before SAVE_DATA, so it is in place when the save for this slot
    // starts.
    toStorage(SaveOpenController::SET_THUMB, QString(), thumbnailPair());
    toStorage(SaveOpenController::SAVE_DATA, QString::number(slot));
    // The user may have closed the alert already; then the slots are not listed again.
    if (runtime::ui::Alert* open = savingAlert()) {
        open->close();
        toStorage(SaveOpenController::OPEN_LOAD_DIALOG);
    }
    // Dropped whether or not the alert was still open, so a later capture starts without a stale
    // reference.
    alert.reset();
}

// Sends the pair as one picture and leaves the second picture slot empty; no alert is involved.
void VisualizerSpace::galleryCapture() {
    NetworkSignals::netoworGallerySignal.dispatch(NetworkSignals::SEND_TO_GALLERY_IMAGES, QByteArray(),
                                                  thumbnailPair(), QImage());
}

void VisualizerSpace::picturePair() {
    // Taken before the doors are touched, so it shows them just as they are on screen.
    const QImage single = captureArea();
    const bool doorsShown = _doorConteiner->visible();
    setDoorsVisible(false);
    const QImage without = captureArea();
    setDoorsVisible(true);
    const QImage with = captureArea();
    setDoorsVisible(doorsShown);
    // All three shots are finished and the doors restored before the panel is announced; its
    // pictures follow at full size. An 800x600 drawing area gives a pair of 1600x600.
    toStorage(SaveOpenController::INIT_SCREENSHOOTS_PANEL);
    toStorage(SaveOpenController::ADD_NO_DOORS_IMG, QString(), single);
    toStorage(SaveOpenController::ADD_DOORS_IMG, QString(), sideBySide(without, with));
}
