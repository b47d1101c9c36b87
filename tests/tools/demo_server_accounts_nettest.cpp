// The demo server trusts no user id it has not checked: the login opens a session only for the
// user a fresh sign-in proof names, designs change only for their owner, passwords are guessed at
// a few times and then not at all, and the store keeps no password in any readable form.
#include "support/DemoServerCalls.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QDirIterator>
#include <QMessageAuthenticationCode>

using demo::cookieOf;
using demo::login;
using demo::post;
using demo::signIn;
using runtime::net::FormVariables;

namespace {

// A proof as the server words it, signed with its key.
QByteArray proofFor(const DemoServer& server, int userId, qint64 expires) {
    // The user id and the expiry in seconds are joined by a dot, as in "101.1700000000", and that
    // exact text is what gets signed. Changing either number afterwards makes the signature wrong.
    const QByteArray statement = QByteArray::number(userId) + '.' + QByteArray::number(expires);
    // The key is read from the running server's own data folder, so a proof made here carries a
    // valid signature and can differ from a real one only in its id or expiry.
    return "zarvik_proof=" + statement + '.' +
           QMessageAuthenticationCode::hash(statement, server.dataFile("proof.key"),
                                            QCryptographicHash::Sha256)
               .toHex();
}

}  // namespace

TEST(DemoServerAccountsTest, TheLoginOpensASessionOnlyForTheUserAFreshProofNames) {
    DemoServer server;
    ASSERT_TRUE(server.isRunning());
    const RawHttp::Reply created = signIn(server, "Dana", "dana-secret", true);
    const FormVariables account = demo::formOf(created);
    // Asserted rather than expected, since the user id and the proof used in the rest of the test
    // come from this reply.
    ASSERT_EQ(account.valueOr("complete"), "1") << created.body.constData();
    EXPECT_EQ(account.valueOr("name1"), "Dana");
    const QString dana = account.valueOr("userid");
    const QByteArray proof = cookieOf(created);
    // The trailing dot is part of the match: without it a proof for user 1010 would pass as one
    // for user 101.
    ASSERT_TRUE(proof.startsWith("zarvik_proof=" + dana.toLatin1() + '.'));
    EXPECT_EQ(server.dataFile("proof.key").size(), 32);
    // Compared for equality, so a single extra bit for group or others fails. Qt reports the
    // current user's rights beside the owner's, which is why both pairs are listed.
    EXPECT_TRUE(
        QFile::permissions(server.dataPath("proof.key")) ==
        (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser));

    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // Each row spoils one thing. The stale proof is signed with the real key and is one second
    // past its expiry, so only its age can refuse it; the two with bad signatures expire 200
    // seconds ahead, so age cannot be the reason. The last one has 64 hex digits, the length of a
    // real SHA-256 signature, so its length does not give it away.
    const struct {
        const char* what;
        QString userId;
        QByteArray cookie;
        QString message;
    } refused[] = {
        {"another user's id", "101", proof, "This sign-in is for another account."},
        {"no proof", dana, {}, "Please sign in first."},
        {"a stale proof", dana, proofFor(server, dana.toInt(), now - 1),
         "The sign-in has expired; please sign in again."},
        {"a forged proof", "101", "zarvik_proof=101." + QByteArray::number(now + 200) + ".0123abcd",
         "The sign-in could not be verified; please sign in again."},
        {"a proof signed with another key", "101",
         "zarvik_proof=101." + QByteArray::number(now + 200) + '.' + QByteArray(64, 'a'),
         "The sign-in could not be verified; please sign in again."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        const RawHttp::Reply reply = login(server, c.userId, c.cookie);
        EXPECT_EQ(demo::formOf(reply).valueOr("complete"), "0");
        EXPECT_EQ(demo::formOf(reply).valueOr("msg"), c.message);
        EXPECT_TRUE(reply.header("Set-Cookie").isEmpty());
    }
    // The same proof that was refused for user 101 still opens a session for its own user, which
    // shows that the refusals came from the mismatch and did not use the proof up.
    const RawHttp::Reply own = login(server, dana, proof);
    EXPECT_EQ(demo::formOf(own).valueOr("complete"), "1");
    EXPECT_EQ(demo::formOf(own).valueOr("userid"), dana);
    EXPECT_TRUE(cookieOf(own).startsWith("zarvik_session="));

    // Names are unique whatever their case, seeded users' names included; seeded users sign in with
    // the passwords the README names.
    EXPECT_EQ(demo::formOf(signIn(server, "dANA", "other-secret", true)).valueOr("reason"), "name_taken");
    EXPECT_EQ(demo::formOf(signIn(server, "Anna", "other-secret", true)).valueOr("reason"), "name_taken");
    EXPECT_EQ(demo::formOf(signIn(server, "Eve", "short", true)).valueOr("reason"), "invalid");
    const FormVariables anna = demo::formOf(signIn(server, "anna", "anna-demo"));
    EXPECT_EQ(anna.valueOr("complete"), "1");
    EXPECT_EQ(anna.valueOr("userid"), "101");
    // An unknown name gets the same reason as a wrong password, so the reply does not tell which
    // names exist.
    EXPECT_EQ(demo::formOf(signIn(server, "Nobody", "anna-demo")).valueOr("reason"), "wrong_password");
}

TEST(DemoServerAccountsTest, OnlyTheOwnerChangesOrDeletesADesign) {
    DemoServer server;
    ASSERT_TRUE(server.isRunning());
    const RawHttp::Reply signedIn = signIn(server, "Anna", "anna-demo");
    // Signing in yields only a proof; the login trades it for the session cookie that the design
    // changes below are sent with.
    const RawHttp::Reply session = login(server, "101", cookieOf(signedIn));
    ASSERT_EQ(demo::formOf(session).valueOr("complete"), "1");
    const QByteArray cookie = cookieOf(session);
    const QString facebookId = demo::formOf(session).valueOr("facebook_id");

    // Every call sends the same session cookie and the same new name, so the replies can differ
    // only through the design's id, the delete flag and the identity.
    auto change = [&](const QString& id, const QString& deleter, const QString& identity) {
        FormVariables form;
        form.set("id", id);
        form.set("nazva", "Taken over");
        form.set("opis", "");
        form.set("price", "1");
        form.set("deleter", deleter);
        form.set("facebook_id", identity);
        return demo::formOf(post(server, "swf_act/gallery/updater.php", form, cookie));
    };
    // Design 3 is Boris's.
    for (const QString& deleter : {QStringLiteral("0"), QStringLiteral("1")}) {
        const FormVariables reply = change("3", deleter, facebookId);
        EXPECT_EQ(reply.valueOr("complete"), "0");
        EXPECT_EQ(reply.valueOr("msg"), "No such design of yours.");
    }
    // Design 1 is Anna's own and the session is hers, yet a foreign identity in the form is enough
    // to refuse the change.
    EXPECT_EQ(change("1", "0", "fb-someone-else").valueOr("complete"), "0");
    // A refusal must also leave no trace: the row count, the name of design 3 (index 2) and its
    // file are all as before.
    EXPECT_EQ(server.designs().size(), 3);
    EXPECT_EQ(server.designs()[2]["nazva"].toString(), "Compact niche");
    EXPECT_TRUE(QFile::exists(server.dataPath("gallery/files/3.zvk")));

    // The same form with the matching identity goes through, so the refusals above were not caused
    // by a malformed form.
    EXPECT_EQ(change("1", "0", facebookId).valueOr("complete"), "1");
    EXPECT_EQ(server.designs()[0]["nazva"].toString(), "Taken over");
}

TEST(DemoServerAccountsTest, AHundredWrongPasswordsForOneNameGetFiveChecks) {
    DemoServer server;
    ASSERT_TRUE(server.isRunning());
    QStringList reasons;
    for (int i = 0; i < 100; ++i) {
        reasons << demo::formOf(signIn(server, "Boris", QStringLiteral("guess-%1").arg(i))).valueOr("reason");
    }
    // Guesses 0 to 4 are checked and guesses 5 to 99 are turned away: 5 + 95 = 100, so no guess
    // got any other answer.
    EXPECT_EQ(reasons.count("wrong_password"), 5);
    EXPECT_EQ(reasons.count("locked"), 95);
    // Not even the right password while the name is locked, nor after a restart.
    EXPECT_EQ(demo::formOf(signIn(server, "Boris", "boris-demo")).valueOr("reason"), "locked");
    // A lock held only in the server's memory would be lost here.
    server.restart();
    EXPECT_EQ(demo::formOf(signIn(server, "Boris", "boris-demo")).valueOr("reason"), "locked");
    // Other names are not locked with it.
    EXPECT_EQ(demo::formOf(signIn(server, "Clara", "clara-demo")).valueOr("complete"), "1");
}

TEST(DemoServerAccountsTest, TheStoreKeepsNoPasswordText) {
    DemoServer server;
    ASSERT_TRUE(server.isRunning());
    const QString password = QStringLiteral("Zebra-Plum-4471");
    ASSERT_EQ(demo::formOf(signIn(server, "Frida", password, true)).valueOr("complete"), "1");
    // Creating the account and signing in to it both handle the plain password, so both run before
    // the files are searched.
    ASSERT_EQ(demo::formOf(signIn(server, "Frida", password)).valueOr("complete"), "1");

    const QList<QVariantMap> kept = server.stored(
        "SELECT salt, iterations, hash FROM accounts JOIN users ON users.id = accounts.user_id "
        "WHERE users.name = 'Frida'");
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0]["salt"].toByteArray().size(), 16);
    EXPECT_EQ(kept[0]["hash"].toByteArray().size(), 32);
    // A lower bound, so the work factor can be raised without touching the test.
    EXPECT_GE(kept[0]["iterations"].toInt(), 100000);
    int files = 0;
    for (QDirIterator it(server.dataPath(""), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        ++files;
        // The password is looked for as UTF-8, as UTF-16 in the machine's byte order (15
        // characters, so 30 bytes) and as its bare unsalted SHA-256 digest.
        for (const QByteArray& form :
             {password.toUtf8(),
              QByteArray(reinterpret_cast<const char*>(password.utf16()), password.size() * 2),
              QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256)}) {
            EXPECT_FALSE(bytes.contains(form)) << file.fileName().toStdString();
        }
    }
    // Guards the loop above, which would pass without checking anything if it found no files.
    EXPECT_GE(files, 3) << "the store, its journal and the key were read";
}
