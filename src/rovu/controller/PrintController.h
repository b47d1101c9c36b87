#pragma once

#include "rovu/controller/SaveConfirmation.h"
#include "runtime/display/ObjectRef.h"
#include "runtime/net/HttpLoader.h"
#include "runtime/signal/Signal.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>

namespace runtime {
class DisplayObject;
class Image;
class Sprite;
struct Touch;
}  // namespace runtime
namespace runtime::ui {
class Alert;
class Toolkit;
}  // namespace runtime::ui

// The result as a PDF, saved to a file the user chooses or sent with the customer's contact
// details to the server as an order. Outside mobile mode the final view hands in its drawings each
// time it is built, the price model the detailed cost text, the result step and the order form
// their commands, all on PrinrtSignals::printSignal.
//
// The drawings are copied into two holders, the carcass and the doors; "generate pdf" turns each
// holder into one picture for page 1, writes the cost text from page 2 on, keeps the document and
// empties the holders, so the next visit starts afresh. A cost text that changes after the build
// (a price edited on the result step) makes the document stale: it is built again from the same
// pictures before it is saved or sent, so both always carry the current prices.
//
// Saving shows a prompt and opens the save dialog at the next completed tap, since the platform
// opens that dialog only in answer to a gesture. Ordering shows the waiting picture as a modal
// pop-up, posts the form and answers with one alert per order; a failed transfer (time-out
// included) shows the order error. Without a toolkit nothing is shown and no tap is awaited.
class PrintController {
  public:
    static inline const QString PDF_NAME = QStringLiteral("final.pdf");
    static inline const QString WAITING_PICTURE = QStringLiteral("razmer");

    // Text keys of the save prompt and of the order's answers.
    static inline const QString SAVE_TITLE_KEY = QStringLiteral("pdf_prompt");
    static inline const QString RESULT_TITLE_KEY = QStringLiteral("order_result");
    static inline const QString ERROR_TITLE_KEY = QStringLiteral("order_error");
    static inline const QString ORDER_ACCEPTED_KEY = QStringLiteral("order_accepted");
    static inline const QString ORDER_FAILED_KEY = QStringLiteral("order_failed");
    // The confirmation of a saved PDF; the file's name follows.
    static inline const QString SAVED_KEY = QStringLiteral("saved_pdf");
    // The replies the order script gives.
    static inline const QString REPLY_OK = QStringLiteral("OK");
    static inline const QString REPLY_ERROR = QStringLiteral("ERROR");
    // Notice raised when the chosen file cannot be written.
    static constexpr int kFileNotice = 4;

    explicit PrintController(runtime::ui::Toolkit* toolkit);
    ~PrintController();
    PrintController(const PrintController&) = delete;
    PrintController& operator=(const PrintController&) = delete;

    // The current document, built again first when the cost text changed since; empty until the
    // first build.
    QByteArray pdf();
    const QString& finalText() const { return finalText_; }
    // The holders as they stand (emptied by each build).
    const runtime::Sprite& korpus() const { return *korpus_; }
    const runtime::Sprite& doors() const { return *doors_; }

    // The open prompt, result alert and waiting picture, while they are there.
    runtime::ui::Alert* savePrompt() const { return savePrompt_.get(); }
    runtime::ui::Alert* resultAlert() const { return resultAlert_.get(); }
    runtime::ui::Alert* confirmation() const { return confirmation_.alert(); }
    runtime::DisplayObject* waitingPicture() const { return waiting_.get(); }
    bool isSending() const { return loader_.isLoading(); }
    // The order's time-out, in milliseconds.
    void setOrderTimeout(int milliseconds) { orderTimeoutMs_ = milliseconds; }

    // The holder's pictures as they lie against each other, from their top-left corner to their far
    // one, scale pixels per point; a null image for an empty holder.
    static QImage copyToBitmap(const runtime::Sprite& holder, double scale);

  private:
    void onPrint(const QString& command, runtime::DisplayObject* object, const QString& text);
    void snapshotInto(runtime::Sprite& holder, runtime::DisplayObject* drawing, double x, double y);
    void generatePdf();
    void build();
    void askForSave();
    void onStageTouch(const runtime::Touch& touch);
    void save();
    void sendOrder();
    void orderReplied(const QByteArray& body);
    void orderFailed();
    void removeWaitingPicture();
    void showResult(const QString& title, const QString& message);

    runtime::ui::Toolkit* toolkit_;
    QString fontFamily_;
    std::unique_ptr<runtime::Sprite> korpus_;
    std::unique_ptr<runtime::Sprite> doors_;
    // Page 1's pictures of the last build, kept to build again with a newer cost text.
    QImage korpusPicture_;
    QImage doorsPicture_;
    QString finalText_;
    QString builtText_;
    bool built_ = false;
    QByteArray pdf_;

    QString nick_;
    QString mail_;
    QString phone_;

    runtime::net::HttpLoader loader_;
    int orderTimeoutMs_;
    runtime::ObjectRef<runtime::DisplayObject> waiting_;
    runtime::ObjectRef<runtime::ui::Alert> resultAlert_;

    SaveConfirmation confirmation_;
    runtime::ObjectRef<runtime::ui::Alert> savePrompt_;
    // The wait for a tap that opens the save dialog: the press it began in (to be skipped) and the
    // press heard beginning since.
    runtime::ScopedConnection tapWait_;
    bool skipPressInProgress_ = false;
    int skippedPress_ = -1;
    int pressSeen_ = -1;

    runtime::ScopedConnection printConnection_;
};
