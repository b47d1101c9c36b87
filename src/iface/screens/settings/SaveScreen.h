#pragma once

#include "iface/screens/settings/BaseOpenSave.h"

namespace runtime::ui {
class Button;
class LayoutGroup;
class TextInput;
}  // namespace runtime::ui

// Saves the design under a typed name in the documents folder, above the list of the files there.
// The name takes only Latin and Cyrillic letters (а to я, А to Я), digits and blanks; an empty
// name shows notice 7 and writes nothing. A file of the same name is replaced. Choosing a row does
// nothing; its delete button deletes the file.
class SaveScreen : public BaseOpenSave {
  public:
    static inline const QString NAME_STYLE = QStringLiteral("text inputing all");
    static inline const QString SAVE_STYLE = QStringLiteral("button accent");
    static inline const QString NAME_CHARACTERS = QStringLiteral("A-Z a-z 0-9 а-я А-Я");
    static constexpr int kEmptyNameNotice = 7;
    static constexpr double kRowGap = 8;

    // Null before the screen is built.
    runtime::ui::TextInput* nameField() const { return fileNameTextInput; }
    runtime::ui::Button* saveButton() const { return save_; }

  protected:
    void initialize() override;
    void addAboveList() override;

  private:
    void savePressed();

    runtime::ui::TextInput* fileNameTextInput = nullptr;
    runtime::ui::Button* save_ = nullptr;
    runtime::ui::LayoutGroup* nameRow_ = nullptr;
};
