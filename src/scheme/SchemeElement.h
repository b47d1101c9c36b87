#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Quad.h"
#include "utils/display/OwnedDisplay.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>

class MessageItem;
class RovuElementData;

// One straight member of a layout board: a line across the board at `position` (x of a vertical, y
// of a horizontal) that spans from `posBegin` to `posEnd` between the two perpendicular members it
// rests on. Members are shared (boards, editors and the members that rest on them hold them), so a
// disposed member stays readable: `exist` turns false, its coordinates keep their last values and
// it loses its parents.
//
// The boards change coordinates through the setters and call updateVisual() after every change they
// make; element classes draw themselves there. Every other virtual below is an override point the
// element classes fill in; the base does what a member without visuals needs.
class SchemeElement : public std::enable_shared_from_this<SchemeElement> {
  public:
    static inline const QString HORYZONTAL = QStringLiteral("horyzont");
    static inline const QString VERTICAL = QStringLiteral("vertical");
    // Width of a member's invisible drag handle, in whole points; mobile mode sets it from the
    // screen density at start.
    static inline int DRAGVIUSAL_WID = 26;
    // Side of the square that shows a member held outside every board.
    static constexpr double MARKER_SIDE = 10;

    // elementType is VERTICAL or HORYZONTAL; element is the kind ("polka", "veshalka", "yachik", or
    // null for door profiles). A new member has a fresh GUID and its own record.
    explicit SchemeElement(QString elementType, QString element = QString());
    virtual ~SchemeElement();
    SchemeElement(const SchemeElement&) = delete;
    SchemeElement& operator=(const SchemeElement&) = delete;

    // ---- Override points, in the order element classes fill them in ----

    // Redraw the 2D and 3D forms from position, posBegin and posEnd.
    virtual void updateVisual() {}
    // Base: both parents are dropped, the 2D visual and the drag handle are disposed and exist turns
    // false. Overrides take their objects out of the 2D layers and the 3D view first, then call this.
    // A second call does nothing more.
    virtual void disposeElement();
    // Door profiles size their panel here.
    virtual void updateTexture(double posWid, double posHeight);
    // Door profiles take their panel picture here.
    virtual void setTexture(const QImage& bmpData, bool mirror = false, bool fromSaved = false);
    // Base: nothing, so the kind stays what the constructor set; element classes store the kind
    // (storeElement) and derive their flags from it.
    virtual void setElement(const QString& element);
    // Base: stores the flag and makes the drag handle visible and touchable only on a member that is
    // not fixed.
    virtual void setFixed(bool fixed);
    // Called when a drag step has taken the member off its board, before it is disposed; element
    // classes tell their editor that the drag has stopped.
    virtual void stopDrag() {}
    // Base: stores the flag; door profiles also hide their panel.
    virtual void setTextureFixed(bool textureFixed);
    // Base: the 2D visual becomes a MARKER_SIDE square centred on the point, the marker of a member
    // held outside its board; element classes also shrink their 3D form.
    virtual void clearVisual(double posX, double posY);
    // The frame member name "left", "right", "up" or "down"; null on inner members.
    virtual QString additionalName() const { return additionalName_; }
    virtual void setAdditionalName(const QString& name) { additionalName_ = name; }

    // ---- State ----

    const QString& elementType() const { return elementType_; }
    bool isVertical() const { return elementType_ == VERTICAL; }
    bool isHorizontal() const { return elementType_ == HORYZONTAL; }

    // Coordinates in points. A value that is not finite is ignored, so none reaches a store.
    double position() const { return position_; }
    void setPosition(double position);
    double posBegin() const { return posBegin_; }
    void setPosBegin(double posBegin);
    double posEnd() const { return posEnd_; }
    void setPosEnd(double posEnd);
    // The middle of the extent.
    double middle() const { return posBegin_ + (posEnd_ - posBegin_) / 2; }
    // Whether the extent covers c: strictly (posBegin < c < posEnd), from its begin
    // (posBegin <= c < posEnd), or with both bounds included.
    bool coversStrictly(double c) const { return posBegin_ < c && c < posEnd_; }
    bool coversFromBegin(double c) const { return posBegin_ <= c && c < posEnd_; }
    bool spans(double c) const { return posBegin_ <= c && c <= posEnd_; }

    // The member at posBegin (the horizontal above a vertical, the vertical left of a horizontal)
    // and at posEnd. Weak links: a parent nobody holds any more reads as none.
    std::shared_ptr<SchemeElement> parentBegin() const { return parentBegin_.lock(); }
    void setParentBegin(const std::shared_ptr<SchemeElement>& parent) { parentBegin_ = parent; }
    std::shared_ptr<SchemeElement> parentEnd() const { return parentEnd_.lock(); }
    void setParentEnd(const std::shared_ptr<SchemeElement>& parent) { parentEnd_ = parent; }
    // Whether parent is one of the two.
    bool restsOn(const SchemeElement& parent) const;

    const QString& element() const { return element_; }
    bool fixed() const { return fixed_; }
    // Hanging rails: no vertical may stand on or hang from one.
    bool isEraser() const { return isEraser_; }
    void setIsEraser(bool eraser) { isEraser_ = eraser; }
    bool exist() const { return exist_; }
    // Clearance below position that belongs to the member, points; never negative.
    double vacuumArea() const { return vacuumArea_; }
    void setVacuumArea(double area);
    // The member keeps clear of its neighbours while it moves.
    bool fluid() const { return fluid_; }
    void setFluid(bool fluid) { fluid_ = fluid; }
    bool haveTexture() const { return haveTexture_; }
    bool textureFixed() const { return textureFixed_; }

    // The member's line or box in the scheme; the member owns it until it is disposed.
    // removeCommand is the signalVisual command that takes it out of its layer.
    runtime::DisplayObject* visual() const { return visual_.get(); }
    void setVisual(runtime::DisplayObject* visual, const QString& removeCommand = QString());

    // Identity: a GUID text, replaced by the stored one when a design is loaded.
    const QString& uniqID() const { return uniqID_; }
    void setUniqID(const QString& id) { uniqID_ = id; }
    // The parents' GUIDs, held while a loaded design is rebuilt.
    const QString& parentBeginID() const { return parentBeginID_; }
    void setParentBeginID(const QString& id) { parentBeginID_ = id; }
    const QString& parentEndID() const { return parentEndID_; }
    void setParentEndID(const QString& id) { parentEndID_ = id; }

    // The persisted record, refreshed from the member first; the same object at every call.
    std::shared_ptr<RovuElementData> serializData();

  protected:
    // Copies the member's state into its record; overrides add their own fields after the base.
    virtual void updateSerializeData();
    // The record itself, for overrides of updateSerializeData.
    RovuElementData& record() { return *serializData_; }

    // The invisible touch target laid over the member; owned like the visual.
    runtime::Quad* dragVisual() const { return dragVisual_.get(); }
    void setDragVisual(runtime::Quad* handle, const QString& removeCommand = QString());
    // Re-applies the fixed flag to the drag handle.
    void updateDragVisualState();

    void storeElement(const QString& element) { element_ = element; }
    void setHaveTexture(bool haveTexture) { haveTexture_ = haveTexture; }

    // The member's plan notice, raised and withdrawn by element classes.
    std::shared_ptr<MessageItem> error;

    // A colour constant of the element classes (0xRRGGBB, as the 3D materials take it), for the
    // member's 2D shapes.
    static QColor rgb(std::uint32_t value) { return QColor::fromRgb(value & 0xFFFFFF); }

  private:
    QString elementType_;
    double position_ = 0;
    double posBegin_ = 0;
    double posEnd_ = 0;
    std::weak_ptr<SchemeElement> parentBegin_;
    std::weak_ptr<SchemeElement> parentEnd_;
    QString element_;
    QString additionalName_;
    bool fixed_ = false;
    bool isEraser_ = false;
    bool exist_ = true;
    double vacuumArea_ = 0;
    bool fluid_ = false;
    bool haveTexture_ = false;
    bool textureFixed_ = false;
    QString uniqID_;
    QString parentBeginID_;
    QString parentEndID_;
    std::shared_ptr<RovuElementData> serializData_;
    // Declared last: disposed first, while the rest of the member is still whole.
    OwnedDisplay<runtime::DisplayObject> visual_;
    OwnedDisplay<runtime::Quad> dragVisual_;
};
