// Every request of the server client ends by its deadline, against a scripted server that trickles
// its reply a byte every 5 s (so the idle time-out never comes) and one that never answers: the
// catalogue with its notice, a picture with its progress line taken away, a gallery request with
// its loader alert closed, an upload with its error. Time is the test's own (ManualClock).
#include "rovu/network/NetworkController.h"

#include "Signals.h"
#include "rovu/items/MessageItem.h"
#include "rovu/main/Data.h"
#include "rovu/network/SendOneFileZvk.h"
#include "rovu/signals/MessageSignal.h"
#include "rovu/signals/NetworkSignals.h"
#include "runtime/ui/UiFixture.h"
#include "support/AppTextTable.h"
#include "support/EventLoop.h"
#include "support/ManualClock.h"
#include "support/ScriptedHttpServer.h"

#include <gtest/gtest.h>

#include <QDomElement>

#include <functional>

namespace {

// Equal to the pace of the trickle, so each step brings one byte. The limits in the table are
// whole multiples of it: 30000 is 6 steps, 60000 is 12 and 180000 is 36, so a limit always falls
// on a step.
constexpr qint64 kStepMs = 5000;

enum class Server { Trickling, Silent };

// What the user has been shown since the request went out.
struct Seen {
    // References to the fixture's members, so one Seen made before the loop always shows the
    // current state, also after the lists are cleared.
    const NetworkController& controller;
    const QList<int>& notices;
    const QList<double>& progress;
    const QStringList& replies;
};

struct Case {
    const char* what;
    // Sends the request as the program does.
    std::function<void(const ScriptedHttpServer&)> send;
    // Whether the request has ended on its failure path.
    std::function<bool(const Seen&)> failed;
    // The longest silence allowed between bytes; deadlineMs limits the whole request however
    // steadily bytes arrive.
    qint64 idleMs;
    qint64 deadlineMs;
};

// The rows run one after another on the same controller, so each request must have ended before
// the next is sent.
const Case kCases[] = {
    {"the catalogue: notice 1",
     [](const ScriptedHttpServer&) {
         NetworkSignals::networkSignal.dispatch(NetworkSignals::LOAD_MAIN_DATA, {}, QImage(), QString(),
                                                QString());
     },
     [](const Seen& seen) { return seen.notices == QList<int>{NetworkController::kNoticeUnreachable}; },
     30000, 60000},
    {"a picture: the progress line goes, no picture comes",
     [](const ScriptedHttpServer& server) {
         NetworkSignals::networkSignal.dispatch(NetworkSignals::LOAD_IMAGE, {}, QImage(),
                                                NetworkSignals::DSP_LOADED,
                                                server.url("/server/1/oak.jpg").toString());
     },
     [](const Seen& seen) {
         // An entry is the command, a space and the message. A picture comes without a message, so
         // it would be recorded with a trailing space. The request itself is recorded too, as
         // LOAD_IMAGE followed by DSP_LOADED, and does not match because contains() compares whole
         // entries. isEmpty() goes first since last() needs an element.
         return !seen.progress.isEmpty() && seen.progress.last() == 1 &&
                !seen.replies.contains(NetworkSignals::DSP_LOADED + " ");
     },
     30000, 60000},
    {"the gallery settings: the loader alert closes",
     [](const ScriptedHttpServer&) {
         NetworkSignals::networkSignal.dispatch(NetworkSignals::LOAD_GALLERY_SETINGS, {}, QImage(), QString(),
                                                QString());
     },
     [](const Seen& seen) {
         return !seen.controller.settingsGetter.isBusy.isBussy() &&
                !seen.controller.settingsGetter.isBusy.loaderAlert();
     },
     30000, 60000},
    {"an upload: its error",
     [](const ScriptedHttpServer&) {
         // The design goes first and the picture second; it is the picture that starts the
         // sending.
         NetworkSignals::netoworGallerySignal.dispatch(NetworkSignals::SEND_TO_GALLERY_GET_IMAGE, "design",
                                                       QImage(), QImage());
         QImage picture(40, 20, QImage::Format_RGB32);
         picture.fill(Qt::gray);
         NetworkSignals::netoworGallerySignal.dispatch(NetworkSignals::SEND_TO_GALLERY_IMAGES, QByteArray(),
                                                       picture, QImage());
     },
     [](const Seen& seen) {
         // The whole list is compared: exactly one error and nothing else. That works because the
         // upload is sent over the gallery signal, so no request entry stands in replies.
         return seen.replies == QStringList{NetworkSignals::ERROR_SENDING_FILE + " " +
                                            Data::getString(SendOneFileZvk::IO_ERROR_KEY)};
     },
     180000, 180000},
};

class RequestDeadlineTest : public UiFixture, public ::testing::WithParamInterface<Server> {
  protected:
    RequestDeadlineTest() {
        useApplicationTextTable();
        server.setScript([](const ScriptedHttpServer::Request&) {
            // At a byte every 5 s, 4096 bytes take over five hours, so no request can complete
            // before its deadline; the longest one sees about 36 bytes.
            ScriptedHttpServer::Reply reply = ScriptedHttpServer::text(QByteArray(4096, 'x'));
            reply.held = GetParam() == Server::Trickling;
            reply.silent = GetParam() == Server::Silent;
            return reply;
        });
        // Set before the mode and the controller, so that both find the scripted server's address.
        qputenv("ROVU_SERVER_BASE", server.url().toString().toUtf8());
        Data::setMode(Data::WEB);
        controller = std::make_unique<NetworkController>(&toolkit);
        connections += MessageSignal::messageSignal.add(
            [this](const QString&, const std::shared_ptr<MessageItem>& notice) {
                notices << notice->itemCode;
            });
        connections += Signals::signalData.add([this](const QString& command, double value, double) {
            if (command == Signals::UPDATE_BAR) {
                progress << value;
            }
        });
        connections += NetworkSignals::networkSignal.add(
            [this](const QString& command, const QList<QDomElement>&, const QImage&, const QString& message,
                   const QString&) { replies << command + " " + message; });
    }
    ~RequestDeadlineTest() override {
        // Ends the loaders while the clock and the server they use still exist.
        controller.reset();
        qunsetenv("ROVU_SERVER_BASE");
    }

    // Lets the loaders take what the server sent: every byte they take sets their idle alarm anew.
    void serve() {
        // Taken before the byte is sent, so that an alarm set by that byte is not missed. The
        // silent server sends nothing, trickle() is then not above 0, and there is nothing to wait
        // for.
        const int alarms = clock.alarmsSet();
        if (server.trickle() > 0) {
            ASSERT_TRUE(runUntil([&] { return clock.alarmsSet() > alarms; }));
        }
    }

    // Declared first, so it is in place before the server and the controller are made and is
    // destroyed after them.
    ManualClock clock;
    ScriptedHttpServer server;
    std::unique_ptr<NetworkController> controller;
    runtime::ConnectionList connections;
    QList<int> notices;
    QList<double> progress;
    QStringList replies;
};

TEST_P(RequestDeadlineTest, EveryRequestEndsOnItsFailurePathByItsDeadline) {
    const Seen seen{*controller, notices, progress, replies};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        notices.clear();
        progress.clear();
        replies.clear();
        const qint64 started = clock.now();
        const qsizetype requests = server.received().size();
        c.send(server);
        // Time moves only when the test moves it, so the clock stands still until the request has
        // really arrived.
        ASSERT_TRUE(runUntil([&] { return server.received().size() > requests; }));
        // A trickle keeps the idle time-out away; silence meets it first.
        const qint64 end = GetParam() == Server::Trickling ? c.deadlineMs : std::min(c.idleMs, c.deadlineMs);
        // Stops one step short of the end and checks after each step that the request is still
        // alive. With end = 30000 it checks at 5000, 10000, 15000, 20000 and 25000; with 60000 the
        // last check is at 55000.
        while (clock.now() - started < end - kStepMs) {
            serve();
            clock.advance(kStepMs);
            ASSERT_FALSE(c.failed(seen)) << "ended after " << clock.now() - started << " ms";
        }
        serve();
        // This last step lands exactly on the limit, for example from 25000 to 30000. The check
        // follows with no event loop pass, so the failure must be reported while the clock
        // advances.
        clock.advance(kStepMs);
        EXPECT_TRUE(c.failed(seen)) << "still waiting after " << clock.now() - started << " ms";
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, RequestDeadlineTest, ::testing::Values(Server::Trickling, Server::Silent),
                         [](const auto& info) {
                             // Gives the runs readable names in place of index numbers; such names
                             // may hold only letters, digits and underscores.
                             return std::string(info.param == Server::Trickling ? "Trickling" : "Silent");
                         });

}  // namespace
