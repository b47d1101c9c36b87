// The demo server under load: 250 clients at once for 30 s (ROVU_LOAD_SECONDS to change it), each
// on a keep-alive connection of its own, mixing logins (a sign-in, which hashes the password, and
// the login it proves; each client makes its account first), gallery and user lists, uploads of a
// 60 KB design with its picture and orders with a 200 KB PDF. Reports the server's peak memory
// (sampled every 100 ms, and the kernel's high-water mark), the requests answered per second and
// the failures (a transport error or a status other than 200; refused orders are answers too), and
// the sign-ins told to come back because too many passwords were being hashed at once.
// The target: the server stays under 200 MB. Run by hand: build/bench/demo_server_load_bench.
#include "support/DemoServer.h"

#include <httplib.h>

#include <benchmark/benchmark.h>
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

namespace {

constexpr int kClients = 250;

// The server's resident memory in MB, and its high-water mark.
std::pair<double, double> serverMemory(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    double rss = 0;
    double peak = 0;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            const QList<QByteArray> words = line.simplified().split(' ');
            if (words.size() >= 2 && words[0] == "VmRSS:") {
                rss = words[1].toDouble() / 1024;
            } else if (words.size() >= 2 && words[0] == "VmHWM:") {
                peak = words[1].toDouble() / 1024;
            }
        }
    }
    return {rss, peak};
}

std::string base64Of(const QByteArray& bytes) {
    return bytes.toBase64().toStdString();
}

struct Bodies {
    std::string design;
    std::string picture;
    std::string pdf;
};

Bodies makeBodies() {
    QByteArray design(60 * 1024, Qt::Uninitialized);
    for (int i = 0; i < design.size(); ++i) {
        design[i] = char((i * 131) ^ (i >> 5));
    }
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(QColor(40, 120, 200));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return {base64Of(design), base64Of(png), base64Of("%PDF-1.4 " + QByteArray(200 * 1024, 'x'))};
}

struct Tally {
    std::atomic<long> answered{0};
    std::atomic<long> failed{0};
    std::atomic<long> uploads{0};
    std::atomic<long> busy{0};
};

void runClient(const std::string& host, int port, int id, const Bodies& bodies,
               std::chrono::steady_clock::time_point end, Tally& tally) {
    httplib::Client client(host, port);
    client.set_keep_alive(true);
    client.set_read_timeout(30, 0);
    std::mt19937 random(id);
    std::string proof;
    std::string session;
    std::string user;
    const std::string name = "load " + std::to_string(id);
    const std::string password = "load-password-" + std::to_string(id);
    auto post = [&](const char* path, const httplib::Params& form, std::string* cookie = nullptr) {
        const httplib::Headers headers{{"Cookie", proof + "; " + session}};
        auto reply = client.Post(path, headers, form);
        if (!reply || reply->status != 200) {
            ++tally.failed;
            return std::string();
        }
        ++tally.answered;
        if (cookie && reply->has_header("Set-Cookie")) {
            const std::string set = reply->get_header_value("Set-Cookie");
            *cookie = set.substr(0, set.find(';'));
        }
        return reply->body;
    };
    // A login: the sign-in (the account made on the first), then the login it proves.
    auto logIn = [&] {
        const std::string reply =
            post("/swf_act/sign_in.php",
                 {{"name", name}, {"password", password}, {"action", user.empty() ? "create" : "sign_in"}},
                 &proof);
        tally.busy += reply.find("reason=busy") != std::string::npos;
        const auto at = reply.find("userid=");
        if (at != std::string::npos) {
            user = reply.substr(at + 7, reply.find('&', at) - at - 7);
        }
        post("/swf_act/user_connector.php", {{"userid", user}, {"usermode", "free"}, {"fbname", name}},
             &session);
    };
    while (std::chrono::steady_clock::now() < end) {
        const int pick = session.empty() ? 0 : int(random() % 10);
        if (pick == 0) {
            logIn();
        } else if (pick <= 5) {
            post("/swf_act/gallery/get_one_gallery_list.php", {{"user", "random"}});
        } else if (pick == 6) {
            post("/swf_act/gallery/get_users_list.php", {{"user", "one_gallery"}});
        } else if (pick <= 8) {
            const std::string reply =
                post("/swf_act/gallery/save_to_gallery.php", {{"user", user},
                                                              {"fileZarvik", bodies.design},
                                                              {"fileImage", bodies.picture},
                                                              {"wid", "1500"},
                                                              {"hei", "2000"},
                                                              {"glub", "600"}});
            tally.uploads += reply.find("complete=1") != std::string::npos;
        } else {
            post("/swf_act/order2.php", {{"action", "Total: 1 000"},
                                         {"pdf", bodies.pdf},
                                         {"usernick", "Load"},
                                         {"useremail", "load@example.test"},
                                         {"userphone", "1"},
                                         {"ordermail", "orders@zarvik-demo.test"}});
        }
    }
}

void BM_DemoServerUnderLoad(benchmark::State& state) {
    const int seconds = qEnvironmentVariableIsSet("ROVU_LOAD_SECONDS")
                            ? qEnvironmentVariableIntValue("ROVU_LOAD_SECONDS")
                            : 30;
    const Bodies bodies = makeBodies();
    for (auto _ : state) {
        DemoServer server;
        if (!server.isRunning()) {
            state.SkipWithError("the demo server did not start");
            return;
        }
        const QUrl base(server.base());
        Tally tally;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        std::vector<std::thread> clients;
        for (int i = 0; i < kClients; ++i) {
            clients.emplace_back(runClient, base.host().toStdString(), base.port(), i, std::cref(bodies), end,
                                 std::ref(tally));
        }
        double sampledPeak = 0;
        while (std::chrono::steady_clock::now() < end) {
            sampledPeak = std::max(sampledPeak, serverMemory(server.processId()).first);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        for (std::thread& client : clients) {
            client.join();
        }
        state.counters["peak_rss_mb"] = std::max(sampledPeak, serverMemory(server.processId()).second);
        state.counters["requests_per_s"] = double(tally.answered) / seconds;
        state.counters["failures"] = double(tally.failed);
        state.counters["uploads_stored"] = double(tally.uploads);
        state.counters["sign_ins_told_busy"] = double(tally.busy);
    }
    state.SetLabel(std::to_string(kClients) + " clients for " + std::to_string(seconds) + " s");
}
BENCHMARK(BM_DemoServerUnderLoad)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    qputenv("ROVU_DEMO_SERVER", ROVU_BENCH_DEMO_SERVER);
    qputenv("ROVU_DEMO_CONTENT", ROVU_BENCH_DEMO_CONTENT);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
