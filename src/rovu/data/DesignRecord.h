#pragma once

#include "runtime/amf/Value.h"

#include <QImage>
#include <QString>

#include <memory>
#include <string_view>
#include <vector>

class SchemeDataHolder;
namespace runtime::amf {
class Object;
}

// The live design record: the values the editors, the built-in controller, the 3D view and the price
// model announce while the user works, and the boards whose member stores it serialises. Turns
// them into the design object that a design file holds.
//
// The boards are kept as weak references: their owners change the stores in place, so a design
// taken at any moment holds the members then shown.
class DesignRecord {
  public:
    DesignRecord();

    // The design keys as announced: texts stored as received, flags as Booleans, pictures as image
    // records (null when no picture came), prices as shortest decimal texts under "price".
    void setText(std::string_view key, const QString& value);
    void setFlag(std::string_view key, bool on);
    void setPicture(std::string_view key, const QImage& picture);
    void setPrice(std::string_view key, double value);

    // The announced values become those of an opened design object, so a design saved again holds
    // what it was opened from: every key of the object but those taken at writing, "price" copied
    // (an empty one when the object has none that is an object).
    void restore(const runtime::amf::Object& design);

    void keepMain(const std::shared_ptr<SchemeDataHolder>& board) { main_ = board; }
    void keepLeft(const std::shared_ptr<SchemeDataHolder>& board) { left_ = board; }
    void keepRight(const std::shared_ptr<SchemeDataHolder>& board) { right_ = board; }
    void resetDoors() { doors_.clear(); }
    void addDoor(const std::shared_ptr<SchemeDataHolder>& board) { doors_.push_back(board); }
    // The kept main carcass board, or null.
    std::shared_ptr<SchemeDataHolder> mainBoard() const { return main_.lock(); }

    // The announced values, before the keys taken at writing are added.
    const runtime::amf::Object& store() const { return *store_; }

    // The whole design object: the announced values in the order they were first announced, then
    // "koef", "leftRound", "rightRound" from the global state, the member vectors "vert", "left" and
    // "right" (verticals, then horizontals, each refreshed from its member) and "doors", one vector
    // per door in the order the doors were announced, every record carrying its door's index. The
    // same design gives the same object, so two writes without a change give the same bytes.
    runtime::amf::Value design() const;

    // A member vector of one board as a file holds it; doorNum >= 0 is written into every record.
    static runtime::amf::Value memberVector(SchemeDataHolder* board, int doorNum = -1);
    // A number as the shortest decimal text that reads back to the same value.
    static QString numberText(double value);

    // The price commands of the cost bus and the keys of "price" that record them, in file order.
    struct PriceKey {
        QString command;
        const char* key;
    };
    static const std::vector<PriceKey>& priceKeys();

  private:
    std::shared_ptr<runtime::amf::Object> store_;
    std::shared_ptr<runtime::amf::Object> price_;
    std::weak_ptr<SchemeDataHolder> main_;
    std::weak_ptr<SchemeDataHolder> left_;
    std::weak_ptr<SchemeDataHolder> right_;
    std::vector<std::weak_ptr<SchemeDataHolder>> doors_;
};
