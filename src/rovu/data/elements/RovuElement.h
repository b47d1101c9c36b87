#pragma once

#include "scheme/SchemeElement.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace runtime::gl3d {
class BoxGeometry;
class CylinderGeometry;
class Geometry;
class Mesh;
}  // namespace runtime::gl3d

// A member of the carcass or of a side extension: a shelf, partition or frame panel ("polka"), a
// hanging rail ("veshalka") or a drawer ("yachik"). It owns its line (or drawer picture) in the
// scheme, the invisible drag handle over it and its 3D form, hands the 2D objects to the 2D layer
// stack and the meshes to the 3D view by bus commands, and reports its areas for costing.
//
// 3D coordinates are points: x as in the scheme, y upward (minus the scheme's y), z from the front
// plane (0) toward the back.
class RovuElement : public SchemeElement {
  public:
    static inline const QString POLKA = QStringLiteral("polka");
    static inline const QString VESHALKA = QStringLiteral("veshalka");
    static inline const QString YACHIK = QStringLiteral("yachik");

    // An inner panel's front lies this many panel thicknesses behind the front plane.
    static constexpr double SET_BACK = 3.2;
    static constexpr std::uint32_t HANDLE_COLOR = 0xF8F8FF;
    static constexpr std::uint32_t LINE_COLOR = 0x1A1816;
    // Side of the 2D form and handle before the first layout.
    static constexpr double START_SIDE = 50;

    RovuElement(double pos, double posBegin, double posEnd, const std::shared_ptr<SchemeElement>& parentBegin,
                const std::shared_ptr<SchemeElement>& parentEnd, const QString& type,
                const QString& element = POLKA);
    ~RovuElement() override;

    // ---- Overrides of the board member ----
    void updateVisual() override;
    void disposeElement() override;
    void setElement(const QString& element) override;
    void setFixed(bool fixed) override;
    void stopDrag() override;
    void clearVisual(double posX, double posY) override;
    void setAdditionalName(const QString& name) override;

    // ---- Shapes ----
    // The main carcass's side panels: one panel thickness taller in 3D.
    void setLonger();
    bool active() const { return active_; }
    void setActive(bool active);
    // A member against a niche wall is only a strip at the front.
    bool buildIn() const { return buildIn_; }
    void setBuildIn(bool buildIn);
    // Depth in points; setting it lays the member out again. Values below 0 or not finite are ignored.
    double elementDepth() const { return elementDepth_; }
    void setElementDepth(double depth);
    // A side extension's back panel: turned to span the extension's width along the back.
    void setBack();
    // The main carcass bottom: raised by the plinth band delta (points) over a plinth strip.
    void setElementPositionCocol(double delta);
    // A side extension's bottom: raised by delta, no strip.
    void setElementPositionCocolPristroyka(double delta);
    // Puts the plinth strip, if there is one, back at the front of the board.
    void updateCocol();
    double cocolHei() const { return cocolHei_; }
    void setCocolHei(double cocolHei);

    // ---- Costs, square millimetres ----
    double getSquare() const;
    // The fibreboard bottom of a drawer; 0 for other kinds.
    double getDVPsquare() const;

    // ---- The plan notice ----
    void addError(int er);
    void removeError();
    const std::shared_ptr<MessageItem>& notice() const { return error; }

    // true takes the 2D form and the handle out of their layer, false puts them back.
    void hide(bool visible);

    // The styles of a side extension's members: rounded or square corners for shelves (without the
    // rounded model a shelf stays square and takes the rounded form once the model is there). Every
    // styled member, rails and drawers included, leaves the scheme and is seen in 3D only; rails and
    // drawers keep their 3D forms.
    void setRound(bool isLeft);
    void setKvadra();
    bool rounded() const { return rounded_; }
    bool roundPending() const { return roundPending_; }

    // ---- The 3D form, to look at ----
    const std::shared_ptr<runtime::gl3d::Mesh>& mesh() const { return mesh_; }
    // The box of a panel or drawer; null for a rail.
    std::shared_ptr<runtime::gl3d::BoxGeometry> box() const;
    // The cylinder of a rail; null otherwise.
    std::shared_ptr<runtime::gl3d::CylinderGeometry> cylinder() const;
    // A drawer's front (its handle is the front's child); null otherwise or once styling dropped it.
    const std::shared_ptr<runtime::gl3d::Mesh>& drawerFront() const { return front_; }
    // The plinth strip of the carcass bottom; null when it has none.
    const std::shared_ptr<runtime::gl3d::Mesh>& cocolStrip() const { return cocolStrip_; }
    double thickness() const { return t_; }
    double setBackFactor() const { return s_; }
    double extraLength() const { return longer_; }

  protected:
    void updateSerializeData() override;

  private:
    // The box sizes of a square horizontal panel, kept while a rounded model stands in for it.
    struct BoxSize {
        double width = 0;
        double height = 0;
        double depth = 0;
    };

    bool isShelf() const { return element() == POLKA && isHorizontal(); }
    void build3D();
    void buildDrawerFront();
    void layoutHorizontal(double x2d, double y2d, double width2d);
    void layoutVertical(double x2d, double y2d, double height2d);
    // The depth a panel is cut from, and the centre z of a box of that depth cut from it.
    double panelDepth() const;
    double panelZ(double boxDepth) const;
    void placeBack();
    void applyRound();
    void placeRoundCopy();
    void hideForm();
    // Takes every child off the mesh and frees what only this member uses.
    void dropChildren();
    static void disposeMesh(const std::shared_ptr<runtime::gl3d::Mesh>& mesh, bool ownGeometry);
    void onHandleTouch(runtime::TouchEvent& event);

    std::shared_ptr<runtime::gl3d::Mesh> mesh_;
    std::shared_ptr<runtime::gl3d::Geometry> geometry_;
    std::shared_ptr<runtime::gl3d::Mesh> front_;
    std::shared_ptr<runtime::gl3d::Mesh> cocolStrip_;
    std::shared_ptr<runtime::gl3d::Mesh> roundCopy_;
    double t_ = 0;
    double s_ = SET_BACK;
    double longer_ = 0;
    double elementDepth_ = 0;
    bool active_ = true;
    bool buildIn_ = false;
    bool back_ = false;
    // Plinth band under the carcass bottom (mesh and line), and how far the line is raised.
    double plinthLift_ = 0;
    double lineLift_ = 0;
    bool rounded_ = false;
    bool roundPending_ = false;
    bool roundLeft_ = false;
    double cocolHei_ = 0;
    BoxSize square_;
};
