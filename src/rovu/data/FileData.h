#pragma once

#include "runtime/amf/Value.h"

#include <QImage>
#include <QString>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class RovuElementData;
namespace runtime {
class Analytics;
}
namespace runtime::amf {
class Object;
}

// The design-file reader: replays a decoded design object as the fixed sequence of bus commands
// that rebuilds it (prices, textures, sizes, plinth, clear, carcass members, side extensions,
// parent links, built-in sides, doors), and gives the favourite list a stored design's thumbnail.
//
// Every key is read on its own: an absent or unreadable key gives none, false or no picture, and
// the replay goes on with what is there. A key of the wrong kind is reported to analytics under
// "LOAD". Only the carcass sizes and the drawing scale must be sound, since every member is
// rescaled by them; an object without them is refused before anything is sent. So is one whose
// counts the editors could not take (boundsOf): the door editor builds every door it is told of,
// and the editors take time growing with the square of their members, while a wardrobe has two to
// four doors and a few dozen members.
class FileData {
  public:
    explicit FileData(runtime::Analytics& analytics);

    static constexpr std::size_t kMaxDoors = 4;
    static constexpr std::size_t kMaxDoorMembers = 100;
    static constexpr std::size_t kMaxMembers = 1000;

    // Why the design's counts are refused, or nothing: "doors" must be absent or a list of at most
    // kMaxDoors entries, each a list (a null entry or one of another kind is refused) of at most
    // kMaxDoorMembers records, and every list of records together at most kMaxMembers. Looks at no
    // more than kMaxDoors entries of "doors", whatever its length; sends and reports nothing, so it
    // may run on any thread.
    static std::optional<QString> boundsOf(const runtime::amf::Object& design);

    // Replays the design. Before the first member is rescaled the drawing scale is fitted to the
    // opened width and height, and the plinth, the rounded-shelf styles and the side extension
    // switches are taken from the file, so the members, the frames and the doors agree with it.
    // Returns why the object was refused (null, "x", "y", "z" or "koef" missing, not finite or not
    // above 0, or counts out of bounds); nothing is sent then and nothing changes.
    std::optional<QString> loadRovuAll(const std::shared_ptr<runtime::amf::Object>& object);

    // The picture of the object's "thumb" key; null when the object is null, the key is absent or
    // the picture cannot be rebuilt.
    QImage getThumb(const std::shared_ptr<runtime::amf::Object>& object);

    // The numbers the replay takes from a design object, validated; empty when it is refused.
    struct Sizes {
        int width = 0;
        int height = 0;
        int depth = 0;
        double koef = 0;
    };
    std::optional<Sizes> sizesOf(const runtime::amf::Object& object, QString* why = nullptr);

  private:
    using Records = std::vector<std::shared_ptr<RovuElementData>>;

    // Value readers: absent, null or empty gives none (false); a value of the
    // wrong kind also reports under "LOAD".
    std::optional<QString> text(const runtime::amf::Object& object, const char* key);
    bool flag(const runtime::amf::Object& object, const char* key);
    QImage picture(const runtime::amf::Object& object, const char* key);
    std::vector<runtime::amf::Value> list(const runtime::amf::Value& value, const char* what);
    // The member records of a list, rescaled from koef; records that cannot be read are left out.
    Records records(const runtime::amf::Value& value, const char* what, double koef);
    std::optional<double> number(const runtime::amf::Object& object, const char* key);

    void replayPrices(const runtime::amf::Object& design);
    void replayExtension(bool isLeft, const Records& members);
    void replayBuildIn(const runtime::amf::Object& design);
    void replayDoors(const runtime::amf::Object& design, double koef);

    void report(const char* phrase, const QString& message);

    runtime::Analytics& analytics_;
};
