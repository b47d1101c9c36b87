#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class DurUvev;
class Rovu;

// The design of a running program priced as its customer sees it, read from the real start-up
// objects: the header's total and short breakdown, the result step's detailed text, the doors
// mounted, the door count and the profile set the door step offers. It opens and saves design files
// the way the program does (through design storage, in the documents folder's "Zarvik") and shows
// each step by a tap on its tab.
//
// Everything here acts at once but open(), which runs the event loop while design storage reads the
// file off the interface thread; the caller runs the event loop while the catalogue and its pictures
// arrive (settled()). The door fade that follows an opening is run to its end on the frame clock, so
// the doors' costs are in when open() returns.
class DesignPricing {
  public:
    struct Reading {
        QString total;
        QStringList breakdown;
        QString detail;
        int doorsMounted = 0;
        unsigned doorCount = 0;
        QString profileSet;
        // What the door step's count and profile pickers showed on the last visit; empty before one.
        QString doorStepCount;
        QString doorStepProfileSet;
    };

    explicit DesignPricing(DurUvev& app);

    // The program has started, and its catalogue with the pictures it asked for has arrived (or
    // failed): nothing from the server is still on its way to change the design.
    bool settled() const;
    // Opens a design file as the open panel does. Returns why it was not opened, or nothing.
    std::optional<QString> open(const QString& path);
    // Runs the door fade that follows every opening to its end on the frame clock: the doors' costs
    // are reported when it ends.
    void finishDoorFade();
    // Saves the design as a named design through design storage and copies that file to path.
    std::optional<QString> save(const QString& path);
    // Shows every step, first to last, each by a tap on its tab.
    void visitSteps();

    Reading read() const;
    // The reading on labelled lines ("total: ...", "breakdown: ...", "detail: ...", ...).
    static QString print(const Reading& reading);

  private:
    Rovu* root() const;
    void tapTab(int index);

    DurUvev& app_;
    int opened_ = 0;
    QString doorStepCount_;
    QString doorStepProfileSet_;
};
