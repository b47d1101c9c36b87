#pragma once

#include "rovu/outline/Outliner.h"
#include "scheme/StoreRecord.h"

#include <QPointF>
#include <QString>

#include <memory>

class SchemeElement;

// One layout board (the main carcass, a side extension or a door): its size, left edge and plinth
// band, its dimension lines, and two stores of members, the verticals and the horizontals, each
// sorted by recorded position. There are no bays: a bay is the space between members.
//
// An editor drives a board with board points (a touch's stage point less ROVU_X, ROVU_Y of Data,
// see boardPoint). While a new member is being placed: one expandFromPoint* per finger move inside
// the board, or elementOutBorder when the finger is over no board; on release inside the board
// addToArray then checkAll, on release elsewhere removeVisual. While a stored member is dragged:
// dragExistElement per finger move and checkAll on release.
class SchemeDataHolder {
  public:
    using Element = std::shared_ptr<SchemeElement>;

    // Clearance, in points, kept between a fluid member and the member above it when it passes.
    static constexpr double FLUID_GAP = 5;

    SchemeDataHolder() = default;
    virtual ~SchemeDataHolder();
    SchemeDataHolder(const SchemeDataHolder&) = delete;
    SchemeDataHolder& operator=(const SchemeDataHolder&) = delete;

    // A stage point in board coordinates.
    static QPointF boardPoint(QPointF stagePoint);

    // Records a member in the store of its orientation, draws it and refreshes that store's ticks.
    // A member of neither orientation, one that no longer exists or one already recorded here is
    // ignored.
    void addElementToArray(const Element& element);
    // The same for the members of a load, without sorting the store or measuring its ticks: that is
    // done once for all by finishLoading(), so a load of n members costs n steps rather than n².
    void addLoadedElement(const Element& element);
    void finishLoading();
    // Stretches a vertical between the horizontals above and below the point and moves it to x.
    // Outside the board it is shown as a marker once the board has had the finger. With final, a
    // vertical that ends up standing on or hanging from a rail is deleted.
    void expandFromPointVertical(const Element& element, double posX, double posY,
                                 bool addOutlineElement = true, bool final = false);
    // Stretches a horizontal between the verticals left and right of the point and moves it toward
    // y (keeping clear of its neighbours when it is fluid).
    void expandFromPointHoryzontal(const Element& element, double posX, double posY,
                                   bool addOutlineElement = true);
    // Shows a member held outside every board as a small marker at the point.
    virtual void elementOutBorder(const Element& element, double posX, double posY);
    // Disposes a member that was never recorded (a placement released over no board).
    void removeVisual(const Element& element);
    // Strictly inside the board above the plinth band.
    bool thisDataInArea(double posX, double posY) const;
    // The re-attach pass: members that lost their supports are stretched again where they stand.
    void checkAll();
    // The plan check; boards with rules of their own fill it in.
    virtual void chekErrorsKorpus() {}
    // One drag step of a member recorded here; off the board the member is deleted (after its
    // stopDrag) and its dependants re-attached. A fixed member, or one this board does not hold, is
    // left alone.
    void dragExistElement(const Element& element, double posX, double posY);
    // Attaches a newly placed member on release at the point, or disposes it outside the board.
    void addToArray(const Element& expander, double posX, double posY);
    // Disposes every member and empties both stores in place; size, left edge and plinth stay.
    void clearAll();
    // Clears, then disposes the dimension lines; the board is not used afterwards.
    void disposeData();
    // Rebuilds the dimension bars for the board's current size.
    virtual void initOutliner(bool horyzontal, bool vertical, const QString& addEvent,
                              const QString& removeEvent);
    void hideOutliner();
    void showOutlinder();

    // Board size in whole points (the fraction is cut when stored); left edge and plinth band in
    // points. Values that are not finite are ignored.
    int limitWidth() const { return limitWidth_; }
    void setLimitWidth(double width);
    int limitHeight() const { return limitHeight_; }
    void setLimitHeight(double height);
    double beginPos() const { return beginPos_; }
    void setBeginPos(double beginPos);
    double cocol() const { return cocol_; }
    void setCocol(double cocol);

    // One array each for the whole life of the board; design storage keeps references to them.
    Store& verticalStore() { return verticalStore_; }
    const Store& verticalStore() const { return verticalStore_; }
    Store& horyzontalStore() { return horyzontalStore_; }
    const Store& horyzontalStore() const { return horyzontalStore_; }

    // The board's dimension lines, to look at.
    const Outliner& dimensionLines() const { return outliner_; }

    // After a load: sets the parents of every recorded member from its parent GUIDs, looked up
    // among the members of the other store; an id not found leaves that parent unset, an empty id
    // leaves it as it is.
    void resolveParents();

    // Whether the member is recorded in one of the stores.
    bool holds(const SchemeElement& element) const;
    // Both parents set and existing, and the member's position within each parent's extent.
    static bool hasValidParents(const SchemeElement& element);

  protected:
    // The bottom support of a vertical: sets posEnd and parentEnd from the first horizontal below
    // the point that covers x. Boards with a plinth stop partitions on top of it.
    virtual void findBottom(double posY, double posX, const Element& element);
    // The first horizontal below y whose extent covers x strictly, skipping except.
    Element bottomSupportAt(double posY, double posX, const SchemeElement* except) const;

    Outliner& outliner() { return outliner_; }

    bool isRound = false;  // side extension with rounded shelves

  private:
    // Who asks for a stretch: the member being placed becomes the outside marker, members stretched
    // again by a drag or the re-attach pass are left as they are.
    enum class Stretch { Placement, Dependant };

    void stretchVertical(const Element& element, double posX, double posY, bool ticks, bool final,
                         Stretch mode);
    void stretchHorizontal(const Element& element, double posX, double posY, bool ticks, Stretch mode);
    // A recorded member stretched again where it stands (its supports moved or went), its record
    // brought along.
    void stretchWhereItStands(const Element& member);
    void topSupport(SchemeElement& element, double posX, double posY) const;
    void leftSupport(SchemeElement& element, double posX, double posY) const;
    void rightSupport(SchemeElement& element, double posX, double posY) const;
    Element memberAbove(double posY, double posX, const SchemeElement* except) const;
    Element memberBelow(double posY, double posX, const SchemeElement* except) const;
    void moveFluid(SchemeElement& element, double target, double fingerX) const;
    bool targetFree(const SchemeElement& element, double target, double fingerX) const;
    static bool standsOnRail(const SchemeElement& element, bool bothParents);

    // Deletes a member: out of its store, disposed, then the re-attach pass.
    void deleteMember(const Element& element);
    // Drops the member's record, refreshing that store's ticks; false when it had none.
    bool removeRecord(const SchemeElement& element);
    // Brings the member's record to its position and re-sorts the store.
    void syncRecord(const SchemeElement& element);
    Store* storeOf(const SchemeElement& element);
    // Appends a record of a new member and draws it; its store, or null when it is not taken.
    Store* record(const Element& element);
    static void sortStore(Store& store);
    void refreshTicks(bool verticals);
    // The store with a record of the member being placed added (or replaced), for its ticks.
    void refreshTicksWith(const Element& element);

    int limitWidth_ = 0;
    int limitHeight_ = 0;
    // The size as set, before the fraction was cut.
    double width_ = 0;
    double height_ = 0;
    double beginPos_ = 0;
    double cocol_ = 0;
    bool focus_ = false;
    Store verticalStore_;
    Store horyzontalStore_;
    Outliner outliner_;
};
