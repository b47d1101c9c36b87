#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace demoserver {

// The short-lived proof that a client has just signed in as a user, which the login request must
// carry: "<user id>.<expiry in seconds since the epoch>.<HMAC-SHA256 of both, in hex>", signed
// with the server's own key. The key is made at the first start and kept in the data folder
// (proof.key, readable by the server's user alone); nothing of it is built in.
class SignInProof {
  public:
    static constexpr qint64 kLifetimeSeconds = 300;

    enum class Verdict { Valid, Missing, Forged, Expired };
    struct Checked {
        Verdict verdict = Verdict::Missing;
        int userId = 0;
    };

    explicit SignInProof(QByteArray key) : key_(std::move(key)) {}
    // The key of the data folder, made on the first call; nullopt (with the reason) when it can be
    // neither read nor made.
    static std::optional<QByteArray> keyOf(const QString& dataDir, QString& error);

    QString issue(int userId, qint64 now) const;
    Checked check(const QString& proof, qint64 now) const;

  private:
    QByteArray signature(const QByteArray& statement) const;

    QByteArray key_;
};

}  // namespace demoserver
