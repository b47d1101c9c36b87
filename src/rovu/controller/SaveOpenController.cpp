/*
 * Turns commands from the buses into changes of one live design record, into files, and into
 * designs replayed on screen. Editors' announcements only update the record; a save encodes the
 * record as it stands at that moment. Opening goes the other way: a worker reads, decodes and
 * checks the design, then the interface thread replays it through FileData and restores the record
 * from the file. Answers go out on the same buses that bring the requests, so the handlers also
 * meet this class's own messages and let them pass, since no branch matches them.
 */
#include "rovu/controller/SaveOpenController.h"

#include "Signals.h"
#include "rovu/controller/HeaderController.h"
#include "rovu/controller/LocalParserController.h"
#include "rovu/controller/StateController.h"
#include "rovu/controller/TipController.h"
#include "rovu/data/DesignFile.h"
#include "rovu/data/FileData.h"
#include "rovu/items/MessageItem.h"
#include "rovu/main/Data.h"
#include "rovu/signals/CostSignals.h"
#include "rovu/signals/MessageSignal.h"
#include "rovu/signals/NetworkSignals.h"
#include "rovu/signals/VisualSignals.h"
#include "runtime/amf/FileCodec.h"
#include "runtime/amf/Object.h"
#include "runtime/device/BackgroundWork.h"
#include "runtime/device/Device.h"
#include "runtime/display/DelayedCall.h"
#include "runtime/display/Juggler.h"
#include "runtime/services/Analytics.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/Toolkit.h"
#include "scheme/SchemeDataHolder.h"
#include "utils/StoredFile.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <utility>

namespace {

// True for a name that can stand as one path part: not empty, not a dot entry, and free of both
// kinds of slash and of control characters. The backslash is refused on every platform, so the
// same names pass everywhere.
bool isPlainName(const QString& name) {
    if (name.isEmpty() || name == "." || name == "..") {
        return false;
    }
    for (QChar ch : name) {
        if (ch == '/' || ch == '\\' || ch.category() == QChar::Other_Control) {
            return false;
        }
    }
    return true;
}

// folder may have several plain parts ("Zarvik/gallery"); file is one plain name.
QString pathInside(const QString& base, const QString& folder, const QString& file) {
    if (base.isEmpty() || !isPlainName(file)) {
        return QString();
    }
    // Each part must be plain, so a doubled, leading or trailing slash is refused too: "a//b"
    // splits into "a", an empty part and "b", and the empty part fails.
    const QStringList parts = folder.split('/');
    for (const QString& part : parts) {
        if (!isPlainName(part)) {
            return QString();
        }
    }
    const QString root = QDir::cleanPath(base);
    const QString path = QDir::cleanPath(root + '/' + folder + '/' + file);
    // The slash after root matters: with root "/docs", the path "/docs2/a.zvk" also starts with
    // "/docs" but not with "/docs/". A good case is "/docs" with "Zarvik/gallery" and "a.jpg",
    // which gives "/docs/Zarvik/gallery/a.jpg".
    return path.startsWith(root + '/') ? QDir::toNativeSeparators(path) : QString();
}

// Error numbers of the analytics reports, after the phrase of the operation.
enum StorageError {
    kReadFailed = 1,
    kInflateFailed = 2,
    kDecodeFailed = 3,
    // The bytes decoded, but the checks on the decoded design, or its replay, refused it.
    kNotADesign = 4,
    kEncodeFailed = 5,
    // Also reported when a named design cannot be deleted and when the settings cannot be encoded.
    kWriteFailed = 6,
    kTargetRefused = 7,
    kSlotRefused = 8,
};

// Notice codes of the text table.
constexpr int kFileNotice = 4;
constexpr int kServerNotice = 5;
constexpr int kNameNotice = 7;

// The gallery upload is serialised on the next frames, after the settings screen has gone.
constexpr double kUploadDelay = 0.1;

const QString kLoadGroup = QStringLiteral("LOAD");

// Pairs a bus command with the key its value is stored under. The command is held by reference,
// which stays valid because the rows name static texts of the class.
struct DesignKey {
    const QString& command;
    const char* key;
};

const DesignKey kTextKeys[] = {
    {SaveOpenController::SET_X, "x"},
    {SaveOpenController::SET_Y, "y"},
    {SaveOpenController::SET_Z, "z"},
    {SaveOpenController::SAVE_COCOL, "cocol"},
    {SaveOpenController::SAVE_LEFT, "leftWid"},
    {SaveOpenController::SAVE_RIGHT, "rightWid"},
    {SaveOpenController::SAVE_PROFILE_SET, SaveOpenController::PROFILE_SET_KEY},
};
const DesignKey kFlagKeys[] = {
    {SaveOpenController::SAVE_USE_BACK, "buildInBack"},
    {SaveOpenController::SAVE_BUILD_IN_DOWN, "buildInDown"},
    {SaveOpenController::SAVE_BUILD_IN_UP, "buildInUp"},
    {SaveOpenController::SAVE_BUILD_IN_LEFT, "buildInLeft"},
    {SaveOpenController::SAVE_BUILD_IN_RIGHT, "buildInRight"},
};
const DesignKey kPictureKeys[] = {
    {SaveOpenController::SET_DSP, "dsp"},
    {SaveOpenController::SET_DVP, "dvp"},
    {SaveOpenController::SET_PROFILE, "profile"},
    {SaveOpenController::SET_THUMB, "thumb"},
};
const DesignKey kSettingKeys[] = {
    {SaveOpenController::SAVE_LANG, "language"},
    {SaveOpenController::SAVE_CURENCY, "currency"},
    {SaveOpenController::SAVE_TILE, "tile"},
};

// The settings keep flags as the words "true" and "false", not as booleans.
std::string flagText(bool on) {
    return on ? "true" : "false";
}

QByteArray bytesOf(const std::vector<std::uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// A slot number or a row index as text: a whole number, else empty.
std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value != std::floor(value) || std::abs(value) > 1e6) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

}  // namespace

QString SaveOpenController::getFile(const QString& folder, const QString& file) {
    return pathInside(runtime::Device::storageDirectory(), folder, file);
}

QString SaveOpenController::getFileSave(const QString& folder, const QString& file) {
    return pathInside(runtime::Device::documentsDirectory(), folder, file);
}

bool SaveOpenController::isTypedName(const QString& name) {
    if (name.trimmed().isEmpty()) {
        return false;
    }
    for (QChar ch : name) {
        // The ranges go by code unit, so ё, which lies outside а to я, is refused, as are dots,
        // hyphens and tabs. "Шкаф 2" passes and "a.b" does not; with no dot possible, the
        // extension added later is the only one.
        const char16_t c = ch.unicode();
        const bool allowed = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
                             (c >= u'0' && c <= u'9') || (c >= u'а' && c <= u'я') ||
                             (c >= u'А' && c <= u'Я') || c == u' ';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

SaveOpenController::SaveOpenController(runtime::Analytics& analytics, runtime::ui::Toolkit* toolkit)
    : analytics_(analytics),
      toolkit_(toolkit),
      settings_(std::make_shared<runtime::amf::Object>()),
      confirmation_(toolkit),
      openingBusy_(toolkit) {
    // Set at once, so that a settings file written before any language or currency command still
    // holds both values.
    settings_->set("language", Data::language.toStdString());
    settings_->set("currency", Data::MONEY.toStdString());
    buses_ += savesingal.add(this, &SaveOpenController::onSave);
    buses_ += complexSignal.add(this, &SaveOpenController::onComplex);
    buses_ += saveBrowseSignal.add(this, &SaveOpenController::onBrowse);
    buses_ += CostSignals::countSignal.add(this, &SaveOpenController::onCount);
    buses_ += NetworkSignals::netoworGallerySignal.add(this, &SaveOpenController::onGallery);
    // The materials by name as well as by picture: an opened design lists them, and orders them,
    // under the names they were chosen by.
    buses_ += HeaderController::pickerSignal.add(
        [this](const QString& command, const QString& name, const QImage&) {
            // Only the name is taken here; the matching pictures arrive on savesingal and are
            // stored under their own keys.
            if (command == HeaderController::CHANGE_DSP_NAME) {
                record_.setText(DSP_NAME_KEY, name);
            } else if (command == HeaderController::CHANGE_DVP_NAME) {
                record_.setText(DVP_NAME_KEY, name);
            } else if (command == HeaderController::CHANGE_PROFILE_NAME) {
                record_.setText(PROFILE_NAME_KEY, name);
            }
        });
}

// The delayed upload and the answer to the replace question both call back into this object, so
// both are cut before any member goes. buses_ is declared last and is therefore the first member
// destroyed.
SaveOpenController::~SaveOpenController() {
    if (pendingUpload_) {
        pendingUpload_->cancel();
    }
    rewriteAnswer_.disconnect();
}

// ---- Commands ----

void SaveOpenController::onSave(const QString& command, const QString& value, const QImage& picture) {
    // Values to record are tried first and end the call. What falls through is a storage request,
    // or an answer meant for other listeners, which no branch below takes up.
    if (recordValue(command, value, picture)) {
        return;
    }
    if (command == SAVE_DATA) {
        const std::optional<int> slot = wholeNumber(value);
        // Slots count from 1, so "1" to "8" pass and "0", "9" or "2.5" are reported without
        // touching a file. savedata() does not check the upper end itself.
        if (!slot || *slot < 1 || *slot > kSlots) {
            reportError("SAVEDATA  ERROR ", kSlotRefused, "no favourite slot " + value);
            return;
        }
        if (savedata(*slot, slotFileName(*slot))) {
            confirmation_.show(Data::getString(SAVED_SLOT_KEY) + QString::number(*slot));
        }
    } else if (command == OPEN_LOAD_DIALOG) {
        findFiles();
    } else if (command == OPEN_DATA) {
        openFavorite(value);
    } else if (command == SAVE_BROWSE_DATA) {
        saveNamed(value);
    } else if (command == SAVE_TO_WEB_GALLERY) {
        // A second request within the delay replaces the first, so only one upload starts.
        if (pendingUpload_) {
            pendingUpload_->cancel();
        }
        if (toolkit_) {
            pendingUpload_ = toolkit_->juggler().delayCall([this] { uploadToGallery(); }, kUploadDelay, this);
        } else {
            uploadToGallery();
        }
    } else if (command == SAVE_SCREEN_SHOOT) {
        saveScreenShoot(value, picture);
    } else if (command == SAVE_SETTINGS) {
        saveSettings();
    }
}

// The first table that knows the command takes it, so a command text must not stand in two tables.
// The text and picture values are handed on unchecked, as the editors sent them.
bool SaveOpenController::recordValue(const QString& command, const QString& value, const QImage& picture) {
    for (const DesignKey& key : kTextKeys) {
        if (command == key.command) {
            record_.setText(key.key, value);
            return true;
        }
    }
    for (const DesignKey& key : kFlagKeys) {
        if (command == key.command) {
            // Only the exact word "true" sets the flag; anything else, "1" or "True" included,
            // clears it.
            record_.setFlag(key.key, value == QLatin1String("true"));
            return true;
        }
    }
    for (const DesignKey& key : kPictureKeys) {
        if (command == key.command) {
            record_.setPicture(key.key, picture);
            return true;
        }
    }
    for (const DesignKey& key : kSettingKeys) {
        if (command == key.command) {
            settings_->set(key.key, value.toStdString());
            return true;
        }
    }
    return false;
}

// A null board is passed on for the main part and the two sides, but a null door is dropped.
void SaveOpenController::onComplex(const QString& command, const std::shared_ptr<SchemeDataHolder>& board) {
    if (command == SET_DATA) {
        record_.keepMain(board);
    } else if (command == SET_PRISTROYKA_LEFT) {
        record_.keepLeft(board);
    } else if (command == SET_PRISTROYKA_RIGHT) {
        record_.keepRight(board);
    } else if (command == RESET_DOORS_VECTOR) {
        record_.resetDoors();
    } else if (command == SET_DOOR_DATA && board) {
        record_.addDoor(board);
    }
}

void SaveOpenController::onBrowse(const QString& command, const std::vector<QFileInfo>& files) {
    if (command == GET_OPEN_DIR) {
        updateList();
    } else if (command == FILE_SELECTED) {
        const QString path = namedTarget(files);
        if (path.isEmpty()) {
            reportError("ROVU LOAD ERROR", kTargetRefused, QStringLiteral("not a design file of the folder"));
            return;
        }
        loadRovu(path);
    } else if (command == ASK_TO_REWRITE) {
        rewrite(files);
    } else if (command == DELETE_FILE) {
        deleteFile(files);
    }
}

// The price commands and their keys come from DesignRecord, so a price added to that table is
// recorded without a change here. Other commands on the cost bus are ignored.
void SaveOpenController::onCount(const QString& command, double value, std::uint32_t) {
    for (const DesignRecord::PriceKey& price : DesignRecord::priceKeys()) {
        if (command == price.command) {
            record_.setPrice(price.key, value);
            return;
        }
    }
}

void SaveOpenController::onGallery(const QString& command, const QByteArray& bytes, const QImage&,
                                   const QImage&) {
    if (command == NetworkSignals::LOADED_ONE_FILE_COMPLETE) {
        // The worker gets its own copy of the bytes, since the signal's argument is only a
        // reference that need not outlive this call.
        startOpening([bytes] { return decodeDesign(bytes); }, kServerNotice);
    }
}

// ---- Writing designs ----

QByteArray SaveOpenController::saveToByteArray() {
    // An empty array is the sign of failure for both callers. The reason is reported here, so they
    // only have to tell the user.
    auto encoded = DesignFile::encode(record_.design());
    if (!encoded) {
        reportError("SAVEDATA  ERROR ", kEncodeFailed, QString::fromStdString(encoded.error().describe()));
        return QByteArray();
    }
    return bytesOf(*encoded);
}

bool SaveOpenController::savedata(int slot, const QString& fileName) {
    // Any slot from 0 up counts as a favourite and goes to private storage; -1 selects the
    // documents folder. The caller must have checked the range.
    const bool favourite = slot >= 0;
    const QString path = favourite ? getFile(SLOT_FOLDER, fileName) : getFileSave(NAMED_FOLDER, fileName);
    const QByteArray bytes = saveToByteArray();
    std::optional<QString> failure;
    if (bytes.isEmpty()) {
        // No report here, because saveToByteArray() has already made one.
        failure = QStringLiteral("the design could not be serialised");
    } else {
        failure = StoredFile::write(path, bytes);
        if (failure) {
            reportError("SAVEDATA  ERROR ", kWriteFailed, *failure);
        }
    }
    if (failure) {
        tellUser(kFileNotice);
    } else {
        analytics_.logEvent(favourite ? QStringLiteral("saved favorite ") : QStringLiteral("saved sd "));
    }
    // Sent after a failure as well, so the panel closes either way and the caller learns the
    // outcome from the return value.
    savesingal.dispatch(CLOSE_PANEL, QString(QLatin1String("")), QImage());
    return !failure;
}

void SaveOpenController::saveNamed(const QString& typedName) {
    if (!isTypedName(typedName)) {
        tellUser(kNameNotice);
        return;
    }
    const QString fileName = typedName + EXTENSION;
    // Holds the file name by value, because it may run long after this call, when the user answers
    // the question. The design is encoded only then, so the file gets the record as it stands at
    // the answer, not as it stood when the name was typed.
    auto write = [this, fileName] {
        if (savedata(-1, fileName)) {
            confirmation_.show(Data::getString(SAVED_FILE_KEY) + QFileInfo(fileName).completeBaseName());
        }
        updateList();
    };
    if (QFileInfo::exists(getFileSave(NAMED_FOLDER, fileName))) {
        askToReplace(write);
    } else {
        write();
    }
}

void SaveOpenController::rewrite(const std::vector<QFileInfo>& files) {
    const QString path = namedTarget(files);
    if (path.isEmpty()) {
        reportError("SAVEDATA  ERROR ", kTargetRefused, QStringLiteral("not a design file of the folder"));
        return;
    }
    // The panel asked already.
    const QFileInfo file(path);
    if (savedata(-1, file.fileName())) {
        confirmation_.show(Data::getString(SAVED_FILE_KEY) + file.completeBaseName());
    }
    updateList();
}

void SaveOpenController::uploadToGallery() {
    // The delayed call has run, so it is let go before the work; a later request then finds
    // nothing to cancel.
    pendingUpload_.reset();
    const QByteArray bytes = saveToByteArray();
    if (bytes.isEmpty()) {
        tellUser(kFileNotice);
        // The upload ends here; the notice has told the user why.
        NetworkSignals::networkSignal.dispatch(NetworkSignals::ERROR_SENDING_FILE, {}, QImage(), QString(),
                                               QString());
        return;
    }
    NetworkSignals::netoworGallerySignal.dispatch(NetworkSignals::SEND_TO_GALLERY_GET_IMAGE, bytes, QImage(),
                                                  QImage());
}

// ---- Listing and opening ----

std::shared_ptr<runtime::amf::Object> SaveOpenController::readSlot(const QString& path) {
    // A missing file is the normal state of an unused slot, so it is not reported. A file that
    // exists but fails any step below is.
    if (!QFileInfo::exists(path)) {
        return nullptr;
    }
    auto bytes = StoredFile::read(path, DesignFile::kMaxBytes);
    if (!bytes) {
        reportError("OPENFILE  ERROR ", kReadFailed, QString::fromStdString(bytes.error().message));
        return nullptr;
    }
    DesignFile::Decoded decoded = DesignFile::decode(*bytes);
    QString why = decoded.error;
    // The order of the tests counts: a failed inflate has its own phrase and number, and sizesOf()
    // reads through the design pointer, so the null test must come before it.
    if (decoded.inflateFailed) {
        reportError("UNCOMPRESSFILE ERROR ", kInflateFailed, why);
    } else if (!decoded.design) {
        reportError("OPENFILE  ERROR ", kDecodeFailed, why);
    } else if (!FileData(analytics_).sizesOf(*decoded.design, &why)) {
        // It could not be opened: listed as empty, like a file that cannot be read.
        reportError("OPENFILE  ERROR ", kNotADesign, why);
    } else {
        return decoded.design;
    }
    return nullptr;
}

// Rebuilds the list with exactly one entry for each slot, empty ones included, so that row and
// slot stay in step: row 0 is slot 1 and row 7 is slot 8. Each slot is read and decoded here
// directly, not on the worker.
void SaveOpenController::findFiles() {
    fileArray_.clear();
    Signals::signalData.dispatch(Signals::CLEAR_IFACE_LIST, 0, 0);
    for (int slot = 1; slot <= kSlots; ++slot) {
        const QString name = slotFileName(slot);
        const QString number = QString::number(slot);
        const std::shared_ptr<runtime::amf::Object> design = readSlot(getFile(SLOT_FOLDER, name));
        if (!design) {
            savesingal.dispatch(GOT_EMPTY_ELEMENT, number, QImage());
            // The empty file name is what openFavorite() takes as the mark of an empty slot.
            fileArray_.push_back({QImage(), QString(QLatin1String(""))});
            continue;
        }
        const QImage thumb = FileData(analytics_).getThumb(design);
        savesingal.dispatch(GOT_OPEN_ELEMENT, number, thumb);
        fileArray_.push_back({thumb, name});
        analytics_.logEvent(QStringLiteral("open file"));
    }
}

void SaveOpenController::openFavorite(const QString& row) {
    // The row counts from 0, unlike the slot number of a save: "2" opens "rovu3.zvk". Before
    // findFiles() has run the list is empty, so every row is out of range and nothing happens.
    const std::optional<int> index = wholeNumber(row);
    if (!index || *index < 0 || *index >= static_cast<int>(fileArray_.size())) {
        return;
    }
    if (fileArray_[*index].fileName.isEmpty()) {
        // The row the user chose is listed as empty: nothing to open, and the user is told so.
        if (toolkit_) {
            runtime::ui::Alert::show(*toolkit_, Data::getString("warn"), Data::getString(SLOT_EMPTY_KEY),
                                     {Data::getString("ok")});
        }
        return;
    }
    loadRovu(getFile(SLOT_FOLDER, fileArray_[*index].fileName));
}

void SaveOpenController::loadRovu(const QString& path) {
    // A path that was refused, or a file that has gone since it was listed, ends here without a
    // notice.
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        return;
    }
    startOpening(
        [path] {
            // Runs on the worker, so it captures the path alone and nothing of the controller.
            // Failures travel back as a number and a text, and are reported on the interface
            // thread.
            auto bytes = StoredFile::read(path, DesignFile::kMaxBytes);
            if (!bytes) {
                return Opened{nullptr, kReadFailed, QString::fromStdString(bytes.error().message)};
            }
            return decodeDesign(std::move(*bytes));
        },
        kFileNotice);
}

SaveOpenController::Opened SaveOpenController::decodeDesign(QByteArray bytes) {
    DesignFile::Decoded decoded = DesignFile::decode(std::move(bytes));
    if (!decoded.design) {
        return Opened{nullptr, decoded.inflateFailed ? kInflateFailed : kDecodeFailed, decoded.error};
    }
    // Checked while still on the worker, so a design with impossible counts is turned away before
    // the replay begins.
    if (std::optional<QString> refused = FileData::boundsOf(*decoded.design)) {
        // The design is dropped first, so that its memory is among what is given back.
        decoded.design.reset();
        runtime::returnFreedMemory();
        return Opened{nullptr, kNotADesign, *refused};
    }
    return Opened{std::move(decoded.design), 0, QString()};
}

void SaveOpenController::startOpening(std::function<Opened()> work, int notice) {
    // Each opening takes the next number. If opening 2 starts while 1 is still being decoded,
    // openings_ is 2; the result of 1 then finds 1 != 2 and is dropped without touching the busy
    // sign, which stays up for 2. This is also why the sign is raised only when it is not up yet.
    const std::uint64_t opening = ++openings_;
    if (!openingBusy_.isBussy()) {
        openingBusy_.setBusy(true);
    }
    worker_.run<Opened>(std::move(work), [this, opening, notice](Opened opened) {
        // A later opening took this one's place.
        if (opening != openings_) {
            return;
        }
        // Taken down before the result is handled, so a notice or the replayed design does not
        // appear behind it.
        openingBusy_.free();
        finishOpening(std::move(opened), notice);
    });
}

void SaveOpenController::finishOpening(Opened opened, int notice) {
    if (!opened.design) {
        // Only a failed inflate has a phrase of its own; the number tells the other failures
        // apart.
        reportError(opened.error == kInflateFailed ? "UNCOMPRESS ERROR " : "ROVU LOAD ERROR", opened.error,
                    opened.why);
        tellUser(notice);
        runtime::returnFreedMemory();
        return;
    }
    // The replay may still refuse a design that passed the worker's checks, and it says why. In
    // that case the record is not restored from the file.
    if (const std::optional<QString> refused = FileData(analytics_).loadRovuAll(opened.design)) {
        reportError("ROVU LOAD ERROR", kNotADesign, *refused);
        tellUser(notice);
        return;
    }
    // Must follow the replay, whose announcements reach the record through the buses and would
    // otherwise overwrite the restored values. It also needs the design, so the release comes
    // after it.
    takeOpenedValues(*opened.design);
    opened.design.reset();
    runtime::returnFreedMemory();
    StateController::stateChanger.dispatch(StateController::FADE_DOORS, QString(QLatin1String("")), true);
    VisualSignals::signalVisual.dispatch(VisualSignals::FADE_DOORS, nullptr);
}

void SaveOpenController::takeOpenedValues(const runtime::amf::Object& design) {
    // What the replay announced came from the file, or is a fresh start's where the file is silent:
    // the live design is the file's own, so saving it again writes back what was opened.
    record_.restore(design);
    // Only the plinth band is in points: at the scale the design is drawn at now, which the next
    // write records as "koef".
    const std::shared_ptr<SchemeDataHolder> main = record_.mainBoard();
    if (design.has("cocol") && main) {
        // As the carcass editor announces it.
        record_.setText("cocol", QString::number(main->cocol()));
    }
}

void SaveOpenController::updateList() {
    const QString folder = QFileInfo(getFileSave(NAMED_FOLDER, QStringLiteral("x"))).absolutePath();
    const QDir dir(folder);
    // Without the folder no list is sent, so listeners keep what they had.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        return;
    }
    std::vector<QFileInfo> files;
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        // The comparison minds case, as namedTarget() does: "a.zvk" is listed and "a.ZVK" is not,
        // so no row is offered that would be refused later.
        if (entry.suffix() == QLatin1String("zvk")) {
            files.push_back(entry);
        }
    }
    saveBrowseSignal.dispatch(FILL_LIST_FILES, files);
}

void SaveOpenController::deleteFile(const std::vector<QFileInfo>& files) {
    const QString path = namedTarget(files);
    if (path.isEmpty()) {
        reportError("DELETE FILE  ERROR ", kTargetRefused, QStringLiteral("not a design file of the folder"));
        return;
    }
    QFile file(path);
    if (!file.remove()) {
        reportError("DELETE FILE  ERROR ", kWriteFailed, file.errorString());
        tellUser(kFileNotice);
    }
    // Refreshed after a failure too, so the list shows what is really on the disk.
    updateList();
}

QString SaveOpenController::namedTarget(const std::vector<QFileInfo>& files) {
    if (files.empty()) {
        return QString();
    }
    // Only the first file counts; any others are ignored.
    const QFileInfo& chosen = files.front();
    const QString name = chosen.fileName();
    // The second test refuses a file called just ".zvk", which has no name before the extension.
    if (!name.endsWith(EXTENSION) || name.size() == EXTENSION.size()) {
        return QString();
    }
    // The path is rebuilt from the bare name and not taken from the caller. The canonical folders
    // are then compared with links resolved, so "a.zvk" chosen from another directory is refused
    // even if a file of that name exists here. A folder that does not exist has an empty canonical
    // path and is refused as well.
    const QString path = getFileSave(NAMED_FOLDER, name);
    if (path.isEmpty()) {
        return QString();
    }
    const QString folder = QFileInfo(path).absoluteDir().canonicalPath();
    if (folder.isEmpty() || chosen.absoluteDir().canonicalPath() != folder) {
        return QString();
    }
    return path;
}

// ---- Pictures and settings ----

void SaveOpenController::saveScreenShoot(const QString& name, const QImage& picture) {
    if (picture.isNull()) {
        return;
    }
    if (!isTypedName(name)) {
        tellUser(kNameNotice);
        return;
    }
    const QString path = getFileSave(PICTURE_FOLDER, name + QStringLiteral(".jpg"));
    if (!QFileInfo::exists(path)) {
        writePicture(path, picture, name);
        return;
    }
    // The picture is captured by value, so the answer writes the image that was taken when the
    // question was asked.
    askToReplace([this, path, picture, name] { writePicture(path, picture, name); });
}

void SaveOpenController::askToReplace(std::function<void()> yes) {
    if (!toolkit_) {
        return;
    }
    // The old answer is disconnected before its alert is closed, so closing it cannot run the
    // earlier action.
    rewriteAnswer_.disconnect();
    if (runtime::ui::Alert* open = rewriteAlert_.get()) {
        open->close();
    }
    runtime::ui::Alert* alert =
        runtime::ui::Alert::show(*toolkit_, Data::getString("warn"), Data::getString("rewriteFile"),
                                 {Data::getString("yes"), Data::getString("no")});
    rewriteAlert_ = alert;
    rewriteAnswer_ = alert->closed().add([yes = std::move(yes)](int button) {
        // Buttons count from 0 in the order given above, so 0 is "yes". Changing that order would
        // make "no" replace the file.
        if (button == 0) {
            yes();
        }
    });
}

void SaveOpenController::writePicture(const QString& path, const QImage& picture, const QString& name) {
    // A result here means failure. The panel is then left open, unlike after a failed design save,
    // because its closing command is sent only further down.
    if (StoredFile::writePicture(path, picture, "JPG", 100)) {
        analytics_.logEvent(QStringLiteral("SCREENSHOT"),
                            {{QStringLiteral("event"), QStringLiteral("error")}});
        tellUser(kFileNotice);
        return;
    }
    analytics_.logEvent(QStringLiteral("SCREENSHOT"), {{QStringLiteral("event"), QStringLiteral("saved")}});
    savesingal.dispatch(CLOSE_SCREENSHOOT_PANEL, QString(QLatin1String("")), QImage());
    confirmation_.show(Data::getString(SAVED_PICTURE_KEY) + name);
}

void SaveOpenController::saveSettings() {
    // These three are read from the live flags at each write, so a tile value recorded through
    // SAVE_TILE is replaced by Data::TILE. Language and currency stay as last recorded.
    settings_->set("tips", flagText(TipController::enableTips));
    settings_->set("local", flagText(LocalParserController::localMode));
    settings_->set("tile", flagText(Data::TILE));
    auto encoded = runtime::amf::FileCodec::encode(settings_, runtime::amf::Container::Zlib);
    // A failed encoding and a failed write end in the same optional text, so both are reported and
    // told alike. Success is silent: settings get no confirmation.
    const std::optional<QString> failure =
        encoded ? StoredFile::write(getFile(SETTINGS_FOLDER, SETTINGS_FILE), bytesOf(*encoded))
                : std::optional<QString>(QString::fromStdString(encoded.error().describe()));
    if (failure) {
        reportError("SAVE ERROR", kWriteFailed, *failure);
        tellUser(kFileNotice);
    }
}

// ---- Reports ----

void SaveOpenController::reportError(const char* phrase, int number, const QString& message) {
    // The parts are joined with nothing between them, so any blank must come from the phrase: a
    // save to slot 9 logs "SAVEDATA  ERROR 8no favourite slot 9".
    analytics_.logError(kLoadGroup, QString::fromLatin1(phrase) + QString::number(number) + message);
}

void SaveOpenController::tellUser(int noticeCode) {
    // The notice is built from the code alone; the detailed reason goes only to reportError().
    MessageSignal::messageSignal.dispatch(MessageSignal::ADD_MESSAGE_ONCE,
                                          std::make_shared<MessageItem>(noticeCode, true));
}
