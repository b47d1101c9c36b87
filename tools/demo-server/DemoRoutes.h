#pragma once

#include "ContentFolders.h"
#include "DemoGallery.h"

#include <QMap>
#include <QSet>
#include <QString>

#include <mutex>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace demoserver {

// Every request the application makes, answered from the content folders and the gallery:
//   POST swf_act/get_list_local.php                 the catalogue of the account "user"
//   GET  server/...                                 material, thumbnail and room pictures
//   POST swf_act/gallery/get_one_gallery_list.php   a gallery list (random, by name, by owner, own)
//   POST swf_act/gallery/get_users_list.php         the names of users with designs
//   GET  gallery/files/<id>.zvk, gallery/thumbs/<id>.png
//   POST swf_act/gallery/updater.php                change or delete an own design
//   POST swf_act/gallery/settings_updater.php       write, and settings_getter.php read, own settings
//   POST swf_act/user_connector.php                 login: issues the session cookie
//   POST swf_act/gallery/save_to_gallery.php        upload a design with its picture
//   POST swf_act/order2.php                         an order with its PDF
// Calls that act for a user need the session cookie of a login, and the identity fields they carry
// (facebook_id, user, user_id) must be that session's user's; designs change only for their owner.
class DemoRoutes {
  public:
    DemoRoutes(ContentFolders content, DemoGallery& gallery);
    void install(httplib::Server& server);
    // Waits for the request being handled, then ends the process at once: what the server keeps is
    // written whole by then, and open keep-alive connections need not time out first.
    [[noreturn]] void exitWhenIdle();

  private:
    using Form = QMap<QString, QString>;

    void handle(const httplib::Request& request, httplib::Response& response);
    void catalogue(const Form& form, httplib::Response& response);
    void galleryList(const Form& form, const httplib::Request& request, httplib::Response& response);
    void usersList(httplib::Response& response);
    void update(const Form& form, const httplib::Request& request, httplib::Response& response);
    void settingsWrite(const Form& form, const httplib::Request& request, httplib::Response& response);
    void settingsRead(const Form& form, const httplib::Request& request, httplib::Response& response);
    void login(const Form& form, httplib::Response& response);
    void upload(const Form& form, const httplib::Request& request, httplib::Response& response);
    void order(const Form& form, httplib::Response& response);

    DemoGallery::User* sessionUser(const httplib::Request& request);
    QSet<QString> orderAddresses() const;

    ContentFolders content_;
    DemoGallery& gallery_;
    std::mutex mutex_;
};

}  // namespace demoserver
