/*
 * Derives a salted digest from a password and later checks a password by deriving again with the
 * stored salt and iteration count and comparing the bytes.
 */
#include "PasswordHash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace demoserver {

namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

QByteArray derive(const QString& password, const QByteArray& salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              kHashBytes);
}

}  // namespace

PasswordHash PasswordHash::of(const QString& password, int iterations) {
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // The 16 bytes are filled as four 32-bit words, so kSaltBytes has to stay a multiple of 4.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / 4);
    return of(password, salt, iterations);
}

PasswordHash PasswordHash::of(const QString& password, const QByteArray& salt, int iterations) {
    return {salt, iterations, derive(password, salt, iterations)};
}

bool PasswordHash::matches(const QString& password) const {
    // A default-constructed record has no salt and so matches no password; the size check also
    // keeps the loop below inside hash.
    if (salt.isEmpty() || iterations <= 0 || hash.size() != kHashBytes) {
        return false;
    }
    const QByteArray given = derive(password, salt, iterations);
    unsigned char difference = 0;
    for (int i = 0; i < kHashBytes; ++i) {
        difference |= static_cast<unsigned char>(given[i] ^ hash[i]);
    }
    return difference == 0;
}

}  // namespace demoserver
