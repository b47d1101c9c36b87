/*
 * Checks a decoded design object and replays it as signals and Data settings, in a fixed order.
 * Values come in through small readers: number builds on text, and records builds on list, so
 * their fallbacks and reports carry through. loadRovuAll runs sizesOf and boundsOf before the
 * first dispatch, then fits the drawing scale, and only after that reads the member records, which
 * are converted from the file's scale. Data is the state shared with the rest of the program; its
 * size, plinth and extension fields are filled before the first member is sent.
 */
#include "rovu/data/FileData.h"

#include "Signals.h"
#include "rovu/controller/DataController.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/data/DesignDefaults.h"
#include "rovu/data/DesignRecord.h"
#include "rovu/data/elements/ImageRecord.h"
#include "rovu/data/elements/RovuElementData.h"
#include "rovu/items/ListItem.h"
#include "rovu/main/Data.h"
#include "rovu/signals/BuildInSizeSignals.h"
#include "rovu/signals/CostSignals.h"
#include "rovu/signals/NetworkSignals.h"
#include "rovu/signals/SpaceSignals.h"
#include "rovu/signals/VisualSignals.h"
#include "runtime/amf/Array.h"
#include "runtime/amf/Nodes.h"
#include "runtime/amf/Object.h"
#include "runtime/services/Analytics.h"
#include "utils/CostNumber.h"

#include <QDomElement>

#include <cmath>
#include <map>

namespace {

using B = BuildInSizeSignals;

// The error number of every conversion report: the value is of another kind than the key needs.
constexpr int kWrongKind = 1;

QString kindOf(const runtime::amf::Value& value) {
    return QString::fromLatin1(runtime::amf::typeName(value.type()));
}

// The spelling has to match flag(), which takes a text as on only when it is exactly "true".
QString flagText(bool on) {
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

// The entries of a list value, or none for another kind (reported when the list is read).
const std::vector<runtime::amf::Value>* entriesOf(const runtime::amf::Value& value) {
    // The result points into the list's own storage and is no copy, so the value must stay alive
    // while it is used; boundsOf keeps the doors in a named local for that.
    if (const auto vector = value.toObjectVector()) {
        return &vector->items;
    }
    // Only the dense part of an array counts. list() takes the same part, so the counts checked
    // beforehand cover the entries read later.
    if (const auto array = value.toArray()) {
        return &array->dense;
    }
    return nullptr;
}

// A value that is no list counts as 0, so a "vert" of another kind passes the bounds and is
// reported later, when list() reads it.
std::size_t countOf(const runtime::amf::Value& value) {
    const std::vector<runtime::amf::Value>* entries = entriesOf(value);
    return entries ? entries->size() : 0;
}

// An absent value does not hold the command back: it goes out with an empty text.
void sendSize(const QString& command, const std::optional<QString>& value) {
    B::setSizesSignal.dispatch(command, value.value_or(QString()));
}

}  // namespace

// Only a reference is kept, so the analytics object must outlive this reader.
FileData::FileData(runtime::Analytics& analytics) : analytics_(analytics) {}

// The parts are joined without a separator, so a list under "x" is logged with the phrase, then 1,
// then the message directly: STRING ERROR 1"x" holds ...
void FileData::report(const char* phrase, const QString& message) {
    analytics_.logError(QStringLiteral("LOAD"),
                        QString::fromLatin1(phrase) + QString::number(kWrongKind) + message);
}

// ---- Reading values ----

std::optional<QString> FileData::text(const runtime::amf::Object& object, const char* key) {
    // Numbers and booleans are turned into text rather than refused, so a key may hold 2400 or
    // "2400" and the callers see no difference.
    const runtime::amf::Value* value = object.find(key);
    if (!value || value->isNothing()) {
        return std::nullopt;
    }
    QString result;
    if (const std::string* s = value->toString()) {
        result = QString::fromStdString(*s);
    } else if (const std::optional<double> n = value->toNumber()) {
        result = DesignRecord::numberText(*n);
    } else if (const std::optional<bool> b = value->toBool()) {
        result = flagText(*b);
    } else {
        report("STRING ERROR ", QStringLiteral("\"%1\" holds %2, not a text").arg(key, kindOf(*value)));
        return std::nullopt;
    }
    // An empty text counts as absent, without a report, so callers use their fallback for it.
    return result.isEmpty() ? std::nullopt : std::optional<QString>(result);
}

bool FileData::flag(const runtime::amf::Object& object, const char* key) {
    const runtime::amf::Value* value = object.find(key);
    if (!value || value->isNothing()) {
        return false;
    }
    if (const std::optional<bool> b = value->toBool()) {
        return *b;
    }
    if (const std::optional<double> n = value->toNumber()) {
        // NaN compares unequal to 0 and would read as on without the finite check.
        return std::isfinite(*n) && *n != 0;
    }
    if (const std::string* s = value->toString()) {
        // Any other text is off, "1" and "TRUE" included, although the number 1 is on.
        return *s == "true";
    }
    report("BOOLEAN ERROR ", QStringLiteral("\"%1\" holds %2, not a flag").arg(key, kindOf(*value)));
    return false;
}

QImage FileData::picture(const runtime::amf::Object& object, const char* key) {
    const runtime::amf::Value* value = object.find(key);
    if (!value || value->isNothing()) {
        return QImage();
    }
    QImage image = ImageRecord::imageFromAmf(*value);
    // Only a key that holds something gets this far, so an absent picture is not reported. The
    // caller sees a null image in both cases.
    if (image.isNull()) {
        report("IMAGE ERROR ", QStringLiteral("\"%1\" holds no picture that can be rebuilt").arg(key));
    }
    return image;
}

// Goes through text(), so a number stored as text is accepted. A boolean becomes "true" or
// "false", fails the conversion and gives none without a report.
std::optional<double> FileData::number(const runtime::amf::Object& object, const char* key) {
    const std::optional<QString> value = text(object, key);
    if (!value) {
        return std::nullopt;
    }
    bool ok = false;
    const double result = value->toDouble(&ok);
    return ok && std::isfinite(result) ? std::optional<double>(result) : std::nullopt;
}

// Unlike entriesOf, this copies the entries, so the result does not depend on the value's
// lifetime, and it reports a wrong kind.
std::vector<runtime::amf::Value> FileData::list(const runtime::amf::Value& value, const char* what) {
    if (value.isNothing()) {
        return {};
    }
    if (const auto vector = value.toObjectVector()) {
        return vector->items;
    }
    if (const auto array = value.toArray()) {
        return array->dense;
    }
    report("COMPLEX  ERROR ", QStringLiteral("\"%1\" holds %2, not a list").arg(what, kindOf(value)));
    return {};
}

FileData::Records FileData::records(const runtime::amf::Value& value, const char* what, double koef) {
    Records result;
    for (const runtime::amf::Value& item : list(value, what)) {
        // read gets the scale the file was drawn at. An unreadable record is skipped and the
        // others keep their order, so the result can be shorter than the list, or empty.
        if (std::shared_ptr<RovuElementData> record = RovuElementData::read(item, koef)) {
            result.push_back(std::move(record));
        }
    }
    return result;
}

// Adds up the carcass and both extension lists first, then each door, so that one total is held
// against kMaxMembers.
std::optional<QString> FileData::boundsOf(const runtime::amf::Object& design) {
    std::size_t members =
        countOf(design.get("vert")) + countOf(design.get("left")) + countOf(design.get("right"));
    const runtime::amf::Value doorsValue = design.get("doors");
    if (const std::vector<runtime::amf::Value>* doors = entriesOf(doorsValue)) {
        // Has to come before the loop: it is what keeps the loop short for a very long list.
        if (doors->size() > kMaxDoors) {
            return QStringLiteral("%1 doors, more than %2").arg(doors->size()).arg(kMaxDoors);
        }
        for (const runtime::amf::Value& door : *doors) {
            // countOf would give 0 for such an entry and let it pass as an empty door, so the kind
            // is tested on its own.
            if (!entriesOf(door)) {
                return QStringLiteral("a door entry holds %1, not a list of members").arg(kindOf(door));
            }
            if (countOf(door) > kMaxDoorMembers) {
                return QStringLiteral("a door of %1 members, more than %2")
                    .arg(countOf(door))
                    .arg(kMaxDoorMembers);
            }
            members += countOf(door);
        }
    }
    // The limits work together: four doors of 100 members pass the door checks and leave 600 for
    // the carcass and extensions; one more makes 1001 and the design is refused.
    if (members > kMaxMembers) {
        return QStringLiteral("%1 members, more than %2").arg(members).arg(kMaxMembers);
    }
    return std::nullopt;
}

// Fills the sizes in one go or gives none; a partly filled result never leaves the method. The
// caller may pass no why when the reason is of no interest.
std::optional<FileData::Sizes> FileData::sizesOf(const runtime::amf::Object& object, QString* why) {
    Sizes sizes;
    const auto whole = [&](const char* key, int& out) {
        const std::optional<double> mm = number(object, key);
        if (!mm || !DataController::validSize(*mm)) {
            if (why) {
                *why = QStringLiteral("\"%1\" is not a size in millimetres").arg(key);
            }
            return false;
        }
        // The cast drops any fraction, so the size kept is in whole millimetres.
        out = static_cast<int>(*mm);
        return true;
    };
    // Stops at the first bad key, so the reason names one key only: x before y, y before z.
    if (!whole("x", sizes.width) || !whole("y", sizes.height) || !whole("z", sizes.depth)) {
        return std::nullopt;
    }
    const std::optional<double> koef = number(object, "koef");
    // The scale must be above 0 because loadRovuAll divides the stored plinth by it.
    if (!koef || !(*koef > 0)) {
        if (why) {
            *why = QStringLiteral("\"koef\" is not a drawing scale");
        }
        return std::nullopt;
    }
    sizes.koef = *koef;
    return sizes;
}

// Neither sizes nor counts are checked here, so a design that loadRovuAll refuses can still show
// its thumbnail.
QImage FileData::getThumb(const std::shared_ptr<runtime::amf::Object>& object) {
    return object ? picture(*object, "thumb") : QImage();
}

// ---- The replay ----

std::optional<QString> FileData::loadRovuAll(const std::shared_ptr<runtime::amf::Object>& object) {
    if (!object) {
        return QStringLiteral("no design");
    }
    const runtime::amf::Object& design = *object;
    QString why;
    const std::optional<Sizes> sizes = sizesOf(design, &why);
    if (!sizes) {
        return why;
    }
    // The last check before replayPrices starts to dispatch. A command once sent is not taken back
    // here, so a new reason to refuse belongs above this point.
    if (std::optional<QString> refused = boundsOf(design)) {
        return refused;
    }
    const double koef = sizes->koef;

    // 1-2. Prices, then the values.
    replayPrices(design);
    const QImage dsp = picture(design, "dsp");
    const QImage dvp = picture(design, "dvp");
    const QImage profile = picture(design, "profile");
    // Read a second time, as text: the size screen gets the sizes as the file words them, while
    // Data gets the checked whole numbers.
    const std::optional<QString> x = text(design, "x");
    const std::optional<QString> y = text(design, "y");
    const std::optional<QString> z = text(design, "z");
    const std::optional<double> leftWid = number(design, "leftWid");
    const std::optional<double> rightWid = number(design, "rightWid");
    const std::optional<double> cocol = number(design, "cocol");
    const bool leftRound = flag(design, "leftRound");
    const bool rightRound = flag(design, "rightRound");

    // 3. Sizes, and the drawing fitted to them: every record below is rescaled at this scale. A side
    // extension's width the file lacks is a fresh start's.
    Data::REAL_WIDHT = sizes->width;
    Data::REAL_HEIGHT = sizes->height;
    Data::REAL_DEPTH = sizes->depth;
    // A width that is unreadable or fails validSize is replaced just like an absent one. Whether
    // the side is built is decided further down, at leftOn.
    Data::REAL_LEFT =
        leftWid && DataController::validSize(*leftWid) ? static_cast<int>(*leftWid) : Data::DEFAULT_PRISTRYKA;
    Data::REAL_RIGHT = rightWid && DataController::validSize(*rightWid) ? static_cast<int>(*rightWid)
                                                                        : Data::DEFAULT_PRISTRYKA;
    // Needs the new width and height in Data, and must run before the records() calls below;
    // otherwise the members would be converted to the scale of the design shown before.
    DataController::getKoef(Data::REAL_WIDHT, Data::REAL_HEIGHT);
    VisualSignals::signalVisual.dispatch(VisualSignals::UPDATE_CONTINER, nullptr);
    SpaceSignals::visualizer3DSignal.dispatch(SpaceSignals::UPDATE_CENTER, nullptr, QPointF(), 0, 0);
    const Records main = records(design.get("vert"), "vert", koef);
    const Records left = records(design.get("left"), "left", koef);
    const Records right = records(design.get("right"), "right", koef);

    // 4. The materials: names, then textures as if they had been downloaded. What the file lacks is
    // what a fresh start shows, never what the design shown before had.
    using Material = DesignDefaults::Material;
    const DesignDefaults& fresh = DesignDefaults::fresh();
    // The rows refer to the images above instead of copying them, so the table is for use within
    // this call. Row order is sending order in both loops.
    const struct {
        Material material;
        const char* nameKey;
        const QImage& picture;
        const QString& loaded;
    } materials[] = {
        {Material::Chipboard, SaveOpenController::DSP_NAME_KEY, dsp, NetworkSignals::DSP_LOADED},
        {Material::Fibreboard, SaveOpenController::DVP_NAME_KEY, dvp, NetworkSignals::DVP_LOADED},
        {Material::Profile, SaveOpenController::PROFILE_NAME_KEY, profile,
         NetworkSignals::PROFILE_IMAGE_LOADED},
    };
    // A separate loop, so all the names are out before the first picture is sent. Without a
    // starting row the fallback name is empty.
    for (const auto& m : materials) {
        const std::shared_ptr<ListItem> start = fresh.row(m.material);
        DesignDefaults::sendName(m.material,
                                 text(design, m.nameKey).value_or(start ? start->title : QString()));
    }
    for (const auto& m : materials) {
        // Null covers both an absent picture and one that could not be rebuilt; either way the
        // starting row's picture replaces the one on show.
        if (m.picture.isNull()) {
            DesignDefaults::sendPicture(m.material, fresh.row(m.material));
        } else {
            NetworkSignals::networkSignal.dispatch(m.loaded, QList<QDomElement>(), m.picture, QString(),
                                                   QString());
        }
    }

    // 5. The size screen.
    sendSize(B::SET_WID, x);
    sendSize(B::SET_HEI, y);
    sendSize(B::SET_DEP, z);
    sendSize(B::SET_LEFT_ROUND, flagText(leftRound));
    sendSize(B::SET_RIGHT_ROUND, flagText(rightRound));

    // 6-7. The plinth: whole millimetres; off when the file holds 0 (or a band that is none), a
    // fresh start's plinth when the file has no "cocol" at all.
    SaveOpenController::uploadSignal.dispatch(SaveOpenController::RESET_COCOL, nullptr);
    // The file holds the plinth in drawing units, so 19.98 at a koef of 0.2 gives 99.9 and is
    // rounded to 100 mm. The default depends on the key being absent: a key that is there but
    // holds null or no number leaves cocol empty and gives 0, which turns the plinth off.
    const double plinth = !design.find("cocol") ? Data::COCOL_DEFAULT : cocol ? std::round(*cocol / koef) : 0;
    const bool plinthOn = DataController::validSize(plinth);
    if (!plinthOn) {
        sendSize(B::SET_COCOL_DISABLE, QString(QLatin1String("")));
    } else {
        sendSize(B::SET_COCOL_ENABLE, QString(QLatin1String("")));
        sendSize(B::SET_COCOL, QString::number(plinth));
    }

    // 8. Empty boards, then their shape as the file has it.
    Signals::signalData.dispatch(Signals::CLEAR_ROVU, 0, 0);
    // An extension needs a width and at least one readable record. If all its records were
    // skipped, the side is off even though the file lists members.
    const bool leftOn = Data::REAL_LEFT > 0 && !left.empty();
    const bool rightOn = Data::REAL_RIGHT > 0 && !right.empty();
    // Without a plinth the plinth's height is a fresh start's, for when the plinth is switched on.
    Data::USING_COCOL = plinthOn;
    // Data and the boards get the same height, also when the plinth is off; only the switch
    // differs.
    const double plinthHeight = plinthOn ? plinth : Data::COCOL_DEFAULT;
    Data::REAL_COCOL = static_cast<int>(plinthHeight);
    Signals::signalData.dispatch(Signals::DATA_SET_COCOL, plinthHeight, 0);
    B::biildinSignal.dispatch(B::CHANGE_COCOL_ENABLE, plinthOn);
    Data::LEFT_PRYSTROYKA_ROUND = leftRound;
    Data::RIGHT_PRISTROYKA_ROUND = rightRound;
    // Sent for both sides, even one that is off: an extension board keeps its style when cleared,
    // so the former design's style would stay.
    Signals::signalData.dispatch(leftRound ? Signals::SET_LEFT_ROUND : Signals::SET_LEFT_KVADRA, 0, 0);
    Signals::signalData.dispatch(rightRound ? Signals::SET_RIGHT_ROUND : Signals::SET_RIGHT_KVADRA, 0, 0);
    Data::BUILD_LEFT_PRYSTROYKA = leftOn;
    Data::BUILD_RIGHT_PRISTROYKA = rightOn;

    // 9-12. Carcass members, side extensions, parent links.
    for (const auto& record : main) {
        SaveOpenController::uploadSignal.dispatch(SaveOpenController::ADD_ROVU_ELEMENT, record);
    }
    // A side that is off is passed no records, so it only gets the command that switches it off.
    replayExtension(true, leftOn ? left : Records());
    replayExtension(false, rightOn ? right : Records());
    // Must follow the last member, since a member's parent may come later in the lists than the
    // member itself.
    SaveOpenController::uploadSignal.dispatch(SaveOpenController::FIND_PARENTS, nullptr);

    // 13-14.
    replayBuildIn(design);
    replayDoors(design, koef);
    return std::nullopt;
}

void FileData::replayPrices(const runtime::amf::Object& design) {
    const runtime::amf::Value prices = design.get("price");
    // Without a table every price below falls back to the fresh start's. An absent "price" is
    // normal and not reported.
    std::shared_ptr<runtime::amf::Object> table = prices.toObject();
    if (!table && !prices.isNothing()) {
        report("COMPLEX  ERROR ", QStringLiteral("\"price\" holds %1, not an object").arg(kindOf(prices)));
    }
    // Every price goes to the price model: the file's, or a fresh start's where the file has none.
    const DesignDefaults& fresh = DesignDefaults::fresh();
    // Remembers what went out under each command, file price or fallback, for the catalogue
    // comparison below.
    std::map<QString, double> sent;
    for (const DesignRecord::PriceKey& price : DesignRecord::priceKeys()) {
        std::optional<double> number;
        if (const std::optional<QString> value = table ? text(*table, price.key) : std::nullopt) {
            bool ok = false;
            const double read = value->toDouble(&ok);
            if (ok && std::isfinite(read)) {
                number = read;
            } else {
                // The text is converted here and not through number(), which would drop an
                // unreadable price without a report.
                report("STRING ERROR ", QStringLiteral("\"%1\" is not a price").arg(price.key));
            }
        }
        // Each price in the table is sent even when the file lacks it, so no price of the design
        // before remains in force.
        sent[price.command] = number.value_or(fresh.price(price.command));
        CostSignals::countSignal.dispatch(price.command, sent[price.command], 0);
    }
    // The profile set the door add-ons come from: the file's; for a file that names none, the
    // catalogue's first set with those add-ons, if any.
    if (const std::optional<QString> set = text(design, SaveOpenController::PROFILE_SET_KEY)) {
        // A set named by the file is taken as it is, without comparing its add-ons with the prices
        // just sent.
        DesignDefaults::nameProfileSet(*set);
        return;
    }
    // All three add-ons must be equal, and the first match wins: for sent values 10, 12 and 300, a
    // set with 10, 12 and 250 is passed over, and of two sets with 10, 12 and 300 the earlier one
    // gives its name.
    for (const CatalogueSet& set : Data::profilesData) {
        if (CostNumber::fromText(set.door_multy) == sent[CostSignals::SET_DOOR_MULTY] &&
            CostNumber::fromText(set.rovu_multy) == sent[CostSignals::SET_ROVU_MULTY] &&
            CostNumber::fromText(set.consta_add) == sent[CostSignals::SET_CONSTA_ADD]) {
            DesignDefaults::nameProfileSet(set.title);
            return;
        }
    }
    // With no match the name is set to an empty one, so the previous design's set is not left
    // standing.
    DesignDefaults::nameProfileSet(QString());
}

void FileData::replayExtension(bool isLeft, const Records& members) {
    const QString& screen = isLeft ? B::SCREEN_LEFT_PRIST_CHANGE : B::SCREEN_RIGHT_PRIST_CHANGE;
    if (members.empty()) {
        B::biildinSignal.dispatch(screen, false);
        return;
    }
    B::biildinSignal.dispatch(screen, true);
    // Taken from Data and not from the file's text, so a width that fell back to the default is
    // the one shown.
    sendSize(isLeft ? B::SET_LEFT : B::SET_RIGHT,
             QString::number(isLeft ? Data::REAL_LEFT : Data::REAL_RIGHT));
    // Goes out after the side is switched on and before its first member; any later it would take
    // away members just added.
    Signals::signalData.dispatch(isLeft ? Signals::REMOVE_PRISTROYKA_LEFT : Signals::REMOVE_PRISTROYKA_RIGHT,
                                 0, 0);
    const QString& add = isLeft ? SaveOpenController::ADD_ROVU_LEFT : SaveOpenController::ADD_ROVU_RIGHT;
    for (const auto& record : members) {
        SaveOpenController::uploadSignal.dispatch(add, record);
    }
}

// An absent flag reads as false and is sent as well, which clears a side that the previous design
// had built in. All five Data fields are set before the first dispatch, so a listener that looks
// at another side sees the new value.
void FileData::replayBuildIn(const runtime::amf::Object& design) {
    Data::USE_IN_BACK = flag(design, "buildInBack");
    Data::BUILD_IN_DOWN = flag(design, "buildInDown");
    Data::BUILD_IN_UP = flag(design, "buildInUp");
    Data::BUILD_IN_RIGHT = flag(design, "buildInRight");
    Data::BUILD_IN_LEFT = flag(design, "buildInLeft");
    B::biildinSignal.dispatch(B::CHANGE_BACK_UPLOADED, Data::USE_IN_BACK);
    B::biildinSignal.dispatch(B::CHANGE_DOWN_UPLOADED, Data::BUILD_IN_DOWN);
    B::biildinSignal.dispatch(B::CHANGE_UP_UPLOADED, Data::BUILD_IN_UP);
    B::biildinSignal.dispatch(B::CHANGE_LEFT_UPLOADED, Data::BUILD_IN_LEFT);
    B::biildinSignal.dispatch(B::CHANGE_RIGHT_UPLOADED, Data::BUILD_IN_RIGHT);
}

// Runs last in the replay. The number of doors is announced first, then each door is opened,
// filled and linked before the next one begins.
void FileData::replayDoors(const runtime::amf::Object& design, double koef) {
    const std::vector<runtime::amf::Value> doors = list(design.get("doors"), "doors");
    // Counts the file's entries, not the doors that turn out readable: three entries with an
    // unreadable second one announce 3 and then open two doors.
    Signals::signalData.dispatch(Signals::UPDLOADED_DOORS_NUM, static_cast<double>(doors.size()), 0);
    for (const runtime::amf::Value& door : doors) {
        const Records profiles = records(door, "doors", koef);
        // The door's number comes from its first record, so a door without records has none to
        // send, and front() must not be called on an empty list.
        if (profiles.empty()) {
            continue;
        }
        // The first record's number stands for the whole door; the others are not compared with
        // it.
        Signals::signalData.dispatch(Signals::UPDLOADED_DOORS_NEW_DOOR, profiles.front()->doorNum, 0);
        for (const auto& record : profiles) {
            SaveOpenController::uploadSignal.dispatch(SaveOpenController::ADD_DOOR_ELEMENT, record);
        }
        // Sent once per door, after its last profile, so that the links are looked for among a
        // complete set.
        SaveOpenController::uploadSignal.dispatch(SaveOpenController::FIND_PARENTS_DOOR, nullptr);
    }
}
