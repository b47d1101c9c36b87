#pragma once

#include "runtime/display/ObjectRef.h"
#include "runtime/signal/Signal.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace runtime {
class DelayedCall;
class DisplayObject;
class Juggler;
}  // namespace runtime
namespace runtime::ui {
class Button;
class Callout;
class Label;
class LayoutGroup;
}  // namespace runtime::ui

// The guided tips: single tips at the steps' controls and the two chains that walk the user through
// the materials and doors steps, asking the shown screen for each next control to point at.
class TipController {
  public:
    // The juggler times the pause between chain tips; without one the next tip shows at once.
    explicit TipController(runtime::Juggler* juggler = nullptr);
    ~TipController();
    TipController(const TipController&) = delete;
    TipController& operator=(const TipController&) = delete;

    // Command, the anchor control, two unused texts.
    static inline runtime::Signal<QString, runtime::DisplayObject*, QString, QString> tipSignal;
    // Command: a step of a chain asks the screen for its anchor.
    static inline runtime::Signal<QString> gettipSignal;

    static inline const QString DRAG_FILL = QStringLiteral("drag tip");
    static inline const QString FIRST_MOUNT = QStringLiteral("first mount");
    static inline const QString SIZE_SELECT = QStringLiteral("selec Size");
    static inline const QString BUILD_IN = QStringLiteral("build in");
    static inline const QString MATERIAL_START_TIP = QStringLiteral("material select");
    static inline const QString MATERIAL_SET = QStringLiteral("material set");
    static inline const QString DOORS_START_TIP = QStringLiteral("doors selects");
    static inline const QString DOORS_SET = QStringLiteral("doors set");

    static inline const QString MATERIAL_2_GET = QStringLiteral("material get 2");
    static inline const QString MATERIAL_3_GET = QStringLiteral("material get 3");
    static inline const QString DOORS_2_GET = QStringLiteral("doors get 2");
    static inline const QString DOORS_3_GET = QStringLiteral("doors get 3");
    static inline const QString DOORS_4_GET = QStringLiteral("doors set 4");
    static inline const QString DOORS_5_GET = QStringLiteral("doors set 5");
    // The catalogue has been loaded again (not the same text as LocalParserController::UPDATE_MATERIALS).
    static inline const QString UPDATE_MATERIALS = QStringLiteral("update mat");

    // The pause before a chain's next tip, in seconds of the front tree's clock.
    static constexpr double kStepDelay = 0.2;

    // Whether guided tips are shown; read from the settings file at start.
    static inline bool enableTips = true;

    // The open tip's callout, or nullptr.
    runtime::ui::Callout* openCallout() const;
    // The text of the last tip shown.
    QString tipText() const;
    runtime::ui::Button& noTipsButton() { return *noTips_; }
    runtime::ui::Button& nextButton() { return *next_; }

  private:
    struct Chain {
        QString name;
        QStringList steps;
        int counter = 0;
        std::shared_ptr<runtime::DelayedCall> pending;
    };

    void onTip(const QString& command, runtime::DisplayObject* anchor);
    void showTip(runtime::DisplayObject* anchor, const QString& text, Chain* chain);
    void startChain(Chain& chain, runtime::DisplayObject* anchor);
    void chainClosed(Chain& chain);
    void chainAnswered(Chain& chain, runtime::DisplayObject* anchor);
    void cancelPending(Chain& chain);
    void closeTip();
    void switchTipsOff();

    runtime::Juggler* juggler_;
    Chain materials_;
    Chain doors_;
    bool firstMount_ = true;
    runtime::ui::LayoutGroup* group_;
    runtime::ui::Label* label_;
    runtime::ui::LayoutGroup* buttons_;
    runtime::ui::Button* noTips_;
    runtime::ui::Button* next_;
    runtime::ObjectRef<runtime::ui::Callout> callout_;
    runtime::ScopedConnection calloutClosed_;
    runtime::ConnectionList connections_;
};
