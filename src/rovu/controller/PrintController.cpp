/*
 * Gathers drawings, a cost text and contact details from print commands, makes a PDF of them, and
 * saves or posts it. Snapshots collect in two holders until a build flattens them into pictures
 * and empties the holders. Saving and ordering both fetch the document through pdf(), which
 * rebuilds it if the text has changed, so a PDF must have been generated before either has one to
 * deliver. Saving first waits for a tap on the stage; an order ends in an alert and a dispatched
 * outcome.
 */
#include "rovu/controller/PrintController.h"

#include "EmbedAssets.h"
#include "rovu/items/MessageItem.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "rovu/signals/MessageSignal.h"
#include "rovu/signals/PrinrtSignals.h"
#include "runtime/assets/AssetManager.h"
#include "runtime/device/FilePicker.h"
#include "runtime/display/Image.h"
#include "runtime/display/RenderTexture.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Touch.h"
#include "runtime/display/TouchDispatcher.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/PopUpManager.h"
#include "runtime/ui/Toolkit.h"
#include "utils/PdfComposer.h"
#include "utils/PdfOpeningView.h"
#include "utils/StoredFile.h"

#include <QFileInfo>

#include <cmath>

namespace {

// Where the carcass's dimension lines go in their holder; the other drawings keep the places the
// final view gave them, so each lies against its dimension lines as on the screen.
constexpr double kKorpusOutlineX = 0;
constexpr double kKorpusOutlineY = 0;

QStringList okButton() {
    return {Data::getString(QStringLiteral("ok"))};
}

}  // namespace

PrintController::PrintController(runtime::ui::Toolkit* toolkit)
    : toolkit_(toolkit),
      korpus_(std::make_unique<runtime::Sprite>()),
      doors_(std::make_unique<runtime::Sprite>()),
      orderTimeoutMs_(runtime::net::HttpRequest::kDefaultTimeoutMs),
      confirmation_(toolkit) {
    // The bundled narrow face, so every device writes the same PDF.
    EmbedAssets::registerFonts();
    fontFamily_ = QString::fromLatin1(EmbedAssets::kSansCondensedFamily);
    printConnection_ = PrinrtSignals::printSignal.add(this, &PrintController::onPrint);
}

PrintController::~PrintController() {
    // Takes down the modal picture of an order still under way, which no reply handler would
    // remove any more.
    removeWaitingPicture();
}

void PrintController::onPrint(const QString& command, runtime::DisplayObject* object, const QString& text) {
    if (command == PrinrtSignals::PRINT_ADD_KORPUS) {
        // Checked here because the position is read from the object; the outline branch below uses
        // fixed coordinates and leaves the null check to snapshotInto.
        if (object) {
            snapshotInto(*korpus_, object, object->x(), object->y());
        }
    } else if (command == PrinrtSignals::PRINT_ADD_KORPUS_OUT) {
        snapshotInto(*korpus_, object, kKorpusOutlineX, kKorpusOutlineY);
    } else if (command == PrinrtSignals::PRINT_ADD_DOORS || command == PrinrtSignals::PRINT_ADD_DOORS_OUT) {
        if (object) {
            snapshotInto(*doors_, object, object->x(), object->y());
        }
    } else if (command == PrinrtSignals::SET_FINAL_STRING) {
        // Only stores the text. A document already built is renewed when pdf() is next called.
        finalText_ = text;
    } else if (command == PrinrtSignals::GENERATE_PDF) {
        generatePdf();
    } else if (command == PrinrtSignals::PRINT_SAVE_LOCAL) {
        askForSave();
    } else if (command == PrinrtSignals::PRINT_SEND_NAME) {
        nick_ = text;
    } else if (command == PrinrtSignals::PRINT_SEND_MAIL) {
        mail_ = text;
    } else if (command == PrinrtSignals::PRINT_SEND_PHONE) {
        phone_ = text;
    } else if (command == PrinrtSignals::PRINT_SEND_ORDER) {
        sendOrder();
    }
}

void PrintController::snapshotInto(runtime::Sprite& holder, runtime::DisplayObject* drawing, double x,
                                   double y) {
    if (!drawing) {
        return;
    }
    runtime::TexturePtr picture = Data::getSnapshot(drawing);
    if (!picture) {
        return;
    }
    // The holder gets a picture, not the drawing, so later changes to the drawing do not reach the
    // PDF.
    auto* image = holder.addNew<runtime::Image>(picture);
    image->setPosition(x, y);
}

// Example: a 100 by 50 picture at (10, 20) and a 40 by 40 one at (-5, 0) give bounds from (-5, 0)
// to (110, 70). The texture is 115 by 70, and the shift by (5, 0) puts the first picture at (15,
// 20), with nothing cut off at the left.
QImage PrintController::copyToBitmap(const runtime::Sprite& holder, double scale) {
    if (holder.numChildren() == 0) {
        return QImage();
    }
    // The pictures as they lie against each other, from the holder's top-left corner on.
    const QRectF bounds = holder.getBounds(&holder);
    const double left = bounds.left();
    const double top = bounds.top();
    const double width = std::max(0.0, bounds.width());
    const double height = std::max(0.0, bounds.height());
    // Written as a negation so that a NaN scale is refused too.
    if (!(width >= 1 && height >= 1 && scale > 0)) {
        return QImage();
    }
    // Rounded up so a fractional edge is not cut: 115.2 becomes 116.
    runtime::RenderTexture texture(std::ceil(width), std::ceil(height), scale);
    texture.draw(holder, QTransform::fromTranslate(-left, -top));
    return texture.image();
}

void PrintController::generatePdf() {
    korpusPicture_ = copyToBitmap(*korpus_, 1);
    doorsPicture_ = copyToBitmap(*doors_, 1);
    build();
    // Emptied only after both pictures are taken; later rebuilds use those pictures and not the
    // holders.
    korpus_->removeChildren(0, -1, true);
    doors_->removeChildren(0, -1, true);
}

void PrintController::build() {
    const PdfOpeningView::Rewritten opened = PdfOpeningView::singlePageFitted(
        PdfComposer::compose(korpusPicture_, doorsPicture_, finalText_, fontFamily_));
    // A problem here costs only the opening view, so it is logged and the document is kept.
    if (!opened.problem.isEmpty()) {
        // The document is whole all the same; a viewer opens it in its own way.
        qWarning("PrintController: the PDF's opening view was not set: %s", qPrintable(opened.problem));
    }
    pdf_ = opened.pdf;
    // Remembers which text went into the document; pdf() compares it with the current one.
    builtText_ = finalText_;
    built_ = true;
}

// After a build with text A, setting text B makes the next call rebuild once; further calls return
// the stored bytes. Setting A again before any call needs no rebuild.
QByteArray PrintController::pdf() {
    if (built_ && builtText_ != finalText_) {
        build();
    }
    return pdf_;
}

void PrintController::askForSave() {
    if (!toolkit_) {
        return;
    }
    // A prompt still open is reused, so repeated commands do not stack alerts.
    if (!savePrompt_) {
        savePrompt_ =
            runtime::ui::Alert::show(*toolkit_, Data::getString(SAVE_TITLE_KEY), QString(), okButton());
    }
    // A press under way (the one on the PDF button) is not the tap that opens the dialog.
    skipPressInProgress_ = toolkit_->touches().isPressed();
    skippedPress_ = -1;
    pressSeen_ = -1;
    tapWait_ =
        toolkit_->touches().stageTouches().add([this](const runtime::Touch& touch) { onStageTouch(touch); });
}

// Say the button's press has id 4. The first event heard marks 4 as skipped, so its release does
// nothing. A new press, id 5, is noted when it begins, and its release opens the dialog. A release
// whose beginning was not heard is ignored.
void PrintController::onStageTouch(const runtime::Touch& touch) {
    if (skipPressInProgress_) {
        skipPressInProgress_ = false;
        skippedPress_ = touch.id;
    }
    if (touch.id == skippedPress_) {
        return;
    }
    if (touch.phase == runtime::TouchPhase::Began) {
        pressSeen_ = touch.id;
    } else if (touch.phase == runtime::TouchPhase::Ended && touch.id == pressSeen_) {
        // Disconnected before saving, so one request opens one dialog.
        tapWait_.disconnect();
        save();
    }
}

void PrintController::save() {
    if (!built_) {
        return;
    }
    runtime::FilePicker::browseForSave(
        PDF_NAME, QStringLiteral("PDF"), {QStringLiteral("*.pdf")}, [this](const QString& path) {
            // An empty path means that no file was chosen.
            if (path.isEmpty()) {
                return;
            }
            // write answers true on failure, which raises the notice. pdf() is called only now, so
            // a price changed while the dialog was open is still included.
            if (StoredFile::write(path, pdf())) {
                MessageSignal::messageSignal.dispatch(MessageSignal::ADD_MESSAGE,
                                                      std::make_shared<MessageItem>(kFileNotice, true));
                return;
            }
            confirmation_.show(Data::getString(SAVED_KEY) + QFileInfo(path).fileName());
        });
}

void PrintController::sendOrder() {
    // One order at a time: the waiting picture blocks the form until the reply.
    if (loader_.isLoading()) {
        return;
    }
    if (toolkit_ && Rovu::assets) {
        // The picture is optional: without a toolkit, assets or texture, the order is still sent.
        if (runtime::TexturePtr texture = Rovu::assets->findTexture(WAITING_PICTURE)) {
            auto* picture = new runtime::Image(texture);
            toolkit_->popUps().addPopUp(picture, true, true);
            waiting_ = picture;
        }
    }
    runtime::net::FormVariables form;
    form.set(QStringLiteral("action"), finalText_);
    // Base64 is plain ASCII, so the conversion loses nothing, though the data grows by a third:
    // 300 bytes become 400 characters. pdf() brings the document up to date with the text sent as
    // "action".
    form.set(QStringLiteral("pdf"), QString::fromLatin1(pdf().toBase64()));
    form.set(QStringLiteral("usernick"), nick_);
    form.set(QStringLiteral("useremail"), mail_);
    form.set(QStringLiteral("userphone"), phone_);
    form.set(QStringLiteral("ordermail"), Data::ORDER_MAIL);
    runtime::net::HttpRequest request = runtime::net::HttpRequest::post(QUrl(Data::order2), std::move(form));
    request.timeoutMs = orderTimeoutMs_;
    request.deadlineMs = runtime::net::HttpRequest::kUploadDeadlineMs;
    // Replaced for each order, so one reply makes one alert.
    loader_.onCompleted([this](const QByteArray& body) { orderReplied(body); });
    loader_.onFailed([this](const runtime::net::HttpFailure&) { orderFailed(); });
    loader_.load(request);
}

void PrintController::orderReplied(const QByteArray& body) {
    // Removed first, so the modal picture does not stay up with the result alert.
    removeWaitingPicture();
    const QString reply = QString::fromUtf8(body);
    // The match is exact: "OK" followed by a line break falls to the last branch, is shown as it
    // came and is reported as not placed.
    if (reply == REPLY_OK) {
        showResult(Data::getString(RESULT_TITLE_KEY), Data::getString(ORDER_ACCEPTED_KEY));
    } else if (reply == REPLY_ERROR) {
        showResult(Data::getString(ERROR_TITLE_KEY), Data::getString(ORDER_FAILED_KEY));
    } else {
        showResult(Data::getString(RESULT_TITLE_KEY), reply);
    }
    PrinrtSignals::printSignal.dispatch(
        reply == REPLY_OK ? PrinrtSignals::ORDER_ACCEPTED : PrinrtSignals::ORDER_NOT_PLACED, nullptr,
        QString());
}

// Reached when the transfer itself fails, so there is no reply to read; the user sees the same
// alert as for an ERROR reply.
void PrintController::orderFailed() {
    removeWaitingPicture();
    showResult(Data::getString(ERROR_TITLE_KEY), Data::getString(ORDER_FAILED_KEY));
    PrinrtSignals::printSignal.dispatch(PrinrtSignals::ORDER_NOT_PLACED, nullptr, QString());
}

// Can be called when no picture is up. A picture still held as a pop-up must leave through the
// manager, which also lifts it off the stage; otherwise it is deleted directly.
void PrintController::removeWaitingPicture() {
    if (runtime::DisplayObject* picture = waiting_.get()) {
        if (toolkit_ && toolkit_->popUps().isPopUp(picture)) {
            toolkit_->popUps().removePopUp(picture, true);
        } else {
            delete picture;
        }
    }
    waiting_.reset();
}

void PrintController::showResult(const QString& title, const QString& message) {
    // Without a toolkit only the alert is left out; the callers still dispatch the outcome.
    if (toolkit_) {
        resultAlert_ = runtime::ui::Alert::show(*toolkit_, title, message, okButton());
    }
}
