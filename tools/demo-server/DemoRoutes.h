#pragma once

#include "BodyBudget.h"
#include "ContentFolders.h"
#include "DemoStore.h"
#include "SignInProof.h"

#include <QMap>
#include <QSet>
#include <QString>

#include <cstddef>
#include <semaphore>
#include <shared_mutex>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace demoserver {

// Every request the application makes, answered from the content folders and the store:
//   POST swf_act/get_list_local.php                 the catalogue of the account "user"
//   GET  server/...                                 material, thumbnail and room pictures
//   POST swf_act/gallery/get_one_gallery_list.php   a gallery list (random, by name, by owner, own)
//   POST swf_act/gallery/get_users_list.php         the names of users with designs
//   GET  gallery/files/<id>.zvk, gallery/thumbs/<id>.png
//   POST swf_act/gallery/updater.php                change or delete an own design
//   POST swf_act/gallery/settings_updater.php       write, and settings_getter.php read, own settings
//   POST swf_act/sign_in.php                        sign in, or create an account: sets the proof
//   POST swf_act/user_connector.php                 login for the user the proof names: issues
//                                                   the session cookie
//   POST swf_act/gallery/save_to_gallery.php        upload a design with its picture
//   POST swf_act/order2.php                         an order with its PDF
// A sign-in (name and password, "action" "create" for a new account) answers complete=1 with the
// user's "userid", "name1" and "name2", the text the program's login takes, and sets the short-lived
// sign-in proof in a cookie; a failure answers complete=0 with a "reason" (wrong_password,
// name_taken, locked, invalid, busy or not_kept) and a "msg". The login opens a session only for the
// user its proof names.
// Calls that act for a user need the session cookie of a login, and the identity fields they carry
// (facebook_id, user, user_id) must be that session's user's; designs change only for their owner.
//
// Before a body is read its request must fit its route: the route's method (405 otherwise; HEAD
// where GET is), a declared length within the route's cap (413 at once, before any byte of the
// body; 411 without a length), a URL-encoded form (400 for multipart) and room in the body budget
// (503). A body is acted on only once it has arrived whole, and its form is decoded with a cap on
// its fields.
class DemoRoutes {
  public:
    DemoRoutes(ContentFolders content, DemoStore& store, SignInProof proof);
    void install(httplib::Server& server);
    // Waits for the requests being handled, then ends the process at once: what the server keeps is
    // written whole by then, and open keep-alive connections need not time out first.
    [[noreturn]] void exitWhenIdle();

  private:
    using Form = QMap<QString, QString>;
    struct Call;
    struct FormRoute;

    static const FormRoute* formRoute(const QString& path);
    bool refusedBeforeReading(const httplib::Request& request, httplib::Response& response) const;
    void serveFile(const QString& path, httplib::Response& response);
    void catalogue(const Call& call);
    void galleryList(const Call& call);
    void usersList(const Call& call);
    void update(const Call& call);
    void settingsWrite(const Call& call);
    void settingsRead(const Call& call);
    void signIn(const Call& call);
    void login(const Call& call);
    void upload(const Call& call);
    void order(const Call& call);

    std::optional<DemoStore::User> sessionUser(const httplib::Request& request) const;
    // The catalogues' order addresses (the content folders do not change while the server runs).
    QSet<QString> readOrderAddresses() const;

    ContentFolders content_;
    DemoStore& store_;
    const SignInProof proof_;
    BodyBudget bodies_;
    const QSet<QString> orderAddresses_;
    // Password hashes made at once: each takes a core for a tenth of a second, and a crowd of
    // sign-ins is told to come back rather than left to run past its deadline.
    std::counting_semaphore<> hashing_;
    // Held shared by every request being handled; the exit takes it whole.
    std::shared_mutex handling_;
};

}  // namespace demoserver
