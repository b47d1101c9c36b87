#pragma once

#include "rovu/main/Data.h"
#include "rovu/network/GetOneFileZvk.h"
#include "rovu/network/GetOneUserGallery.h"
#include "rovu/network/GetUsersNetwork.h"
#include "rovu/network/SendOneFileZvk.h"
#include "rovu/network/SettingGetter.h"
#include "rovu/network/SettingUpdater.h"
#include "rovu/network/SimpleAction.h"
#include "rovu/network/UserConnector.h"
#include "runtime/net/ImageQueue.h"
#include "runtime/signal/Signal.h"

#include <QByteArray>
#include <QDomElement>
#include <QImage>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace runtime::net {
class HttpLoader;
}
namespace runtime::ui {
class Toolkit;
}

// The server client. It loads the catalogue of the current account into Data and makes the first
// material of each kind the current one; downloads pictures for whoever asks on networkSignal with a
// reply command; turns the gallery, login and upload commands into calls of its request objects; and
// loads the embedded rounded-shelf model into Data::ROUNDED.
//
// Replies are applied only when they are still wanted: the catalogue reply of the latest request, and
// none while local mode is on; of picture downloads, the latest request of each reply command; of
// gallery lists, the latest request. Paths
// that the server's XML gives are resolved under the base address and nowhere else. Pictures over
// 2040 pixels on a side become 1024 x 1024 before anyone sees them.
class NetworkController {
  public:
    static constexpr int kMaxPictureSide = 2040;
    static constexpr int kReducedPictureSide = 1024;
    static constexpr int kUploadIdleMs = 180000;
    static constexpr double kRoundedShelfScale = 60;
    // Notices: the server could not be reached; the catalogue was unreadable or lacks a kind.
    static constexpr int kNoticeUnreachable = 1;
    static constexpr int kNoticeCatalogue = 3;

    explicit NetworkController(runtime::ui::Toolkit* toolkit);
    ~NetworkController();
    NetworkController(const NetworkController&) = delete;
    NetworkController& operator=(const NetworkController&) = delete;

    // The address of a server path: the base address followed by the path, or "" when the result
    // would leave the base address (another scheme, host or port, or ".." above its folder).
    static QString underBase(const QString& path);

    // A catalogue reply as read, before anything takes it: per kind its sets as the set pickers show
    // them, each with its rows; the order address and the add-on prices as texts.
    struct Kind {
        std::vector<CatalogueSet> sets;
        std::vector<CatalogueRows> rows;
    };
    struct Catalogue {
        Kind chipboard;
        Kind fibreboard;
        Kind doorInfills;
        Kind profiles;
        QString orderMail;
        QString constPrice;
        QString percentPrice;
        QString boxPrice;
    };
    // Reads a catalogue reply without changing anything; nullopt when it is no XML. Picture
    // addresses are resolved with underBase ("" when refused).
    static std::optional<Catalogue> readCatalogue(const QByteArray& body);

    // Whether a catalogue request is still waiting for its reply.
    bool isLoadingCatalogue() const;
    // Picture downloads still on their way.
    int picturesPending() const { return pictures_.pending(); }

    // The request objects, one per kind of call.
    GetUsersNetwork usersListAction;
    GetOneUserGallery getOneUserGallery;
    GetOneFileZvk loadOneFile;
    SendOneFileZvk sendOneFile;
    SimpleAction updateFile;
    SettingUpdater updateSettings;
    SettingGetter settingsGetter;
    UserConnector userConnector;

  private:
    void onNetwork(const QString& command, const QList<QDomElement>& list, const QImage& picture,
                   const QString& callBack, const QString& url);
    void onGallery(const QString& command, const QByteArray& bytes, const QImage& first,
                   const QImage& second);

    void loadCatalogue();
    void catalogueArrived(const QByteArray& body);
    // Makes the catalogue Data's and the first row of each kind current.
    void fillCatalogue(Catalogue catalogue);
    void pictureArrived(const QString& replyCommand, const QImage& picture);

    void galleryList(const QString& user, const QString& userId = QString(),
                     const QString& admin = QString());
    void sendItem(const QList<QDomElement>& list, bool deleting);
    void login(const QString& json);
    void upload(const QImage& picture);
    void loadRoundedShelf();

    runtime::net::ImageQueue pictures_;
    // While a downloaded picture is handed on under its reply command.
    bool delivering_ = false;
    std::unique_ptr<runtime::net::HttpLoader> catalogueLoader_;
    QByteArray uploadBytes_;
    runtime::ConnectionList connections_;
};
