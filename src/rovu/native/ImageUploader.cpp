/*
 * Turns an "upload" command into a new background picture. onImage leads to browse, directly or
 * through the prompt, and the picker's answer goes to takePicked, which loads the file and passes
 * the result to showAsBackground. Loading and showing are static and need no uploader, so a
 * picture from the server can enter at showAsBackground without the picker.
 */
#include "rovu/native/ImageUploader.h"

#include "Signals.h"
#include "rovu/items/MessageItem.h"
#include "rovu/main/Data.h"
#include "rovu/signals/IfaceSingnals.h"
#include "rovu/signals/MessageSignal.h"
#include "runtime/device/FilePicker.h"
#include "runtime/net/PictureDecoder.h"
#include "runtime/ui/Alert.h"
#include "utils/display/DisplayUtilsMod.h"

#include <QFile>

ImageUploader::ImageUploader(runtime::ui::Toolkit* toolkit)
    : toolkit_(toolkit), images_(imgSignal.add(this, &ImageUploader::onImage)) {}

ImageUploader::~ImageUploader() = default;

void ImageUploader::onImage(const QString& command, const runtime::TexturePtr&) {
    if (command != UPLOAD) {
        return;
    }
    if (!toolkit_) {
        browse();
        return;
    }
    // The picker opens from the prompt's OK itself; a prompt closed in code opens nothing.
    prompt_ = runtime::ui::Alert::show(*toolkit_, Data::getString(PROMPT_TITLE_KEY), QString(),
                                       {Data::getString(QStringLiteral("ok"))});
    // Index 0 is the prompt's single button, "ok"; any other value means it was closed another
    // way.
    promptClosed_ = prompt_->closed().add([this](int button) {
        if (button == 0) {
            browse();
        }
    });
}

void ImageUploader::browse() {
    // The patterns are separated by a semicolon and a space, so each part after the first starts
    // with a space that trimmed() removes. The caption then ends in "(*.jpeg, *.jpg, *.gif,
    // *.png)".
    QStringList patterns = FILTER_PATTERNS.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
        pattern = pattern.trimmed();
    }
    // The callback holds only a weak reference, which expires with this object. It has to be
    // tested before anything is called through this; an empty path is a cancelled picker.
    std::weak_ptr<char> alive = life_;
    const QString caption = Data::getString(FILTER_CAPTION_KEY) + QStringLiteral(": (") +
                            patterns.join(QStringLiteral(", ")) + ')';
    runtime::FilePicker::browseForOpen(caption, patterns, [this, alive](const QString& path) {
        if (!alive.expired() && !path.isEmpty()) {
            takePicked(path);
        }
    });
}

void ImageUploader::takePicked(const QString& path) {
    const Loaded loaded = load(path);
    if (loaded.outcome == Outcome::ReadFailed) {
        MessageSignal::messageSignal.dispatch(MessageSignal::ADD_MESSAGE,
                                              std::make_shared<MessageItem>(kReadFailedNotice, true));
        return;
    }
    if (loaded.outcome == Outcome::NotAPicture) {
        return;
    }
    showAsBackground(loaded.picture, /*fromServer=*/false);
    // The user has chosen this picture for the room: offer to place it.
    IfaceSingnals::ifaceSignal.dispatch(IfaceSingnals::START_POSITIONER, nullptr);
}

ImageUploader::Loaded ImageUploader::load(const QString& path) {
    QFile file(path);
    // The size is checked before reading, so a file over 128 MiB (134217728 bytes) is turned away
    // without being loaded.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes) {
        return {Outcome::ReadFailed, {}};
    }
    // One byte more than the limit is asked for, so a file that grew after the size check, or
    // reported too small a size, still shows up as too long instead of being cut off at the limit.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > kMaxFileBytes) {
        return {Outcome::ReadFailed, {}};
    }

    QImage picture = decode(bytes);
    // Every null from decode ends here, and takePicked then drops the file without a notice.
    if (picture.isNull()) {
        return {Outcome::NotAPicture, {}};
    }
    return {Outcome::Picture, std::move(picture)};
}

void ImageUploader::showAsBackground(const QImage& picture, bool fromServer) {
    if (picture.isNull()) {
        return;
    }
    const QImage fitted = DisplayUtilsMod::fitImageProportionally(picture, kMaxSide, kMaxSide,
                                                                  /*centre=*/true, /*fill=*/false);
    const runtime::TexturePtr texture = runtime::Texture::fromImage(fitted);
    // Width and height are those of the fitted picture, matching the texture. For a server picture
    // the same texture is sent a second time, after this one.
    Signals::backFonSignal.dispatch(Signals::SET_FON_BACK_UPLOADED, QString(), fitted.width(),
                                    fitted.height(), texture);
    if (fromServer) {
        Signals::backFonSignal.dispatch(Signals::SET_FON_BACK_NET, QString(), fitted.width(), fitted.height(),
                                        texture);
    }
}

// A photograph of 4000 x 3000, for example, comes out as 2000 x 1500.
QImage ImageUploader::decode(const QByteArray& bytes) {
    // Decoding at the fitted size keeps a large photograph's full pixels out of memory.
    return runtime::net::PictureDecoder::decode(bytes, {kMaxSide, kMaxDecodeMegabytes, true});
}
