/*
 * Both checks work on a trimmed copy and stop at the first broken rule, so after a true answer the
 * caller's own text may still have outer blanks.
 */
#include "rovu/items/OrderContact.h"

#include <QStringList>

namespace {

bool isPrintableWithoutBlank(const QString& text) {
    for (QChar ch : text) {
        if (ch.isSpace() || ch.category() == QChar::Other_Control) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool OrderContact::isMailAddress(const QString& text) {
    const QString mail = text.trimmed();
    if (mail.size() > kLongestMail || mail.count(QLatin1Char('@')) != 1 || !isPrintableWithoutBlank(mail)) {
        return false;
    }
    // Exactly one "@" was counted above, so the index is never -1.
    const qsizetype at = mail.indexOf(QLatin1Char('@'));
    const QString name = mail.left(at);
    // split keeps empty parts: "a@b..ru" gives "b", "" and "ru", and the loop refuses it.
    const QStringList domain = mail.mid(at + 1).split(QLatin1Char('.'));
    if (name.isEmpty() || domain.size() < 2) {
        return false;
    }
    for (const QString& part : domain) {
        if (part.isEmpty() || part.startsWith(QLatin1Char('-')) || part.endsWith(QLatin1Char('-'))) {
            return false;
        }
    }
    return true;
}

bool OrderContact::isPhoneNumber(const QString& text) {
    const QString phone = text.trimmed();
    int digits = 0;
    for (qsizetype i = 0; i < phone.size(); ++i) {
        const QChar ch = phone[i];
        // A plain range, since QChar::isDigit would also take other scripts' digits.
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
            ++digits;
        } else if (ch == QLatin1Char('+')) {
            if (i != 0) {
                return false;
            }
        } else if (ch != QLatin1Char(' ') && ch != QLatin1Char('(') && ch != QLatin1Char(')') &&
                   ch != QLatin1Char('-')) {
            return false;
        }
    }
    // Signs alone, such as "()-", get this far with 0 digits and fail here.
    return digits >= kFewestPhoneDigits && digits <= kMostPhoneDigits;
}
