/*
 * Checks a laid-out tree and returns its faults as sorted lines of text. For each part of the tree
 * a Layer first walks the objects and collects the touch targets and texts that show, then answers
 * what lies on top at a stage point by asking the graphics scene. faults() runs its checks over
 * the tree with the pop-ups hidden, then over each pop-up, and last over the watched objects.
 * Rectangles are compared in stage coordinates, so objects from different parents can be set
 * against each other.
 */
#include "runtime/ui/LayoutAudit.h"

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/display/SizedObject.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/ItemRenderer.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/PopUpManager.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/TextInput.h"
#include "runtime/ui/ToggleSwitch.h"
#include "runtime/ui/Toolkit.h"

#include <QGraphicsItem>
#include <QGraphicsScene>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

namespace runtime::ui {

namespace {

// Below this opacity nothing shows.
constexpr double kInvisible = 0.02;
// Rectangles that share less than this (in points, each way) only touch.
constexpr double kTouching = 1;
// From this opacity on a picture hides what lies beneath it.
constexpr double kOpaque = 0.5;
// Points on a side of a target where the audit looks what a finger would hit.
constexpr int kSamplesPerSide = 3;
constexpr int kLongestQuotedText = 40;

// What the user sees the object as.
QString kindOf(const DisplayObject& object) {
    // The first match wins, so a renderer that is also a button is named a row. Whatever matches
    // nothing is called a text, which suits the plain fields that faults() describes.
    if (dynamic_cast<const ItemRenderer*>(&object)) {
        return QStringLiteral("row");
    }
    if (dynamic_cast<const Button*>(&object)) {
        return QStringLiteral("button");
    }
    if (dynamic_cast<const Slider*>(&object)) {
        return QStringLiteral("slider");
    }
    if (dynamic_cast<const TextInput*>(&object)) {
        return QStringLiteral("text field");
    }
    if (dynamic_cast<const ToggleSwitch*>(&object)) {
        return QStringLiteral("switch");
    }
    return QStringLiteral("text");
}

// Line breaks and runs of spaces become single spaces, which keeps a fault on one line. A text of
// 41 characters is cut to 39 plus the ellipsis, 40 in all.
QString quoted(QString text) {
    text = text.simplified();
    if (text.size() > kLongestQuotedText) {
        text = text.left(kLongestQuotedText - 1) + QChar(0x2026);
    }
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The first text drawn inside an object, depth first.
QString firstText(const QGraphicsItem* item) {
    if (const auto* field = dynamic_cast<const TextField*>(item); field && !field->text().isEmpty()) {
        return field->text();
    }
    for (const QGraphicsItem* child : item->childItems()) {
        if (child->isVisible()) {
            const QString text = firstText(child);
            if (!text.isEmpty()) {
                return text;
            }
        }
    }
    return QString();
}

// A label or an input answers for itself even when its text is empty, and an empty input is named
// by its prompt. A button without a label falls through to the first text drawn inside it, as
// rows, sliders and switches do.
QString textOf(const DisplayObject& object) {
    if (const auto* button = dynamic_cast<const Button*>(&object); button && !button->label().isEmpty()) {
        return button->label();
    }
    if (const auto* label = dynamic_cast<const Label*>(&object)) {
        return label->text();
    }
    if (const auto* input = dynamic_cast<const TextInput*>(&object)) {
        return input->text().isEmpty() ? input->prompt() : input->text();
    }
    return firstText(&object);
}

// Rounds to whole points: a rectangle at 9.6,20.2 sized 100.4 by 39.5 reads "at 10,20 100x40".
QString placeOf(QRectF rect) {
    return QStringLiteral("at %1,%2 %3x%4")
        .arg(std::lround(rect.x()))
        .arg(std::lround(rect.y()))
        .arg(std::lround(rect.width()))
        .arg(std::lround(rect.height()));
}

QString describe(const DisplayObject& object, QRectF rect) {
    const QString text = textOf(object);
    return kindOf(object) + (text.isEmpty() ? QString() : QLatin1Char(' ') + quoted(text)) +
           QLatin1Char(' ') + placeOf(rect);
}

// One target ending at x = 50 and the next starting at 49.5 share half a point and count as
// neighbours. The overlap must exceed the tolerance in both directions. Rectangles that do not
// meet have an empty intersection and fail the test too.
bool shares(QRectF a, QRectF b) {
    const QRectF common = a.intersected(b);
    return common.width() > kTouching && common.height() > kTouching;
}

// The outer rectangle grows by the tolerance on each side, so with a stage 100 wide a right edge
// at 101 still passes and one at 101.5 does not.
bool within(QRectF inner, QRectF outer) {
    return outer.adjusted(-kTouching, -kTouching, kTouching, kTouching).contains(inner);
}

// Whether the control takes touches as one target.
bool isTarget(const DisplayObject& object) {
    return dynamic_cast<const Button*>(&object) || dynamic_cast<const Slider*>(&object) ||
           dynamic_cast<const TextInput*>(&object) || dynamic_cast<const ToggleSwitch*>(&object) ||
           dynamic_cast<const ItemRenderer*>(&object);
}

// The result is the upright rectangle around the mapped shape, so it is larger than the shape
// itself when the object is rotated.
QRectF onStage(const DisplayObject& object, QRectF local) {
    return object.transformTo(nullptr).mapRect(local);
}

}  // namespace

// The targets and texts of one part of the tree that is looked at on its own: the tree beneath the
// pop-ups, or one pop-up.
class LayoutAudit::Layer {
  public:
    // The pointers are borrowed from the tree, so a Layer must not outlive the objects it has
    // walked.
    struct Target {
        const Control* control;
        QRectF visible;  // on the stage, as far as viewports show it
    };
    struct Text {
        const TextField* field;
        QRectF visible;
    };

    // The walk starts with a clip too large to cut anything, and viewports narrow it on the way
    // down. The list of skipped objects is kept by reference and must outlive the layer.
    Layer(DisplayObject& top, const std::vector<const DisplayObject*>& skipped)
        : top_(top), skipped_(skipped) {
        walk(top, QRectF(-1e9, -1e9, 2e9, 2e9), false);
    }

    std::vector<Target> targets;
    std::vector<Text> texts;

    // The targets a finger at that stage point lies on, from the top down to the first picture that
    // is no target's (a panel's background), which hides what lies beneath.
    std::set<const Control*> targetsAt(QPointF point) const {
        // A set, because one target is usually met several times at a point, once for each of its
        // parts.
        std::set<const Control*> reached;
        QGraphicsScene* scene = top_.scene();
        if (!scene) {
            return reached;
        }
        for (const QGraphicsItem* item : scene->items(point, Qt::IntersectsItemShape, Qt::DescendingOrder)) {
            if (!counts(item)) {
                continue;
            }
            // A picture that belongs to a target does not end the search. That is how two
            // overlapping buttons are both reached although the upper one has an opaque
            // background.
            if (const Control* owner = ownerOf(item)) {
                reached.insert(owner);
            } else if (hides(item)) {
                break;
            }
        }
        return reached;
    }

    // Whether something that is no part of the field is drawn over its middle.
    bool covered(const Text& text) const {
        QGraphicsScene* scene = top_.scene();
        if (!scene) {
            return false;
        }
        // The scene lists the topmost item first, so meeting the field before any hiding picture
        // means that it shows. Pictures of targets count here as well: a button drawn over the
        // middle of a text covers it.
        for (const QGraphicsItem* item :
             scene->items(text.visible.center(), Qt::IntersectsItemShape, Qt::DescendingOrder)) {
            if (item == text.field) {
                return false;
            }
            if (counts(item) && hides(item)) {
                return true;
            }
        }
        return false;
    }

  private:
    // Collects depth first. The clip is passed by value, so what one branch narrows does not
    // affect its siblings, and leaving early drops the whole subtree.
    void walk(DisplayObject& object, QRectF clip, bool insideTarget) {
        if (!object.visible() || object.effectiveOpacity() < kInvisible || isSkipped(&object)) {
            return;
        }
        if (object.flags() & QGraphicsItem::ItemClipsChildrenToShape) {
            clip = clip.intersected(onStage(object, object.boundingRect()));
        }
        if (auto* field = dynamic_cast<TextField*>(&object); field && !field->text().isEmpty()) {
            // Text running over its field counts only as far as the field's own rectangle, and
            // then only as far as the viewports show it.
            const QRectF drawn = field->textBounds().intersected(field->boundingRect());
            const QRectF visible = onStage(*field, drawn).intersected(clip);
            if (!visible.isEmpty()) {
                texts.push_back({field, visible});
            }
        }
        if (!insideTarget && isTarget(object) && touchablePath(object)) {
            // The cast is unchecked: an object that isTarget() accepts must be a Control, rows
            // included. Keep that in mind when adding a kind of target.
            const auto& control = static_cast<const Control&>(object);
            const QRectF box = onStage(control, control.boundingRect());
            const QRectF visible = box.intersected(clip);
            // The size test uses the unclipped box, so a target scrolled almost out of its
            // viewport is still recorded with the strip that remains.
            if (box.width() >= kTouching && box.height() >= kTouching && !visible.isEmpty()) {
                targets.push_back({&control, visible});
                ids_.insert(&control);
            }
            // Set even when the target was too small or clipped away, so that its inner controls
            // are not reported as targets of their own.
            insideTarget = true;
        }
        for (QGraphicsItem* child : object.childItems()) {
            if (auto* childObject = dynamic_cast<DisplayObject*>(child)) {
                walk(*childObject, clip, insideTarget);
            }
        }
    }

    // Looks up through the parents, so everything inside a skipped object is skipped with it.
    bool isSkipped(const QGraphicsItem* item) const {
        for (const QGraphicsItem* i = item; i; i = i->parentItem()) {
            if (std::find(skipped_.begin(), skipped_.end(), i) != skipped_.end()) {
                return true;
            }
        }
        return false;
    }

    // Whether an item of the scene belongs to this layer and shows.
    bool counts(const QGraphicsItem* item) const {
        if (item->effectiveOpacity() < kInvisible || isSkipped(item)) {
            return false;
        }
        // The scene holds the other layers too; only items at or beneath this layer's top are
        // considered.
        for (const QGraphicsItem* i = item; i; i = i->parentItem()) {
            if (i == &top_) {
                return true;
            }
        }
        return false;
    }

    // The outermost target an item is part of, or nullptr.
    const Control* ownerOf(const QGraphicsItem* item) const {
        // Goes on after a match, so the ancestor nearest the top wins. Only addresses of controls
        // are put into ids_, which is what makes the cast down from the graphics item valid.
        const Control* outermost = nullptr;
        for (const QGraphicsItem* i = item; i && i != &top_; i = i->parentItem()) {
            if (ids_.count(i)) {
                outermost = static_cast<const Control*>(static_cast<const DisplayObject*>(i));
            }
        }
        return outermost;
    }

    // A picture mostly opaque hides what lies beneath it; texts and bare containers do not.
    static bool hides(const QGraphicsItem* item) {
        const bool picture = dynamic_cast<const Image*>(item) || dynamic_cast<const Quad*>(item) ||
                             dynamic_cast<const SizedObject*>(item);
        return picture && item->effectiveOpacity() >= kOpaque;
    }

    // One untouchable ancestor is enough to rule a target out. The search ends at the layer's top,
    // so the state of anything above it plays no part.
    bool touchablePath(const DisplayObject& object) const {
        for (const DisplayObject* o = &object; o; o = o->parent()) {
            if (!o->touchable()) {
                return false;
            }
            if (o == &top_) {
                break;
            }
        }
        return true;
    }

    DisplayObject& top_;
    const std::vector<const DisplayObject*>& skipped_;
    // Addresses of the recorded targets, stored as graphics items so that the parents met in the
    // scene can be looked up directly.
    std::set<const QGraphicsItem*> ids_;
};

LayoutAudit::LayoutAudit(Options options) : options_(std::move(options)) {}

// Both pointers given here and in watch() are kept, not owned, and are read by faults(); the
// objects must still exist then. Without shownBy the area is guarded but nothing is left out of
// the audit.
void LayoutAudit::keepClear(const QString& what, QRectF area, const DisplayObject* shownBy) {
    clear_.push_back({what, area, shownBy});
}

void LayoutAudit::watch(const QString& what, const DisplayObject* object) {
    if (object) {
        watched_.push_back({what, object});
    }
}

QStringList LayoutAudit::faults(Toolkit& toolkit) const {
    // Must come before any rectangle is read, since pending layout would otherwise leave old sizes
    // in the collected targets and texts.
    toolkit.validate();
    std::vector<const DisplayObject*> skipped;
    for (const ClearArea& area : clear_) {
        if (area.shownBy) {
            skipped.push_back(area.shownBy);
        }
    }
    // The set drops identical lines and orders the rest, so the result does not depend on the
    // order in which the tree is walked.
    std::set<QString> found;
    const auto mustShowWhole = [this](const QString& text) {
        return !options_.mustShowWhole || options_.mustShowWhole(text);
    };

    auto lookAt = [&](const Layer& layer) {
        // Sample points of a rectangle, a grid inside it.
        auto samples = [](QRectF r) {
            std::vector<QPointF> points;
            for (int i = 0; i < kSamplesPerSide; ++i) {
                for (int j = 0; j < kSamplesPerSide; ++j) {
                    // The points lie in the middle of equal cells: across a width of 30 they fall
                    // at 5, 15 and 25, never on an edge where a neighbour might be hit.
                    points.emplace_back(r.left() + r.width() * (i + 0.5) / kSamplesPerSide,
                                        r.top() + r.height() * (j + 0.5) / kSamplesPerSide);
                }
            }
            return points;
        };
        // Targets that a panel covers wholly are not seen.
        std::vector<const Layer::Target*> seen;
        for (const Layer::Target& t : layer.targets) {
            // One sample that reaches the target is enough, so a target partly under a panel stays
            // in the audit.
            for (QPointF p : samples(t.visible)) {
                if (layer.targetsAt(p).count(t.control)) {
                    seen.push_back(&t);
                    break;
                }
            }
        }
        for (size_t i = 0; i < seen.size(); ++i) {
            const Layer::Target& t = *seen[i];
            const QString name = describe(*t.control, t.visible);
            // Starts after i, so each pair is compared once and no target is compared with itself.
            for (size_t j = i + 1; j < seen.size(); ++j) {
                const Layer::Target& u = *seen[j];
                if (!shares(t.visible, u.visible)) {
                    continue;
                }
                // Overlapping where both show, with no panel between them.
                const auto points = samples(t.visible.intersected(u.visible));
                // Both must be reached at the same point. Rectangles may overlap on the stage
                // while a panel between them hides the lower one there, and that is no fault.
                const bool both = std::any_of(points.begin(), points.end(), [&](QPointF p) {
                    const auto reached = layer.targetsAt(p);
                    return reached.count(t.control) && reached.count(u.control);
                });
                if (both) {
                    QString first = name;
                    QString second = describe(*u.control, u.visible);
                    // Puts the two descriptions in a fixed order, so the same pair gives the same
                    // line whichever target was collected first.
                    if (second < first) {
                        std::swap(first, second);
                    }
                    found.insert(QStringLiteral("touch targets overlap: %1 and %2").arg(first, second));
                }
            }
            if (!within(t.visible, options_.stage)) {
                found.insert(QStringLiteral("touch target outside the stage: ") + name);
            }
            for (const ClearArea& area : clear_) {
                if (shares(t.visible, area.area)) {
                    found.insert(QStringLiteral("touch target under the %1: %2").arg(area.what, name));
                }
            }
            // Measures the whole touch area, not the visible part, so a row half scrolled away is
            // not called too small. Mapping to the stage takes the object's scale into account.
            // With the default 25.4 / 160 mm per point, an area of 30 by 60 points has a shorter
            // side of 4.76 mm, below the default 6, and is reported as 4.8 mm.
            const QRectF touch = onStage(*t.control, t.control->touchArea());
            const double shorter = std::min(touch.width(), touch.height()) * options_.millimetresPerPoint;
            if (shorter < options_.minTouchMillimetres) {
                found.insert(QStringLiteral("touch target under %1 mm (%2 mm): %3")
                                 .arg(options_.minTouchMillimetres)
                                 .arg(shorter, 0, 'f', 1)
                                 .arg(name));
            }
        }
        for (const Layer::Text& text : layer.texts) {
            // A text under a panel drawn over it is not seen.
            if (layer.covered(text)) {
                continue;
            }
            const QString name = describe(*text.field, text.visible);
            if (!within(text.visible, options_.stage)) {
                found.insert(QStringLiteral("text outside the stage: ") + name);
            }
            for (const ClearArea& area : clear_) {
                if (shares(text.visible, area.area)) {
                    found.insert(QStringLiteral("text under the %1: %2").arg(area.what, name));
                }
            }
            // A field that had to shorten its text is a fault only when the options demand the
            // whole text; its elided setting merely picks the wording.
            if (text.field->isShortened() && mustShowWhole(text.field->text())) {
                found.insert(QStringLiteral("%1: %2 shows %3")
                                 .arg(text.field->elided() ? QStringLiteral("text ellipsized")
                                                           : QStringLiteral("text cut"),
                                      name, quoted(text.field->shownText())));
            }
        }
    };

    // The tree beneath the pop-ups, with them out of the way, then each pop-up.
    PopUpManager& popUps = toolkit.popUps();
    auto* popUpLayer = const_cast<Sprite*>(popUps.layerObject());
    // Remembered so that a layer that was already hidden stays hidden afterwards.
    const bool layerShown = popUpLayer && popUpLayer->visible();
    if (popUpLayer) {
        popUpLayer->setVisible(false);
    }
    // The layer is a temporary that lives until lookAt() returns. It is built and queried while
    // the pop-ups are hidden, because both the walk and the scene queries depend on what is
    // visible.
    lookAt(Layer(toolkit.root(), skipped));
    if (popUpLayer) {
        // Shown again before the pop-ups are looked at, since the scene leaves hidden items out of
        // its answers and their targets would seem to be covered.
        popUpLayer->setVisible(layerShown);
    }
    for (DisplayObject* popUp : popUps.popUps()) {
        lookAt(Layer(*popUp, skipped));
    }

    // Watched objects are checked by their full bounds against the clear areas alone: neither
    // clipping by a viewport nor a panel on top excuses them. One that is off the stage or hidden
    // is passed over.
    for (const Watched& w : watched_) {
        if (!w.object->isOnStage() || !w.object->isVisible()) {
            continue;
        }
        const QRectF bounds = w.object->getBounds(nullptr);
        for (const ClearArea& area : clear_) {
            if (shares(bounds, area.area)) {
                found.insert(QStringLiteral("%1 under the %2: %3").arg(w.what, area.what, placeOf(bounds)));
            }
        }
    }
    return QStringList(found.begin(), found.end());
}

}  // namespace runtime::ui
