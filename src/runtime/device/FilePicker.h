#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace runtime {

// The device's picker for one file to open, and its save dialog for one file to write. Neither
// blocks: each returns at once and the answer comes later, exactly once — the chosen file's path,
// or an empty text when the user cancelled. The save dialog only names the file; the caller writes
// it. On the desktop a window-modal file dialog serves (saving starts in the documents folder with
// the suggested name); a test puts its own chooser in its place, so no real dialog opens.
class FilePicker {
  public:
    using Answer = std::function<void(const QString& path)>;
    // description: the filter's caption as the user reads it; patterns: "*.png" and the like.
    using Chooser =
        std::function<void(const QString& description, const QStringList& patterns, Answer answer)>;

    // suggestedName: the file name the dialog proposes.
    using SaveChooser = std::function<void(const QString& suggestedName, const QString& description,
                                           const QStringList& patterns, Answer answer)>;

    static void browseForOpen(const QString& description, const QStringList& patterns, Answer answer);
    static void browseForSave(const QString& suggestedName, const QString& description,
                              const QStringList& patterns, Answer answer);

    // Replace the desktop dialogs; an empty chooser puts the dialog back.
    static void setChooser(Chooser chooser);
    static void setSaveChooser(SaveChooser chooser);

  private:
    static void openDesktopDialog(const QString& suggestedName, const QString& description,
                                  const QStringList& patterns, bool save, Answer answer);
};

}  // namespace runtime
