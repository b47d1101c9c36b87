#pragma once

#include <QString>

// The customer's contact details as the order form takes them, and whether each can reach the
// customer: an e-mail address of the shape name@domain.tld, and a phone number of digits written
// with the usual signs. The checks look at the shape only; nothing is looked up.
class OrderContact {
  public:
    OrderContact() = delete;

    // Digits a phone number has at least and at most (a full international number has 15).
    static constexpr int kFewestPhoneDigits = 5;
    static constexpr int kMostPhoneDigits = 15;
    // The longest address mail systems carry.
    static constexpr int kLongestMail = 254;

    // One "@" between a name and a domain of at least two dot-separated parts, none empty and none
    // beginning or ending with a dash; no blanks or control characters anywhere. Letters of any
    // script are taken, so an address of a Cyrillic domain is one. Blanks around it do not count.
    static bool isMailAddress(const QString& text);
    // Digits, optionally with a leading "+", and blanks, brackets and dashes between them: between
    // kFewestPhoneDigits and kMostPhoneDigits digits. The empty text is no phone number.
    static bool isPhoneNumber(const QString& text);
};
