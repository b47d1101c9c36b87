#pragma once

#include "iface/HostedPictureDialog.h"
#include "runtime/display/ObjectRef.h"
#include "runtime/signal/Signal.h"

#include <QImage>
#include <QString>

namespace runtime::ui {
class Button;
class Panel;
class TextInput;
class ToggleButton;
}  // namespace runtime::ui

// The full-screen dialog in which the user saves a picture of the design as a JPEG file. The two
// captures of the 3D view, the design as shown and the design without and with doors side by side,
// are two large toggles of which exactly one is selected (the first, when the dialog opens); the
// header holds the file-name field and the save button on the left and the close button on the
// right.
//
// It writes nothing itself: save hands the typed name and the chosen picture, at its full size, to
// design storage, which asks before overwriting a file, writes it and then closes the dialog with
// "close scrheen shot panel"; until then the dialog stays open, so after a failed write or a "no"
// the user can type another name. An empty name raises notice 7 instead.
//
// Built once and kept for the whole run; the frame shows and takes away its panel. The name typed
// stays in the field between openings; the pictures do not.
class SaveImagePanel : public HostedPictureDialog {
  public:
    static inline const QString NAME_STYLE = QStringLiteral("final text input");
    static inline const QString CLOSE_STYLE = QStringLiteral("close btn");
    // The characters a picture name may hold.
    static inline const QString NAME_CHARACTERS = QStringLiteral("A-Z a-z 0-9 а-я А-Я");
    // The notice of an empty name.
    static constexpr int kEmptyNameNotice = 7;
    // Beyond this many pixels on a side a picture is previewed from a copy whose longer side is
    // kPreviewSide pixels.
    static constexpr int kPreviewLimit = 2048;
    static constexpr int kPreviewSide = 2000;
    static constexpr double kGap = 20;
    static constexpr double kHeaderGap = 8;

    SaveImagePanel();
    ~SaveImagePanel() override;
    SaveImagePanel(const SaveImagePanel&) = delete;
    SaveImagePanel& operator=(const SaveImagePanel&) = delete;

    void init() override;
    // The stage-sized panel; null once a tree that held it has deleted it.
    runtime::DisplayObject* panel() override;
    // The picture's preview becomes the icon of the first toggle, which is selected (isFirst), or
    // of the second, which is not; the picture itself is kept at full size for saving.
    void addButton(const QImage& picture, bool isFirst) override;
    // Lets both previews and both pictures go; a later opening never saves this one's picture.
    void clear() override;

    // The dialog's parts, for tests.
    runtime::ui::ToggleButton& oneButton() const { return *oneButton_; }
    runtime::ui::ToggleButton& dooubleButton() const { return *dooubleButton_; }
    runtime::ui::TextInput& textInput() const { return *textInput_; }
    runtime::ui::Button& saveBtn() const { return *saveBtn_; }
    runtime::ui::Button& closeBtn() const { return *closeBtn_; }

  private:
    void flipToggles();
    void save();
    void updateStrings();

    runtime::ObjectRef<runtime::ui::Panel> _panel;
    runtime::ui::ToggleButton* oneButton_;
    runtime::ui::ToggleButton* dooubleButton_;
    runtime::ui::TextInput* textInput_;
    runtime::ui::Button* saveBtn_;
    runtime::ui::Button* closeBtn_;
    QImage imageOne;
    QImage imageDoble;
    runtime::ConnectionList connections_;
};
