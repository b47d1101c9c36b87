#pragma once

#include "rovu/controller/TipController.h"
#include "rovu/signals/NetworkSignals.h"

#include <QSet>
#include <QString>

// Follows the running program's catalogue load: settled once a catalogue has been applied and every
// picture asked for since has arrived (a picture request superseded under the same reply command
// answers only once). Tests of the running program wait for it, so that nothing from the server
// changes the materials or prices in the middle of what they check.
class CatalogueArrival {
  public:
    CatalogueArrival() {
        watchApplied();
        connections_ +=
            NetworkSignals::networkSignal.add([this](const QString& command, const QList<QDomElement>&,
                                                     const QImage&, const QString& first, const QString&) {
                if (command == NetworkSignals::LOAD_IMAGE) {
                    waiting_.insert(first);
                } else {
                    waiting_.remove(command);
                }
            });
    }

    bool settled() const { return applied_ && waiting_.isEmpty(); }
    // Follows the next start's load from the beginning.
    void reset() {
        applied_ = false;
        waiting_.clear();
        watchApplied();
    }

  private:
    // The materials and door screens empty the tip step bus when shown, this listener with it: a
    // new start listens again.
    void watchApplied() {
        appliedWatch_ = TipController::gettipSignal.add([this](const QString& command) {
            if (command == TipController::UPDATE_MATERIALS) {
                applied_ = true;
            }
        });
    }

    bool applied_ = false;
    QSet<QString> waiting_;
    runtime::ScopedConnection appliedWatch_;
    runtime::ConnectionList connections_;
};
