/*
 * Makes and checks signed statements of who signed in, resting on one 32-byte key file. keyOf
 * loads or creates that key, issue signs a user id and expiry with it, and check recomputes the
 * signature over the received text instead of looking anything up. Proofs can therefore still be
 * checked after a restart, while a new key turns the outstanding ones into Forged.
 */
#include "SignInProof.h"

#include "DurableFile.h"

#include <QDir>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace demoserver {

namespace {

constexpr int kKeyBytes = 32;

}  // namespace

std::optional<QByteArray> SignInProof::keyOf(const QString& dataDir, QString& error) {
    const QString path = QDir(dataDir).filePath(QStringLiteral("proof.key"));
    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            error = "cannot read " + path;
            return std::nullopt;
        }
        const QByteArray key = file.readAll();
        // A file of another length is reported and left in place, not replaced.
        if (key.size() != kKeyBytes) {
            error = path + " is not a key of this server";
            return std::nullopt;
        }
        return key;
    }
    QByteArray key(kKeyBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(key.data()), kKeyBytes / 4);
    const QString failure = writeDurably(path, key);
    if (!failure.isEmpty() ||
        !QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        error = "cannot keep " + path + ": " + failure;
        return std::nullopt;
    }
    return key;
}

QByteArray SignInProof::signature(const QByteArray& statement) const {
    return QMessageAuthenticationCode::hash(statement, key_, QCryptographicHash::Sha256).toHex();
}

QString SignInProof::issue(int userId, qint64 now) const {
    // At now = 1000, user 7 gets the statement 7.1300, followed by a dot and 64 hex digits.
    const QByteArray statement =
        QByteArray::number(userId) + '.' + QByteArray::number(now + kLifetimeSeconds);
    return QString::fromLatin1(statement + '.' + signature(statement));
}

SignInProof::Checked SignInProof::check(const QString& proof, qint64 now) const {
    if (proof.isEmpty()) {
        return {};
    }
    const QByteArray text = proof.toLatin1();
    const qsizetype last = text.lastIndexOf('.');
    const QByteArray statement = text.left(last);
    const QList<QByteArray> parts = statement.split('.');
    bool idOk = false;
    bool expiryOk = false;
    const int userId = parts.value(0).toInt(&idOk);
    const qint64 expires = parts.value(1).toLongLong(&expiryOk);
    const QByteArray expected = signature(statement);
    const QByteArray given = text.mid(last + 1);
    // Differences are only ever ORed in, so a wrong length keeps the result nonzero even when the
    // shared bytes match.
    unsigned char difference = given.size() == expected.size() ? 0 : 1;
    for (qsizetype i = 0; i < std::min(given.size(), expected.size()); ++i) {
        difference |= static_cast<unsigned char>(given[i] ^ expected[i]);
    }
    if (last <= 0 || parts.size() != 2 || !idOk || !expiryOk || difference != 0) {
        return {Verdict::Forged, 0};
    }
    // Tested after the signature, so Expired is returned just for a statement signed with this
    // key; 7.1300 is valid at 1299 and expired at 1300.
    if (expires <= now) {
        return {Verdict::Expired, userId};
    }
    return {Verdict::Valid, userId};
}

}  // namespace demoserver
