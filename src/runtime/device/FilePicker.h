#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace runtime {

// The device's picker for one file to open. It never blocks: browseForOpen returns at once and the
// answer comes later, exactly once — the chosen file's path, or an empty text when the user
// cancelled. On the desktop a window-modal file dialog serves; a test puts its own chooser in its
// place, so no real dialog opens.
class FilePicker {
  public:
    using Answer = std::function<void(const QString& path)>;
    // description: the filter's caption as the user reads it; patterns: "*.png" and the like.
    using Chooser =
        std::function<void(const QString& description, const QStringList& patterns, Answer answer)>;

    static void browseForOpen(const QString& description, const QStringList& patterns, Answer answer);

    // Replaces the desktop dialog; an empty chooser puts the dialog back.
    static void setChooser(Chooser chooser);

  private:
    static void openDesktopDialog(const QString& description, const QStringList& patterns, Answer answer);
};

}  // namespace runtime
