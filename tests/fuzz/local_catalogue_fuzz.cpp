// libFuzzer entry for the local catalogue's folders. The input names folders and files below the
// catalogue root, one "folder/file" or "folder" per line, as raw bytes of any kind the file system
// takes; they are made in a fresh documents folder and the catalogue is read in local mode. Every
// row must name a picture file that lies inside its set's folder under the root, and every picture
// with a readable name that is not hidden must be listed.
#include "FuzzSupport.h"
#include "rovu/controller/LocalParserController.h"
#include "rovu/items/ListItem.h"
#include "rovu/main/Data.h"
#include "runtime/services/LocalAnalytics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <QUrl>

#include <cstdlib>

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

namespace {

constexpr int kMaxEntries = 32;

// A name the file system can hold as one path element.
bool isElement(const QByteArray& name) {
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\0') &&
           name.size() <= 255;
}

// A name shown by the file manager: readable as UTF-8 and not hidden.
std::optional<QString> readable(const QByteArray& name) {
    if (name.startsWith('.')) {
        return std::nullopt;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(name);
    return utf8.hasError() ? std::nullopt : std::optional<QString>(text);
}

bool isPictureName(const QString& name) {
    const QString suffix = QFileInfo(name).suffix();
    return QStringList{"jpg", "jpeg", "png", "bmp"}.contains(suffix);
}

// Never started, as before the program's start-up: what it is told stays in memory.
runtime::LocalAnalytics* analytics = nullptr;
LocalParserController* parser = nullptr;

// A fresh folder under the temporary folder, removed with all it holds by the bytes of its names:
// Qt's removal reads names as text and leaves those that are not UTF-8 behind.
class ScratchFolder {
  public:
    ScratchFolder() : path_(QDir::tempPath().toUtf8() + "/fuzz-XXXXXX") {
        valid_ = ::mkdtemp(path_.data()) != nullptr;
    }
    ~ScratchFolder() {
        if (valid_) {
            ::nftw(path_.constData(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool isValid() const { return valid_; }
    const QByteArray& path() const { return path_; }

  private:
    static int removeEntry(const char* path, const struct stat*, int, struct FTW*) {
        ::remove(path);
        return 0;
    }

    QByteArray path_;
    bool valid_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startApplication();
    analytics = new runtime::LocalAnalytics;
    parser = new LocalParserController(*analytics);
    LocalParserController::localMode = true;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ScratchFolder documents;
    fuzz::check(documents.isValid(), "a temporary folder");
    qputenv("ROVU_DOCUMENTS_DIR", documents.path());
    const QString rootPath = LocalParserController::materialsRoot();
    QDir().mkpath(rootPath);
    const QByteArray root = QFile::encodeName(rootPath);

    // The readable names made: set folder -> its picture files.
    std::map<QString, QSet<QString>> expected;
    const QList<QByteArray> lines = fuzz::bytesOf(data, size).split('\n');
    for (qsizetype i = 0; i < lines.size() && i < kMaxEntries; ++i) {
        const QByteArray& line = lines[i];
        const qsizetype slash = line.indexOf('/');
        const QByteArray folder = slash < 0 ? line : line.left(slash);
        const QByteArray file = slash < 0 ? QByteArray() : line.mid(slash + 1);
        QByteArray path = root;
        if (isElement(folder)) {
            path += '/' + folder;
            ::mkdir(path.constData(), 0700);
        } else if (!folder.isEmpty()) {
            continue;
        }
        struct stat info {};
        const bool isSetFolder = folder != "mirror" && !folder.isEmpty() &&
                                 ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
        const auto folderName = readable(folder);
        if (isSetFolder && folderName) {
            expected[*folderName];
        }
        if (!isElement(file)) {
            continue;
        }
        path += '/' + file;
        const int fd = ::open(path.constData(), O_CREAT | O_WRONLY, 0600);
        if (fd < 0) {
            continue;
        }
        ::close(fd);
        const auto fileName = readable(file);
        if (isSetFolder && folderName && fileName && isPictureName(*fileName) &&
            ::stat(path.constData(), &info) == 0 && S_ISREG(info.st_mode)) {
            expected[*folderName].insert(*fileName);
        }
    }

    LocalParserController::parserSingal.dispatch(LocalParserController::UPDATE_MATERIALS);

    fuzz::check(Data::dspData.size() == Data::dspDataVector.size() &&
                    Data::doorsData.size() == Data::dspData.size() + 1 &&
                    Data::profilesDataVector.size() == Data::dspDataVector.size(),
                "every set shows under each kind, door infills after the mirror");
    const QString canonicalRoot = QFileInfo(rootPath).canonicalFilePath();
    std::map<QString, QSet<QString>> listed;
    for (std::size_t set = 0; set < Data::dspData.size(); ++set) {
        QSet<QString>& rows = listed[Data::dspData[set].title];
        for (const auto& row : Data::dspDataVector[set]) {
            const QFileInfo picture(QUrl(row->url).toLocalFile());
            fuzz::check(
                picture.isFile() && isPictureName(picture.fileName()) && picture.fileName() == row->title,
                "a row names a picture file by its name");
            // Joined by hand: QDir::filePath takes a title starting with ":" for a resource path.
            fuzz::check(QFileInfo(picture.absolutePath()).canonicalFilePath() ==
                            canonicalRoot + '/' + Data::dspData[set].title,
                        "a row's picture lies in its set's folder under the root");
            rows.insert(row->title);
        }
    }
    for (const auto& [folder, pictures] : expected) {
        fuzz::check(listed.count(folder) && listed[folder].contains(pictures),
                    "every readable picture is listed");
    }
    return 0;
}
