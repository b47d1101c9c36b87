// libFuzzer entry for the server replies of the request objects: one body is handed, as its reply,
// to each kind (simple actions and the settings writer, login, the settings reader, the upload, the
// gallery and user lists) while its loader alert is open. Each must free its busy flag, close the
// loader alert, and pass on only what the reply holds.
#include "FuzzSupport.h"
#include "rovu/main/Data.h"
#include "rovu/network/GetOneUserGallery.h"
#include "rovu/network/GetUsersNetwork.h"
#include "rovu/network/SendOneFileZvk.h"
#include "rovu/network/SettingGetter.h"
#include "rovu/network/SettingUpdater.h"
#include "rovu/network/SimpleAction.h"
#include "rovu/network/UserConnector.h"
#include "rovu/signals/NetworkSignals.h"
#include "runtime/display/Juggler.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TouchDispatcher.h"
#include "runtime/net/FormVariables.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/Theme.h"
#include "runtime/ui/Toolkit.h"

#include <QCoreApplication>
#include <QDomElement>
#include <QGraphicsScene>

#include <memory>
#include <vector>

namespace {

// The reply handler of a request object, as its loader calls it.
template <class Action>
struct Replied : Action {
    using Action::Action;
    using Action::completeHandler;
};

struct Announcement {
    QString command;
    QList<QDomElement> list;
    QString first;
    QString second;
};

struct Stage {
    Stage() : root(new runtime::Sprite), touches(*root), toolkit(*root, touches, juggler, QSizeF(1024, 600)) {
        scene.addItem(root);
        toolkit.setTheme(std::make_shared<runtime::ui::Theme>());
    }
    QGraphicsScene scene;
    runtime::Sprite* root;
    runtime::TouchDispatcher touches;
    runtime::Juggler juggler;
    runtime::ui::Toolkit toolkit;
};

Stage* stage = nullptr;

// Hands the body to a fresh request object of the kind, with its loader alert open, and gives what
// it announced.
template <class Action>
std::vector<Announcement> reply(const QByteArray& body) {
    std::vector<Announcement> heard;
    runtime::ScopedConnection probe =
        NetworkSignals::networkSignal.add([&](const QString& command, const QList<QDomElement>& list,
                                              const QImage&, const QString& first, const QString& second) {
            heard.push_back({command, list, first, second});
        });
    Replied<Action> action(&stage->toolkit);
    action.isBusy.setBusy(true);
    action.completeHandler(body);
    fuzz::check(!action.isBusy.isBussy() && !action.isBusy.loaderAlert(), "a reply frees the busy flag");
    if (runtime::ui::Alert* result = action.isBusy.resultAlert()) {
        stage->toolkit.validate();
        result->close();
    }
    // The event loop's turn, which libFuzzer never gives: the next frame disposes of the closed
    // alerts and the scene brings its index up to date. Without it every input runs slower.
    QCoreApplication::processEvents();
    return heard;
}

bool onlyElements(const QList<QDomElement>& list, const QString& name) {
    for (const QDomElement& element : list) {
        if (element.tagName() != name) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startApplication();
    stage = new Stage;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray body = fuzz::bytesOf(data, size);
    const auto form = runtime::net::FormVariables::decode(body);

    fuzz::check(reply<SimpleAction>(body).empty(), "a simple action announces nothing");
    fuzz::check(reply<SettingUpdater>(body).empty(), "the settings writer announces nothing");

    Data::LOGGED_IN = false;
    Data::USER_ID = 0;
    reply<UserConnector>(body);
    if (Data::LOGGED_IN) {
        bool whole = false;
        const int id = form ? form->valueOr(QStringLiteral("userid")).toInt(&whole) : 0;
        fuzz::check(whole && id == Data::USER_ID, "a login takes the reply's whole-number user id");
    }

    for (const Announcement& heard : reply<SettingGetter>(body)) {
        fuzz::check(heard.command == NetworkSignals::GOT_UPDATE_SETTINGS && heard.list.size() == 1,
                    "the settings reader hands on one element");
        const QDomNamedNodeMap attributes = heard.list.front().attributes();
        for (int i = 0; i < attributes.count(); ++i) {
            const QDomAttr attribute = attributes.item(i).toAttr();
            fuzz::check(form && form->value(attribute.name()) == attribute.value(),
                        "the settings element carries the reply's values");
        }
    }

    const std::vector<Announcement> upload = reply<SendOneFileZvk>(body);
    fuzz::check(upload.size() == 1 && (upload.front().command == NetworkSignals::DONE_SENDING_FILE ||
                                       upload.front().command == NetworkSignals::ERROR_SENDING_FILE),
                "an upload reply ends in one announcement");

    for (const Announcement& heard : reply<GetOneUserGallery>(body)) {
        fuzz::check(heard.command == NetworkSignals::UPDATE_GALLERY_DATA &&
                        onlyElements(heard.list, QStringLiteral("item")),
                    "a gallery list hands on its items");
    }
    for (const Announcement& heard : reply<GetUsersNetwork>(body)) {
        fuzz::check(heard.command == NetworkSignals::UPDATE_USERS_LIST_DATA &&
                        onlyElements(heard.list, QStringLiteral("user")),
                    "a user list hands on its users");
    }
    return 0;
}
