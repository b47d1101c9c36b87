/*
 * Routes commands from two buses to a stack of drawing layers and assembles the result step's
 * final view from captures of them. The visual bus adds and removes items, moves the drawing and
 * shows or hides layers; the state bus switches visibility and opacity. Both write the same
 * visible flags, so the later command wins. SET_SNAPSHOT runs buildFinalView, which has the caster
 * capture four layers, arranges the pictures in final_, puts that into the scroll container and,
 * outside mobile mode, hands the pictures to the print bus.
 */
#include "rovu/main/Visualizator.h"

#include "iface/QevContainer.h"
#include "iface/elements/FinalContainer.h"
#include "iface/newtheme/NewTheme.h"
#include "rovu/controller/StateController.h"
#include "rovu/main/Data.h"
#include "rovu/signals/PrinrtSignals.h"
#include "rovu/signals/VisualSignals.h"
#include "runtime/display/Image.h"

#include <cmath>

Visualizator::Visualizator()
    : content_(new QevContainer(QStringLiteral("content"))),
      doors_(new QevContainer(QStringLiteral("doors"))),
      outline_(new QevContainer(QStringLiteral("outLine"))),
      outlineDoors_(new QevContainer(QStringLiteral("outLinedoors"))),
      scroll_(new FinalContainer),
      iface_(new QevContainer(QStringLiteral("iface"))),
      final_(new QevContainer(QStringLiteral("final"))) {
    // A child added later is drawn above the earlier ones, so this order is the stacking order.
    // final_ is left out on purpose: it reaches the screen only inside scroll_, once
    // buildFinalView has put it there.
    const std::initializer_list<runtime::DisplayObject*> bottomToTop = {content_,      doors_,  outline_,
                                                                        outlineDoors_, scroll_, iface_};
    for (runtime::DisplayObject* layer : bottomToTop) {
        addChild(layer);
    }
    // Until the scheme mode is set the drawing is not shown (it stays touchable).
    content_->setAlpha(0);
    doors_->setAlpha(0);
    scroll_->addStyleName(NewTheme::FINAL_CONTAINER);
    scroll_->setSize(Data::STAGE_WID - Data::TABS_WIDTH, Data::CONTAINER_HEIGHT);
    scroll_->setTouchable(true);
    // Hidden until FINAL_VIEW arrives; building the final view does not show it.
    scroll_->setVisible(false);
    connections_ += VisualSignals::signalVisual.add(this, &Visualizator::onVisual);
    connections_ += StateController::stateChanger.add(this, &Visualizator::onState);
}

Visualizator::~Visualizator() {
    // Disconnecting first keeps a bus command from reaching a layer that is being torn down.
    connections_.clear();
    // Out of the scroll container the capture layer has no owner but this stack.
    if (!final_->parent()) {
        delete final_;
    }
}

void Visualizator::onVisual(const QString& command, runtime::DisplayObject* visual) {
    using V = VisualSignals;
    if (command == QStringLiteral("add_iface")) {
        iface_->addItem(visual);
    } else if (command == V::ADD) {
        content_->addItem(visual);
    } else if (command == V::REMOVE) {
        content_->removeItem(visual);
    } else if (command == V::UPDATE_CONTINER) {
        // The four drawing layers move together, so lines stay on the parts they measure. The
        // scroll container and the interface frame keep their own places.
        for (QevContainer* layer : {content_, doors_, outline_, outlineDoors_}) {
            layer->setPosition(Data::ROVU_X, Data::ROVU_Y);
        }
    } else if (command == V::ADD_OUTLINER) {
        outline_->addItem(visual);
    } else if (command == V::REMOVE_OUTLINER) {
        outline_->removeItem(visual);
    } else if (command == V::ADD_OUTLINER_DOORS) {
        outlineDoors_->addItem(visual);
    } else if (command == V::REMOVE_OUTLINER_DOORS) {
        outlineDoors_->removeItem(visual);
    } else if (command == V::ADD_DOOR) {
        doors_->addItem(visual);
    } else if (command == V::ADD_DOOR_TEXURE) {
        // Panel pictures stay under every door line.
        doors_->addItemAt(visual, 0);
    } else if (command == V::REMOVE_DOOR_VISUAL) {
        doors_->removeItem(visual);
    } else if (command == V::SHOW_DOORS || command == V::HIDE_DOORS) {
        doors_->setVisible(command == V::SHOW_DOORS);
    } else if (command == V::FADE_DOORS) {
        // Unlike HIDE_DOORS this takes the door dimension lines away too. SHOW_DOORS brings back
        // the doors alone; the lines return through onState.
        doors_->setVisible(false);
        outlineDoors_->setVisible(false);
    } else if (command == V::SHOW_CONTENT || command == V::HIDE_CONTENT) {
        content_->setVisible(command == V::SHOW_CONTENT);
    } else if (command == V::SHOW_CONTENT_OUTLINE || command == V::HIDE_CONTENT_OUTLINE) {
        outline_->setVisible(command == V::SHOW_CONTENT_OUTLINE);
    } else if (command == V::FINAL_VIEW || command == V::FINAL_VIEW_DISABLE) {
        scroll_->setVisible(command == V::FINAL_VIEW);
    } else if (command == V::SET_SNAPSHOT) {
        buildFinalView();
    } else if (command == V::UPDATE_FINAL_STRING_ONLY) {
        scroll_->updateFinalCost();
    }
}

void Visualizator::onState(const QString& command, const QString&, bool flag) {
    if (command == StateController::UPDATE_CONTENT_CONTAINER) {
        // Carcass and door lines exclude each other here: true shows the carcass and hides the
        // door lines, false does the reverse. As UPDATE_DOOR_CONTAINER also sets the door lines,
        // the order of the two commands matters: content true and then doors true ends with the
        // lines shown, the other order with them hidden.
        content_->setVisible(flag);
        outlineDoors_->setVisible(!flag);
    } else if (command == StateController::UPDATE_DOOR_CONTAINER) {
        doors_->setVisible(flag);
        outlineDoors_->setVisible(flag);
    } else if (command == StateController::CLEAR_FINAL) {
        // The emptied final_ stays inside the scroll container; the next buildFinalView takes it
        // out and fills it again.
        final_->clearAll();
        scroll_->setVisible(false);
    } else if (command == StateController::CHANGE_SCHEME) {
        // Only opacity changes, so the scheme mode and the visible flags stay independent: a layer
        // is seen when its flag is set and its alpha is 1.
        content_->setAlpha(flag ? 1 : 0);
        doors_->setAlpha(flag ? 1 : 0);
    }
}

// Rebuilds the final view from the layers as they are now; it can run repeatedly, each run
// replacing the pictures of the last.
void Visualizator::buildFinalView() {
    if (final_->parent()) {
        scroll_->removeItem(final_);
    }
    // Captured at full strength whatever the scheme mode.
    const double doorAlpha = doors_->alpha();
    const double contentAlpha = content_->alpha();
    doors_->setAlpha(1);
    content_->setAlpha(1);
    // Must come before the capture, because drawAll starts by deleting the previous pictures,
    // which final_ may still hold.
    final_->clearAll();

    scroll_->setPosition(Data::TABS_WIDTH, Data::HEADER_HEIGHT);
    scroll_->setHorizontalScrollPolicy(runtime::ui::ScrollPolicy::Auto);
    scroll_->setVerticalScrollPolicy(runtime::ui::ScrollPolicy::On);
    scroll_->validate();

    // This also leaves the carcass, its dimension lines and the doors visible. Only the two alphas
    // are put back at the end, not the visible flags.
    caster_.drawAll(content_, outline_, doors_, outlineDoors_);
    runtime::Image* pictures[4] = {caster_.contentImage(), caster_.outlineImage(), caster_.doorImage(),
                                   caster_.doorOutlineImage()};
    for (runtime::Image* picture : pictures) {
        final_->addItem(picture);
    }
    // Each picture lies against the others as its layer does, so the numbers stay clear of the
    // lines they measure: the carcass under its dimension lines, the doors under theirs below.
    auto origin = [](QevContainer* layer) { return layer->getBounds(layer).topLeft(); };
    const QPointF outlineAt = origin(outline_);
    const double h = caster_.outlineImage()->height();
    caster_.outlineImage()->setPosition(0, 0);
    // The dimension lines' picture is the zero point. With the lines starting at (-40, -60) and
    // the carcass at (0, 0), the carcass picture goes to (40, 60).
    const QPointF contentAt = origin(content_) - outlineAt;
    caster_.contentImage()->setPosition(contentAt.x(), contentAt.y());
    // The door lines go below the carcass picture: with h = 600 their top is at 650. If they start
    // at (-40, -30) and the carcass lines at x = -40, this gives (0, 650), and doors starting at
    // (0, 0) then land at (40, 680).
    const QPointF doorsOutlineAt(origin(outlineDoors_).x() - outlineAt.x(), h + kDoorOutlineGap);
    caster_.doorOutlineImage()->setPosition(doorsOutlineAt.x(), doorsOutlineAt.y());
    const QPointF doorsAt = doorsOutlineAt + origin(doors_) - origin(outlineDoors_);
    caster_.doorImage()->setPosition(doorsAt.x(), doorsAt.y());

    // Read once, so the pictures and the closing GENERATE_PDF are either both sent or both left
    // out.
    const bool feedPdf = !Data::mobileMode();
    if (feedPdf) {
        PrinrtSignals::printSignal.dispatch(PrinrtSignals::PRINT_ADD_KORPUS, caster_.contentImage(),
                                            QString());
        PrinrtSignals::printSignal.dispatch(PrinrtSignals::PRINT_ADD_KORPUS_OUT, caster_.outlineImage(),
                                            QString());
        PrinrtSignals::printSignal.dispatch(PrinrtSignals::PRINT_ADD_DOORS, caster_.doorImage(), QString());
        PrinrtSignals::printSignal.dispatch(PrinrtSignals::PRINT_ADD_DOORS_OUT, caster_.doorOutlineImage(),
                                            QString());
    }
    scroll_->addItem(final_);
    double d = caster_.doorImage()->height();
    if (!std::isfinite(d)) {
        d = 0;
    }
    // The bottom of the doors' picture, counted from no higher than h + 150. With h = 600, doors
    // at y = 680 and 400 high, it is max(680, 750) + 400 = 1150; doors at y = 800 would give 1200.
    scroll_->setFinalCost(std::max(caster_.doorImage()->y(), h + kDoorPictureGap) + d);
    scroll_->invalidate(runtime::ui::InvalidLayout);
    scroll_->validate();
    // Back to the strength saved before the capture, so a drawing hidden by the scheme mode does
    // not appear on the screen.
    doors_->setAlpha(doorAlpha);
    content_->setAlpha(contentAlpha);
    if (feedPdf) {
        // Sent last, after all four pictures have gone out on the same bus.
        PrinrtSignals::printSignal.dispatch(PrinrtSignals::GENERATE_PDF, nullptr, QString());
    }
}
