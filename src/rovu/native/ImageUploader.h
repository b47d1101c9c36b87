#pragma once

#include "runtime/display/ObjectRef.h"
#include "runtime/display/Texture.h"
#include "runtime/signal/Signal.h"

#include <QImage>
#include <QString>

#include <memory>

namespace runtime::ui {
class Alert;
class Toolkit;
}  // namespace runtime::ui

// The device picture picker for the background. "upload" on imgSignal shows a prompt; its OK
// opens the device's file picker; the picked picture is read, decoded within limits, fitted into
// kMaxSide x kMaxSide and handed to the background root as "set back uploaded", and the
// positioning panel is opened so the user can place it.
//
// A cancelled picker changes nothing, and so does a file that is no picture; a file that cannot be
// read raises notice kReadFailedNotice.
class ImageUploader {
  public:
    // Command, then a texture (unused by "upload").
    static inline runtime::Signal<QString, runtime::TexturePtr> imgSignal;
    static inline const QString UPLOAD = QStringLiteral("upload");

    // Text keys of the prompt's title and of the picker's filter caption.
    static inline const QString PROMPT_TITLE_KEY = QStringLiteral("picture_prompt");
    static inline const QString FILTER_CAPTION_KEY = QStringLiteral("pictures");
    static inline const QString FILTER_PATTERNS = QStringLiteral("*.jpeg; *.jpg; *.gif; *.png");

    // The longer side of a picture once it is fitted.
    static constexpr int kMaxSide = 2000;
    // Limits for a picked file: its length, and the memory its decoding may take.
    static constexpr qint64 kMaxFileBytes = qint64(128) << 20;
    static constexpr int kMaxDecodeMegabytes = 256;
    static constexpr int kReadFailedNotice = 6;

    // Without a toolkit no prompt is shown and "upload" opens the picker at once.
    explicit ImageUploader(runtime::ui::Toolkit* toolkit);
    ~ImageUploader();
    ImageUploader(const ImageUploader&) = delete;
    ImageUploader& operator=(const ImageUploader&) = delete;

    // The prompt, while it is open.
    runtime::ui::Alert* prompt() const { return prompt_.get(); }

    enum class Outcome { Picture, ReadFailed, NotAPicture };
    struct Loaded {
        Outcome outcome;
        QImage picture;  // decoded, not yet fitted
    };
    // Reads a file whole and decodes it, its longer side brought down to kMaxSide while decoding.
    static Loaded load(const QString& path);
    // The decoding of load: turned as its EXIF orientation says, within kMaxDecodeMegabytes, its
    // longer side at most kMaxSide; null for bytes that are no picture.
    static QImage decode(const QByteArray& bytes);

    // Makes a picture the background's photo: fitted into kMaxSide x kMaxSide, proportions kept,
    // and handed to the background root as "set back uploaded"; a room picture of the server is
    // also shown at once and centred ("set from net"). A null picture changes nothing.
    static void showAsBackground(const QImage& picture, bool fromServer);

  private:
    void onImage(const QString& command, const runtime::TexturePtr& texture);
    void browse();
    void takePicked(const QString& path);

    runtime::ui::Toolkit* toolkit_;
    runtime::ObjectRef<runtime::ui::Alert> prompt_;
    runtime::ScopedConnection promptClosed_;
    runtime::ScopedConnection images_;
    // Answers of the picker check it, since the picker may answer after this object is gone.
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};
