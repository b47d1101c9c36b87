/*
 * Filters a user's edit by comparing the new text with the text before it, so only the inserted
 * part is tested against the restriction and the length limit. It relies on setCurrentText()
 * having been given the text before the edit; validate() then rewrites the input in place.
 */
#include "runtime/ui/RestrictValidator.h"

#include <algorithm>

namespace runtime::ui {

RestrictValidator::RestrictValidator(QObject* parent) : QValidator(parent) {}

void RestrictValidator::setRestrict(const QString& restrict) {
    restrict_ = restrict;
    if (restrict.isEmpty()) {
        allowed_ = QRegularExpression();
        return;
    }
    QString set = restrict;
    // Brackets are escaped so that they do not end the character class. Other class syntax keeps
    // its meaning, so a leading ^ negates the set.
    set.replace("[", "\\[").replace("]", "\\]");
    allowed_ = QRegularExpression("^[" + set + "]$");
    if (!allowed_.isValid()) {
        // A malformed restriction allows nothing rather than everything.
        allowed_ = QRegularExpression("^(?!)$");
    }
}

QString RestrictValidator::filtered(const QString& input, int* pos) const {
    // Only what the edit put in is checked: the text that was there before stays as it was.
    const int before = int(current_.size());
    int prefix = 0;
    while (prefix < input.size() && prefix < before && input[prefix] == current_[prefix]) {
        ++prefix;
    }
    // The suffix may not overlap the prefix: going from "aa" to "aaa" gives prefix 2, suffix 0 and
    // one inserted "a".
    int suffix = 0;
    while (suffix < input.size() - prefix && suffix < before - prefix &&
           input[input.size() - 1 - suffix] == current_[before - 1 - suffix]) {
        ++suffix;
    }
    const QString inserted = input.mid(prefix, input.size() - prefix - suffix);
    int cursor = pos ? *pos : int(input.size()) - suffix;
    QString kept;
    kept.reserve(inserted.size());
    int keptBeforeCursor = 0;
    for (int i = 0; i < inserted.size(); ++i) {
        if (restrict_.isEmpty() || allowed_.match(QString(inserted[i])).hasMatch()) {
            kept += inserted[i];
            if (prefix + i < cursor) {
                ++keptBeforeCursor;
            }
        }
    }
    const int total = prefix + int(kept.size()) + suffix;
    if (maxChars_ > 0 && total > maxChars_ && total > before) {
        // The edit may not grow the text past the limit: drop the end of what it added.
        const int excess = std::min<int>(int(kept.size()), total - std::max(maxChars_, before));
        kept.chop(excess);
        keptBeforeCursor = std::min<int>(keptBeforeCursor, int(kept.size()));
    }
    // A cursor behind the insertion moves back by the number of dropped characters; one inside it
    // lands after the characters kept before it.
    if (cursor >= prefix + inserted.size()) {
        cursor = prefix + int(kept.size()) + (cursor - prefix - int(inserted.size()));
    } else if (cursor > prefix) {
        cursor = prefix + keptBeforeCursor;
    }
    const QString out = input.left(prefix) + kept + input.right(suffix);
    if (pos) {
        *pos = std::clamp(cursor, 0, int(out.size()));
    }
    return out;
}

QValidator::State RestrictValidator::validate(QString& input, int& pos) const {
    if (!bypass_) {
        input = filtered(input, &pos);
    }
    // The input already obeys the rules here, so no edit is rejected as a whole.
    return Acceptable;
}

}  // namespace runtime::ui
