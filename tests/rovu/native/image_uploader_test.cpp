/*
 * Drives ImageUploader the way the program does: an UPLOAD dispatch on its signal, a tap on the
 * prompt's OK button, and a stubbed file picker that answers with a path chosen by the test. The
 * fixture listens on the background, interface and message signals and keeps the last texture,
 * size and notice it hears. The tests then compare the recorded signal lines and the kept values
 * with what each picture file should cause. The listeners share state between the cases of a
 * table, so that state is cleared before every upload.
 */
#include "rovu/native/ImageUploader.h"

#include "Signals.h"
#include "rovu/items/MessageItem.h"
#include "rovu/main/Data.h"
#include "rovu/signals/IfaceSingnals.h"
#include "rovu/signals/MessageSignal.h"
#include "runtime/device/FilePicker.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/UiFixture.h"
#include "support/AppTextTable.h"
#include "support/BusRecorder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

class ImageUploaderTest : public UiFixture {
  protected:
    ImageUploaderTest() {
        useApplicationTextTable();
        Data::language = "en";
        // Stands in for the system dialog and answers at once, inside the call. Each request is
        // logged in asked as "description | patterns", so a test can tell both how often the
        // picker opened and with which filter. The chooser is static and captures this, which is
        // why the destructor has to take it out again.
        runtime::FilePicker::setChooser([this](const QString& description, const QStringList& patterns,
                                               runtime::FilePicker::Answer answer) {
            asked << description + " | " + patterns.join(',');
            answer(pickedPath);
        });
        recorder.watch("fon", Signals::backFonSignal)
            .watch("iface", IfaceSingnals::ifaceSignal)
            .watch("message", MessageSignal::messageSignal);
        connections += Signals::backFonSignal.add(
            [this](const QString&, const QString&, double w, double h, runtime::TexturePtr texture) {
                sentSize = QSizeF(w, h);
                sent = std::move(texture);
            });
        connections += MessageSignal::messageSignal.add(
            [this](const QString&, std::shared_ptr<MessageItem> item) { notice = std::move(item); });
    }
    ~ImageUploaderTest() override { runtime::FilePicker::setChooser(nullptr); }

    QString write(const QString& name, const QImage& image) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    QString writeBytes(const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    // "upload", then OK on the prompt, the picker answering with path.
    void upload(const QString& path) {
        // Has to be set before the tap: the chooser reads pickedPath at the moment the picker
        // opens.
        pickedPath = path;
        ImageUploader::imgSignal.dispatch(ImageUploader::UPLOAD, nullptr);
        toolkit.validate();
        ASSERT_NE(uploader.prompt(), nullptr);
        tap(*uploader.prompt()->buttons().at(0));
    }

    QTemporaryDir dir;
    // Built before the constructor body runs, so before the text table and the chooser are set;
    // the prompt and the picker come into play only once a test dispatches UPLOAD.
    ImageUploader uploader{&toolkit};
    QString pickedPath;
    QStringList asked;
    BusRecorder recorder;
    runtime::ConnectionList connections;
    runtime::TexturePtr sent;
    QSizeF sentSize;
    std::shared_ptr<MessageItem> notice;
};

QByteArray fuzzFixture(const char* name) {
    // The folder comes from the ROVU_FIXTURES environment variable; a fixture that cannot be
    // opened fails the test with its name.
    QFile file(qEnvironmentVariable("ROVU_FIXTURES") + "/fuzz/picture_decode/" + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Red on the left, blue from column width / 2 on, so a mirrored picture or swapped colour channels
// would show. At width 2, column 0 is red and column 1 blue.
QImage twoColours(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < height; ++y)
        for (int x = width / 2; x < width; ++x)
            image.setPixel(x, y, qRgb(0, 0, 255));
    return image;
}

}  // namespace

TEST_F(ImageUploaderTest, ThePickerOpensFromThePromptsOkAndNotBefore) {
    // An empty path is how the stub plays a cancelled picker.
    pickedPath.clear();
    ImageUploader::imgSignal.dispatch(ImageUploader::UPLOAD, nullptr);
    toolkit.validate();
    runtime::ui::Alert* prompt = uploader.prompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->title(), "LOAD A PICTURE");
    EXPECT_EQ(prompt->message(), "");
    ASSERT_EQ(prompt->buttons().size(), 1u);
    EXPECT_EQ(prompt->buttons()[0]->label(), "OK");
    EXPECT_TRUE(asked.isEmpty());

    tap(*prompt->buttons()[0]);
    EXPECT_EQ(uploader.prompt(), nullptr) << "OK closes the prompt";
    EXPECT_EQ(asked, QStringList{"Pictures: (*.jpeg, *.jpg, *.gif, *.png) | *.jpeg,*.jpg,*.gif,*.png"});
    EXPECT_TRUE(recorder.lines().isEmpty()) << "a cancelled picker changes nothing";

    // A prompt closed in code opens no picker.
    ImageUploader::imgSignal.dispatch(ImageUploader::UPLOAD, nullptr);
    toolkit.validate();
    uploader.prompt()->close();
    // Still the one request from the tap above; closing the prompt added none.
    EXPECT_EQ(asked.size(), 1);
}

TEST_F(ImageUploaderTest, APickedPictureIsFittedInto2000AndHandedToTheBackgroundThenPlaced) {
    // fitted is the picture scaled so that its longer side is 2000, up or down. 500 x 300 grows by
    // 4 to 2000 x 1200; 300 x 2400 shrinks to 300 * 2000 / 2400 = 250 by 2000.
    struct Case {
        QString file;
        QImage picture;
        QSize fitted;
    };
    const std::vector<Case> cases = {
        {"small.png", twoColours(500, 300), {2000, 1200}},  // enlarged
        {"wide.png", twoColours(4000, 1000), {2000, 500}},  // reduced
        {"tall.jpg", twoColours(300, 2400), {250, 2000}},
        {"square.jpeg", twoColours(2000, 2000), {2000, 2000}},
        {"photo.jpg", twoColours(5000, 2500), {2000, 1000}},  // decoded at the fitted size
        {"tiny.png", twoColours(2, 1), {2000, 1000}},
    };
    for (const Case& c : cases) {
        recorder.clear();
        // Without the reset, a case that hands nothing over would pass on the texture of the case
        // before.
        sent.reset();
        upload(write(c.file, c.picture));
        // The order counts: the background is set first, then positioning starts.
        EXPECT_EQ(recorder.lines(), (QStringList{"fon: set back uploaded", "iface: start positionser"}))
            << c.file.toStdString();
        ASSERT_NE(sent, nullptr) << c.file.toStdString();
        EXPECT_EQ(sent->image().size(), c.fitted) << c.file.toStdString();
        EXPECT_EQ(sentSize, QSizeF(c.fitted)) << c.file.toStdString();
        const QImage& shown = sent->image();
        // The samples sit in the middle of each half, far from the seam where scaling blends the
        // colours. For the 2 x 1 picture, x = 500 and x = 1500 are the centres of its two enlarged
        // pixels. The bound is 200 and not 255 because the JPEG cases are lossy.
        EXPECT_GT(qRed(shown.pixel(shown.width() / 4, shown.height() / 2)), 200) << "left half stays left";
        EXPECT_GT(qBlue(shown.pixel(shown.width() * 3 / 4, shown.height() / 2)), 200);
    }
}

TEST_F(ImageUploaderTest, AFileThatCannotBeReadRaisesNotice6AndOneThatIsNoPictureChangesNothing) {
    const QString oversized = dir.filePath("huge.png");
    {
        QFile file(oversized);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte over the limit, the smallest size that must be turned down.
        ASSERT_TRUE(file.resize(ImageUploader::kMaxFileBytes + 1));  // sparse: no disk is filled
    }
    QByteArray truncated;
    {
        QBuffer buffer(&truncated);
        buffer.open(QIODevice::WriteOnly);
        twoColours(64, 64).save(&buffer, "PNG");
        // A PNG signature takes 8 bytes and the header chunk 25, so 40 bytes keep a valid header
        // and stop 7 bytes into the next chunk: the file looks like a PNG but has no pixels.
        truncated.truncate(40);
    }
    // notice tells the two outcomes apart: true where the file's bytes cannot be had, false where
    // they were read but do not make a usable picture.
    struct Case {
        const char* name;
        QString path;
        bool notice;
    };
    const std::vector<Case> cases = {
        {"missing file", dir.filePath("gone.png"), true},
        {"too long to read whole", oversized, true},
        {"a text file", writeBytes("notes.png", "not a picture at all"), false},
        {"a damaged picture", writeBytes("cut.png", truncated), false},
        {"an empty file", writeBytes("empty.jpg", QByteArray()), false},
        // A few hundred bytes whose header claims a progressive photo of 60000 x 40000: decoding it
        // even scaled down would walk and keep every one of its pixels (gigabytes).
        {"a picture too large to decode",
         writeBytes("claims.jpg", fuzzFixture("seed_claims_huge_progressive.jpg")), false},
    };
    for (const Case& c : cases) {
        recorder.clear();
        notice.reset();
        upload(c.path);
        if (c.notice) {
            EXPECT_EQ(recorder.lines(), QStringList{"message: add signal"}) << c.name;
            ASSERT_NE(notice, nullptr) << c.name;
            EXPECT_EQ(notice->itemCode, 6);
            EXPECT_TRUE(notice->popUpFlag);
        } else {
            // Empty means none of the three watched signals fired: no background, no positioning
            // and no message either.
            EXPECT_TRUE(recorder.lines().isEmpty()) << c.name;
        }
    }
}
