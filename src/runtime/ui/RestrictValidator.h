#pragma once

#include <QRegularExpression>
#include <QValidator>

namespace runtime::ui {

// The editing rules of a text input, applied by Qt to every user edit (typing, paste, input-method
// commits): characters outside the restriction are dropped, and an edit may not make the text
// longer than the maximum. A text set in code passes untouched, even when longer.
class RestrictValidator : public QValidator {
  public:
    explicit RestrictValidator(QObject* parent = nullptr);

    // Allowed characters as in a regular expression's character class ("0-9", "A-Za-z -"); empty
    // allows every character.
    void setRestrict(const QString& restrict);
    QString restrict() const { return restrict_; }
    // 0: no limit.
    void setMaxChars(int maxChars) { maxChars_ = maxChars > 0 ? maxChars : 0; }
    int maxChars() const { return maxChars_; }

    // The text before the edit being validated, and whether the change comes from code.
    void setCurrentText(const QString& text) { current_ = text; }
    void setBypass(bool bypass) { bypass_ = bypass; }

    // The text as the rules leave it (pos: the cursor, adjusted alongside).
    QString filtered(const QString& input, int* pos = nullptr) const;

    State validate(QString& input, int& pos) const override;

  private:
    QString restrict_;
    QRegularExpression allowed_;
    int maxChars_ = 0;
    QString current_;
    bool bypass_ = false;
};

}  // namespace runtime::ui
