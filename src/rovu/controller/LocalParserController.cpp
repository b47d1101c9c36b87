/*
 * Answers parser commands by rebuilding the catalogue or switching local mode. In local mode a
 * reload refills the shared lists in Data from picture folders, then resets the design defaults,
 * and only then tells the tip signal's listeners. Otherwise it only asks the network signal for
 * the main data. Sets go into a record list and a row list in step, so one index means the same
 * set in both.
 */
#include "rovu/controller/LocalParserController.h"

#include "EmbedAssets.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/controller/TipController.h"
#include "rovu/data/DesignDefaults.h"
#include "rovu/items/ListItem.h"
#include "rovu/items/MessageItem.h"
#include "rovu/main/Data.h"
#include "rovu/signals/MessageSignal.h"
#include "rovu/signals/NetworkSignals.h"
#include "runtime/device/Device.h"
#include "runtime/services/Analytics.h"
#include "utils/StoredFile.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QUrl>

namespace {

constexpr int kNoticeFolderCreated = 8;

// The suffix is the text after the last dot, compared with case: "oak.v2.png" is listed, "oak.PNG"
// is not.
bool isListedPicture(const QFileInfo& file) {
    static const QStringList kExtensions{"jpg", "jpeg", "png", "bmp"};
    return file.isFile() && kExtensions.contains(file.suffix(), Qt::CaseSensitive);
}

QString addressOf(const QString& path) {
    return QUrl::fromLocalFile(path).toString();
}

// Writes the embedded mirror picture; false when it cannot be written.
bool writeMirror(const QString& path) {
    // Must come before the load below, which reads the picture from these resources.
    EmbedAssets::initResources();
    const QImage mirror(QString::fromLatin1(EmbedAssets::kMirror));
    // writePicture answers true on failure, hence the negation.
    return !StoredFile::writePicture(path, mirror, "JPG", 100);
}

}  // namespace

LocalParserController::LocalParserController(runtime::Analytics& analytics) : analytics_(analytics) {
    connection_ = parserSingal.add([this](const QString& command) { onCommand(command); });
}

QString LocalParserController::materialsRoot() {
    return QDir(runtime::Device::documentsDirectory()).filePath(ROOT_PATH);
}

void LocalParserController::onCommand(const QString& command) {
    if (command == UPDATE_MATERIALS) {
        if (localMode) {
            readFolders();
            // The folders name no current material, but the first set's add-ons are the design's.
            DesignDefaults defaults;
            // The list is empty when the root was just created or holds no set folder, and front()
            // on an empty list is undefined.
            if (!Data::profilesData.empty()) {
                defaults.setProfileSet(Data::profilesData.front());
            }
            // Stored and applied before the dispatch below, so listeners find the new defaults in
            // place.
            DesignDefaults::fresh() = defaults;
            defaults.apply();
            TipController::gettipSignal.dispatch(TipController::UPDATE_MATERIALS);
        } else {
            NetworkSignals::networkSignal.dispatch(NetworkSignals::LOAD_MAIN_DATA, {}, QImage(), QString(),
                                                   QString());
        }
    } else if (command == ENABLE_MODE) {
        setMode(true);
    } else if (command == DISABLE_MODE) {
        setMode(false);
    } else if (command == CHANGE_MODE) {
        setMode(!localMode);
    }
}

void LocalParserController::setMode(bool on) {
    // Set before the save is requested, so the settings are written with the new value. The
    // catalogue stays as it is until the next UPDATE_MATERIALS.
    localMode = on;
    SaveOpenController::savesingal.dispatch(SaveOpenController::SAVE_SETTINGS, QString(), QImage());
}

void LocalParserController::readFolders() {
    // Clearing first keeps a second read from appending duplicates, and leaves an empty catalogue
    // on both early returns.
    Data::clearCatalogue();
    const QString rootPath = materialsRoot();
    const QFileInfo root(rootPath);
    if (!root.exists()) {
        QDir().mkpath(rootPath);
        MessageSignal::messageSignal.dispatch(MessageSignal::ADD_MESSAGE,
                                              std::make_shared<MessageItem>(kNoticeFolderCreated, true));
        return;
    }
    if (!root.isDir()) {
        return;
    }

    // The mirror set comes first among the door infills.
    const QDir rootDir(rootPath);
    rootDir.mkpath(MIRROR_FOLDER);
    const QString mirrorPath = QDir(rootDir.filePath(MIRROR_FOLDER)).filePath(MIRROR_FILE);
    if (!QFileInfo::exists(mirrorPath) && !writeMirror(mirrorPath)) {
        // A failed write is only logged; the mirror set is still listed with its address.
        analytics_.logEvent(QStringLiteral("SCREENSHOT"), {{"event", "mirror error"}});
    }
    const QString mirrorAddress = addressOf(mirrorPath);
    Data::doorsData.push_back({Data::getString(QStringLiteral("mirror")), {}, {}, {}});
    Data::doorsDataVector.push_back({std::make_shared<ListItem>(MIRROR_FILE, mirrorAddress, mirrorAddress,
                                                                LOCAL_PRICE, ListItem::MIRROR)});

    const QFileInfoList sets = rootDir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& set : sets) {
        // The mirror folder already has its set, added above for doors only. With folders birch,
        // mirror and oak, doorsData holds mirror, birch, oak and dspData holds birch, oak, so a
        // set's door index is one higher.
        if (set.fileName() == MIRROR_FOLDER) {
            continue;
        }
        CatalogueRows rows;
        const QFileInfoList files = QDir(set.filePath()).entryInfoList(QDir::Files, QDir::Name);
        for (const QFileInfo& file : files) {
            if (isListedPicture(file)) {
                const QString address = addressOf(file.absoluteFilePath());
                rows.push_back(std::make_shared<ListItem>(file.fileName(), address, address, LOCAL_PRICE,
                                                          ListItem::NO_SPECIAL));
            }
        }
        // A folder without pictures still makes a set, with no rows.
        const CatalogueSet record{set.fileName(), {}, {}, {}};
        Data::dspData.push_back(record);
        Data::dvpData.push_back(record);
        Data::doorsData.push_back(record);
        Data::profilesData.push_back({set.fileName(), "1", "1", "0"});
        // The four lists copy pointers, not items, so a change to one ListItem shows under all
        // four kinds.
        Data::dspDataVector.push_back(rows);
        Data::dvpDataVector.push_back(rows);
        Data::doorsDataVector.push_back(rows);
        Data::profilesDataVector.push_back(rows);
    }
}
