#pragma once

#include "runtime/display/ObjectRef.h"
#include "runtime/ui/Panel.h"

#include <QFileInfo>
#include <QString>

#include <functional>
#include <vector>

class OptionsData;
class OptionsDataSaveOpen;
namespace runtime::ui {
class Alert;
class Button;
class LayoutGroup;
class List;
class TextInput;
class ToggleButton;
}  // namespace runtime::ui

// The frame's side panel for saving the design: into a favourite slot (the slot list), or into a
// named file of the documents folder (a name row above the list of design files). The browse
// button switches between the two; the panel keeps the list it shows between openings.
//
// It writes nothing itself: a chosen slot asks the 3D view for the slot's thumbnail, which goes
// on to design storage; names and files go to design storage on its buses. Saving over an
// existing file by choosing its row asks here first; by typing its name, design storage asks.
class SaveSidePanel : public runtime::ui::Panel {
  public:
    static inline const QString BUTTON_STYLE = QStringLiteral("close btn");
    static inline const QString NAME_STYLE = QStringLiteral("final text input");
    static inline const QString SAVE_STYLE = QStringLiteral("3d button");
    static inline const QString FILE_ROW_STYLE = QStringLiteral("set irendern");
    // The characters a design name may hold.
    static inline const QString NAME_CHARACTERS = QStringLiteral("A-Z a-z 0-9 а-я А-Я");
    // The notice of an empty name.
    static constexpr int kEmptyNameNotice = 7;
    static constexpr double kGap = 5;

    SaveSidePanel(OptionsData& slotModel, OptionsDataSaveOpen& fileModel);
    ~SaveSidePanel() override;

    // Reads the title again; the frame adds the panel.
    void refreshTitle();
    // Reads every text again, in the current language.
    void readTexts();
    void close();

    // True while the slot list is shown.
    bool favoriteMode() const { return favoriteMode_; }

    runtime::ui::ToggleButton& browseButton() const { return *browse_; }
    runtime::ui::Button& closeButton() const { return *close_; }
    runtime::ui::List& slotList() const { return *slotList_; }
    runtime::ui::List& fileList() const { return *fileList_; }
    runtime::ui::TextInput& nameField() const { return *name_; }
    runtime::ui::Button& saveButton() const { return *save_; }
    // The overwrite question while it is open, else null.
    runtime::ui::Alert* question() const;

  protected:
    void initialize() override;

  private:
    void browsePressed();
    void showSlots();
    void showFiles();
    void slotChosen();
    void fileChosen();
    void savePressed();
    void deleteFile(const QFileInfo& file);
    // The overwrite question; yes runs only when the answer is yes.
    void askToRewrite(const std::function<void()>& yes);
    void sendFile(const QString& command, const QFileInfo& file);

    OptionsDataSaveOpen& fileModel_;
    runtime::ui::ToggleButton* browse_;
    runtime::ui::Button* close_;
    runtime::ui::List* slotList_;
    runtime::ui::LayoutGroup* nameRow_;
    runtime::ui::TextInput* name_;
    runtime::ui::Button* save_;
    runtime::ui::List* fileList_;
    runtime::ObjectRef<runtime::ui::Alert> question_;
    bool favoriteMode_ = true;
    // The file handed to design storage.
    std::vector<QFileInfo> chosen_;
    runtime::ConnectionList connections_;
};
