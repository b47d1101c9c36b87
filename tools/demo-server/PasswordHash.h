#pragma once

#include <QByteArray>
#include <QString>

namespace demoserver {

// How an account's password is kept: PBKDF2-HMAC-SHA256 (Qt's QPasswordDigestor) of its UTF-8
// text with a random salt of its own, slow on purpose, so a copy of the store does not give the
// passwords away. The iteration count is kept with each hash, so it can be raised for new ones.
struct PasswordHash {
    static constexpr int kIterations = 100000;

    QByteArray salt;
    int iterations = kIterations;
    QByteArray hash;

    // A hash of the password under a fresh salt, or under the salt given.
    static PasswordHash of(const QString& password, int iterations = kIterations);
    static PasswordHash of(const QString& password, const QByteArray& salt, int iterations = kIterations);
    // Whether the password is the one hashed; compared in constant time.
    bool matches(const QString& password) const;
};

}  // namespace demoserver
