#pragma once

#include "runtime/signal/Signal.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <vector>

class DurUvev;
class IfaceMain;

// The program's check of its own layout on the device it emulates (rovu --check-layout). Once
// start-up is over and the catalogue has come or failed, it brings on the screen what a user can:
// every step screen with its tip, the header with all its widgets (material pickers, notice sign,
// camera, settings, total), the total's breakdown, each settings screen, the save side panel with
// an alert, the gallery panel's tabs, the sign-in panel, the background's positioning panel, the
// picture dialog and, with mobile mode off, the order form.
// At each of them it pages through every scrolling list and has the layout audit look, with the
// banner the edition shows there kept clear; the drawing must stay clear of the banner too.
//
// It prints one line per fault to standard output, "place: fault", and ends the program with 1
// when it printed any, else with 0.
class LayoutCheck : public QObject {
  public:
    explicit LayoutCheck(DurUvev& app);
    ~LayoutCheck() override;

    // How long each place is given to settle (tips, banners and snapshots come on timers).
    static constexpr int kSettleMs = 400;
    // How long the catalogue may take before the check goes on without it, and how often the
    // check looks whether it has come.
    static constexpr int kCatalogueMs = 8000;
    static constexpr int kPollMs = 50;

  private:
    struct Visit {
        QString place;
        std::function<void()> act;
    };

    void started();
    std::vector<Visit> visits();
    void next();
    void lookAt(const QString& place);
    void auditAll(const QString& place);
    void finish();

    void closePopUps();

    DurUvev& app_;
    IfaceMain* frame_ = nullptr;
    std::vector<Visit> visits_;
    size_t nextVisit_ = 0;
    QStringList faults_;
    QSet<QString> ownTexts_;
    QTimer timer_;
    QElapsedTimer waited_;
    bool catalogueSettled_ = false;
    runtime::ConnectionList connections_;
};
