#include "rovu/controller/CostController.h"

#include "Signals.h"
#include "iface/elements/TotalButton.h"
#include "rovu/signals/IfaceSingnals.h"
#include "runtime/ui/Button.h"

#include "rovu/controller/HeaderController.h"
#include "rovu/data/DoorMaterialElement.h"
#include "rovu/main/Data.h"
#include "rovu/signals/CostSignals.h"
#include "rovu/signals/PrinrtSignals.h"
#include "utils/CostNumber.h"

#include <cmath>
#include <limits>

namespace {

// Divides square millimetres into square metres: 5,400,000 becomes 5.4.
constexpr double kSquareMillimetresPerMetre = 1'000'000.0;
constexpr double kMillimetresPerMetre = 1000.0;
// The door step mounts at most four doors; a door number far beyond that is a fault of the sender
// and must not make the list allocate.
constexpr std::uint32_t kMaxDoors = 64;
const QString kRule = QString(39, QLatin1Char('_'));

QString text(const char* key) {
    return Data::getString(QString::fromLatin1(key));
}

QString amount(double value) {
    return CostNumber::twoDecimals(value);
}

QString money(double value) {
    return CostNumber::twoDecimals(value) + Data::MONEY;
}

// An amount in whole cents, as it prints: the short breakdown's lines add up to the printed total.
long long printedCents(double value) {
    return std::llround(CostNumber::twoDecimals(value).toDouble() * 100);
}

QString areaUnit() {
    return text("m") + QChar(0x00B2);
}

// A shelf count arrives as a number; a fraction is cut, nonsense counts none.
std::uint32_t toCount(double value) {
    // Written as a negated test so that not-a-number also gives 0; a plain "value <= 0" would let
    // it through.
    if (!(value > 0)) {
        return 0;
    }
    // Converting a double beyond the target's range is undefined in C++, so such values are held
    // at the maximum. Below it the fraction is dropped: 2.9 counts 2.
    if (value >= static_cast<double>(std::numeric_limits<std::uint32_t>::max())) {
        return std::numeric_limits<std::uint32_t>::max();
    }
    return static_cast<std::uint32_t>(value);
}

// A panel's size is kept in drawing points; without a usable scale it cannot be measured, and it
// then counts as no area instead of a division by zero.
double panelArea(const DoorMaterialElement& panel) {
    return CostNumber::finite(Data::toMillimetres(panel.shirina) * Data::toMillimetres(panel.visota) /
                              kSquareMillimetresPerMetre);
}

// Has to name every command that onRequest answers. A request added there but not here could be
// used as its own reply name and recurse through answer without end.
bool isRequest(const QString& command) {
    return command == CostSignals::GET_FINAL_STRING || command == CostSignals::GET_DSP_PRICE ||
           command == CostSignals::GET_DVP_PRICE || command == CostSignals::GET_PROFILE_PRICE ||
           command == CostSignals::GET_RAIL_PRICE || command == CostSignals::GET_ALL_DROOS_FINAL;
}

}  // namespace

CostController::CostController() {
    connections += CostSignals::countSignal.add(this, &CostController::onCount);
    connections += CostSignals::counsMaterialSignal.add(this, &CostController::onDoorMaterials);
    connections += CostSignals::callbackSignal.add(this, &CostController::onRequest);
    connections += HeaderController::pickerSignal.add(this, &CostController::onPicker);
    // The texts are written in the language of the moment.
    connections += Signals::langugaeUpade.add([this](const QString&, const QString&) { recompute(); });

    // The total in the header, last of its right-hand side.
    totalButton_ = std::make_unique<TotalButton>([this] { return openBreakdown(); });
    connections +=
        totalChanged.add([this](const QString& total, const QStringList&) { totalButton_->setTotal(total); });
    IfaceSingnals::ifaceSignal.dispatch(IfaceSingnals::ADD_COST_CONTROLLER, totalButton_->totalSummButton());
}

CostController::~CostController() = default;

QStringList CostController::breakdownLines() const {
    // "a\nb\n" splits into "a", "b" and an empty piece, and the last is dropped. An empty text
    // splits into one empty piece and so gives an empty list. Empty lines inside the text stay.
    QStringList lines = FINALSTRING.split(QLatin1Char('\n'));
    // Every line ends with a line feed, so the last piece is no line.
    if (!lines.isEmpty() && lines.back().isEmpty()) {
        lines.pop_back();
    }
    return lines;
}

CostController::Quantities CostController::quantities() const {
    // The order must follow the declaration of Quantities, since the members are filled by
    // position; two swapped doubles would still compile.
    return {dsp_total_square,    left_pristroyka_square, right_pristroyka_square,
            dvp_back_square,     dvp_all_square,         rail_total_meters,
            profile_tota_meters, leftPristroykaPolok,    rightPristroykaPolok};
}

QStringList CostController::openBreakdown() {
    // A panel's price can change in its shared record without any command reaching this model, so
    // the stored text may be out of date when the button is pressed.
    recompute();
    return breakdownLines();
}

void CostController::onCount(const QString& command, double value, std::uint32_t /*extra*/) {
    // Whatever arrives, a value that is not a number costs nothing.
    value = CostNumber::finite(value);

    if (command == CostSignals::UDATE_DSP_SQUARE) {
        dsp_total_square = value;
    } else if (command == CostSignals::UDATE_LEFT_SQUARE) {
        left_pristroyka_square = value;
    } else if (command == CostSignals::UDATE_RIGHT_SQUARE) {
        right_pristroyka_square = value;
    } else if (command == CostSignals::UDATE_DVP_SQUARE) {
        // Arrives already in square metres, unlike the other areas, and is therefore not divided
        // in workOutFigures.
        dvp_back_square = value;
    } else if (command == CostSignals::SET_DVP_ALL_SQUARE) {
        dvp_all_square = value;
    } else if (command == CostSignals::UDATE_RAIL_SUM) {
        // Lengths arrive in millimetres and are kept in metres, 2500 becoming 2.5, because the
        // unit prices are per metre.
        rail_total_meters = value / kMillimetresPerMetre;
    } else if (command == CostSignals::UDATE_PROFILE_SUM) {
        profile_tota_meters = value / kMillimetresPerMetre;
    } else if (command == CostSignals::UPDATE_LEFT_PRISRTROYKA_PPLKI) {
        leftPristroykaPolok = toCount(value);
    } else if (command == CostSignals::UPDATE_RIGHT_PRISRTROYKA_PPLKI) {
        rightPristroykaPolok = toCount(value);
    } else if (command == CostSignals::CLEAR_DOORS_COST) {
        // An empty list also switches off the profile charge and the add-ons tied to doors at the
        // recompute below.
        allDoorMaterals.clear();
        profile_tota_meters = 0;
    } else if (command == CostSignals::SET_DSP_PRICE) {
        dsp_cost = value;
    } else if (command == CostSignals::SET_DVP_PRICE) {
        dvp_cost = value;
    } else if (command == CostSignals::SET_RAIL_PRICE) {
        railCost = value;
    } else if (command == CostSignals::SET_PROFILE_PRICE) {
        profile_cost = value;
    } else if (command == CostSignals::SET_DOOR_MULTY) {
        _door_multy = value;
    } else if (command == CostSignals::SET_ROVU_MULTY) {
        _rovu_multy = value;
    } else if (command == CostSignals::SET_CONSTA_ADD) {
        _consta_add = value;
    } else if (command == CostSignals::SET_CONST_PRICE) {
        _constPrice = value;
    } else if (command == CostSignals::SET_PERCENT_PRICE) {
        _percentPrice = value;
    } else if (command == CostSignals::SET_BOX_PRICE) {
        _boxPrice = value;
    }
    // "update dvp sum" and unknown commands change nothing but still recompute.
    recompute();
}

void CostController::onDoorMaterials(const QString& command, const DoorPanels& panels, std::uint32_t door) {
    // Door numbers start at 0, so 63 is the highest accepted. Testing before the resize also keeps
    // door + 1 from wrapping to 0.
    if (command != CostSignals::DOOR_VECTOR_GET || door >= kMaxDoors) {
        return;
    }
    // Doors whose list has not arrived stay in the list as doors without panels.
    if (door >= allDoorMaterals.size()) {
        // If door 2 arrives first, the list grows to three and doors 0 and 1 are empty. They still
        // count in the number of doors, and so in the charge per door.
        allDoorMaterals.resize(door + 1);
    }
    // Copies the list of pointers, not the panels, so later price edits in the records are seen
    // here. It replaces the door's earlier list whole.
    allDoorMaterals[door] = panels;
    // No recompute: the door editor follows its lists with the profile length, which recomputes.
}

void CostController::onRequest(const QString& command, const QString& reply, const QString& /*text*/,
                               double /*number*/) {
    if (command == CostSignals::GET_FINAL_STRING) {
        // The text as of the last recompute; asking does not recompute.
        const QString detail = DETAIL_STRING;
        answer(reply, detail, 0);
        if (!Data::mobileMode()) {
            PrinrtSignals::printSignal.dispatch(PrinrtSignals::SET_FINAL_STRING, nullptr, detail);
        }
    } else if (command == CostSignals::GET_DSP_PRICE) {
        answer(reply, QString(), dsp_cost);
    } else if (command == CostSignals::GET_RAIL_PRICE) {
        answer(reply, QString(), railCost);
    } else if (command == CostSignals::GET_DVP_PRICE) {
        answer(reply, QString(), dvp_cost);
    } else if (command == CostSignals::GET_PROFILE_PRICE) {
        answer(reply, QString(), profile_cost);
    } else if (command == CostSignals::GET_ALL_DROOS_FINAL) {
        sendDoorsForFinal();
    }
}

void CostController::onPicker(const QString& command, const QString& name, const QImage& /*picture*/) {
    // A new name is written into the texts at once: the detailed text, the PDF and the order must
    // name the material on the design, whatever command comes next.
    QString* kept = command == HeaderController::UPDATE_DSP_FINAL   ? &dspMaterialName
                    : command == HeaderController::UPDATE_DVP_FINAL ? &dvpMaterialName
                                                                    : nullptr;
    if (kept && *kept != name) {
        *kept = name;
        recompute();
    }
}

void CostController::answer(const QString& reply, const QString& content, double number) const {
    // A reply named like a request would come back to this model and answer itself forever.
    if (isRequest(reply)) {
        return;
    }
    // The reply goes out on the same bus as the request, under the name the asker chose. Texts
    // travel in the content argument with number 0, prices in the number with an empty content.
    CostSignals::callbackSignal.dispatch(reply, QString(), content, number);
}

void CostController::sendDoorsForFinal() const {
    // A listener may change the doors while it is handed one; walk a copy.
    const std::vector<DoorPanels> doors = allDoorMaterals;
    // Door numbers are sent from 0, as they were received, and doors without panels are sent too.
    // These dispatches reach onDoorMaterials as well, which ignores any command but
    // DOOR_VECTOR_GET.
    for (std::size_t i = 0; i < doors.size(); ++i) {
        CostSignals::counsMaterialSignal.dispatch(CostSignals::DOOR_VECTOR_FOR_FINAL, doors[i],
                                                  static_cast<std::uint32_t>(i));
    }
    // Sent last, so that a listener has been given every door before it acts on this command; with
    // no doors it is the only one sent.
    CostSignals::callbackSignal.dispatch(CostSignals::SET_DOORS, QString(), QString(), 0);
}

void CostController::recompute() {
    // The label and both texts are replaced before totalChanged goes out, so a listener that asks
    // back during the dispatch gets the new state.
    const Figures figures = workOutFigures();
    totalLabel = amount(figures.total);
    FINALSTRING = composeFinalString(figures);
    DETAIL_STRING = composeDetailString(figures);
    totalChanged.dispatch(totalLabel, breakdownLines());
}

CostController::Figures CostController::workOutFigures() const {
    Figures f;
    const auto doorCount = static_cast<double>(allDoorMaterals.size());

    f.mainArea = dsp_total_square / kSquareMillimetresPerMetre;
    f.leftArea = left_pristroyka_square / kSquareMillimetresPerMetre;
    f.rightArea = right_pristroyka_square / kSquareMillimetresPerMetre;
    f.drawerArea = dvp_all_square / kSquareMillimetresPerMetre;
    f.backArea = dvp_back_square;

    // Side extensions are charged as chipboard and drawer bottoms as fibreboard. Areas 5, 1 and 1
    // at 10, with back 4 and drawers 1 at 3, give 70 + 15 = 85.
    f.carcass = (f.mainArea + f.leftArea + f.rightArea) * dsp_cost + (f.backArea + f.drawerArea) * dvp_cost;
    double total = f.carcass + railCost * rail_total_meters;

    // The profile and the profile set's add-ons belong to the doors: without doors none is charged.
    if (!allDoorMaterals.empty()) {
        // At 0.2 per millimetre, a width of 2000 and a fixed 30, this is 430. It stays 0 without
        // doors, which is also what the detailed text then prints.
        f.widthAddOn = _rovu_multy * Data::REAL_WIDHT + _consta_add;
        total += profile_tota_meters * profile_cost + _door_multy * doorCount + f.widthAddOn;
    }

    // The proportional add-on is taken before the door infills are added, so they carry none.
    const double percent = _percentPrice > 0 ? _percentPrice * total : 0;
    f.extras = _constPrice + percent;
    total += f.extras;

    for (const DoorPanels& door : allDoorMaterals) {
        // Each door gets an entry even if none of its panels is charged, so that the door numbers
        // in the texts match the received list.
        std::vector<PricedPanel>& priced = f.doors.emplace_back();
        for (const auto& panel : door) {
            // A panel without a price yet, or priced 0, is neither charged nor listed.
            if (!panel || !panel->hasPrice() || panel->price == 0) {
                continue;
            }
            const double area = panelArea(*panel);
            // The price is per square metre: 2.5 m² at 20 costs 50. Without a usable scale the
            // area and cost are 0, but the panel is still listed.
            const double cost = area * panel->price;
            priced.push_back({panel->nazva, area, cost});
            total += cost;
        }
    }

    // Last guard against sums that overflow to infinity, or to not-a-number, before the figure
    // reaches the label and the texts.
    f.total = CostNumber::finite(total);
    return f;
}

QString CostController::composeFinalString(const Figures& f) const {
    const QString unit = areaUnit();
    // What the listed lines charge, as printed; the last line carries the rest of the total (rails,
    // drawer bottoms, the door and width add-ons, the fixed and proportional add-ons).
    long long listed = 0;
    const auto charged = [&listed](double value) {
        listed += printedCents(value);
        return money(value);
    };
    QString s;
    s += text("mainFrame") + "\n";
    s += "  " + text("mainMat") + " " + amount(f.mainArea) + unit + " : " +
         charged((f.mainArea + f.leftArea + f.rightArea) * dsp_cost) + "\n";
    s += "  " + text("backMat") + " " + amount(f.backArea) + unit + " : " + charged(f.backArea * dvp_cost) +
         "\n";
    s += text("doors") + "\n";
    s += "  " + text("profile") + " " + amount(profile_tota_meters) + text("m") + ": " +
         charged(f.doors.empty() ? 0 : profile_tota_meters * profile_cost) + "\n";
    for (std::size_t k = 0; k < f.doors.size(); ++k) {
        s += "\n";
        s += text("door") + " №" + QString::number(k + 1) + "\n";
        for (const PricedPanel& panel : f.doors[k]) {
            s += "   ~" + panel.name + " " + amount(panel.area) + unit + " : " + charged(panel.cost) + "\n";
        }
    }
    s += "\n";
    s += text("other") + " : " + money(static_cast<double>(printedCents(f.total) - listed) / 100) + "\n";
    return s;
}

QString CostController::composeDetailString(const Figures& f) const {
    const QString unit = areaUnit();
    const QString summary = text("summary");
    const auto sideExtension = [](bool built, int width, std::uint32_t shelves, bool round) {
        if (!built) {
            return text("no");
        }
        // The printed width is the stored one plus 2.
        return QString::number(static_cast<long long>(width) + 2) + " " + text("mm") + "  " + text("shelf") +
               QString::number(shelves) + (round ? text("round") : text("righta"));
    };

    QString s;
    s += text("addons") + "\n";
    s += " " + text("base") +
         (Data::USING_COCOL ? text("yes") + QString::number(Data::REAL_COCOL) + " " + text("mm") + " "
                            : text("no")) +
         "\n";
    s += " " + text("rightConsole") +
         sideExtension(Data::BUILD_RIGHT_PRISTROYKA, Data::REAL_RIGHT, rightPristroykaPolok,
                       Data::RIGHT_PRISTROYKA_ROUND) +
         "\n";
    s += " " + text("leftConsole") +
         sideExtension(Data::BUILD_LEFT_PRYSTROYKA, Data::REAL_LEFT, leftPristroykaPolok,
                       Data::LEFT_PRYSTROYKA_ROUND) +
         "\n";

    QString builtIn;
    if (Data::BUILD_IN_LEFT) {
        builtIn += text("left");
    }
    if (Data::BUILD_IN_RIGHT) {
        builtIn += text("right");
    }
    if (Data::USE_IN_BACK) {
        builtIn += text("backs");
    }
    if (Data::BUILD_IN_DOWN) {
        builtIn += text("bottom");
    }
    if (Data::BUILD_IN_UP) {
        builtIn += text("top");
    }
    s += " " + text("buildin") + " :" + (builtIn.isEmpty() ? text("no") : builtIn) + "\n";
    s += "\n";

    s += "    " + text("total") + "\n";
    s += "\n";
    s += text("closetMat") + "\n";
    s += "    " + text("mainFrame") + dspMaterialName + ": " + amount(f.mainArea) + unit + summary +
         money(dsp_cost * f.mainArea) + "\n";
    s += "    " + text("backMat") + dvpMaterialName + ": " + amount(f.backArea) + unit + summary +
         money(dvp_cost * f.backArea) + "\n";
    s += "    " + text("drawerMat") + amount(f.drawerArea) + unit + summary + money(dvp_cost * f.drawerArea) +
         "\n";
    s += "    " + text("rightConsole") + amount(f.rightArea) + unit + summary +
         money(dsp_cost * f.rightArea) + "\n";
    s += "    " + text("leftConsole") + amount(f.leftArea) + unit + summary + money(dsp_cost * f.leftArea) +
         "\n";
    s += text("rail") + "  : " + amount(rail_total_meters) + text("m") + " : " +
         money(railCost * rail_total_meters) + "\n";
    s += text("totalClosetMat") + money(f.carcass) + "\n";
    s += "\n";

    s += text("doorsMat") + "\n";
    s += text("profile") + "  : " + amount(profile_tota_meters) + text("m") + " : " +
         money(profile_cost * profile_tota_meters) + "\n";
    for (std::size_t k = 0; k < f.doors.size(); ++k) {
        s += "\n";
        s += text("door") + " №" + QString::number(k + 1) + "\n";
        for (const PricedPanel& panel : f.doors[k]) {
            s += "  -" + panel.name + " - " + text("square") + amount(panel.area) + unit + "   = " +
                 money(panel.cost) + "\n";
        }
    }

    const auto doorCount = allDoorMaterals.size();
    s += "\n";
    s += text("add1") + QString::number(doorCount) + text("add2") +
         money(_door_multy * static_cast<double>(doorCount)) + "\n";
    // What the total charged for width and the fixed add-on, so the lines add up to the total.
    s += text("add3") + money(f.widthAddOn) + "\n";
    s += "\n\n";
    s += text("add4") + money(f.extras) + "\n";
    s += "\n";
    s += kRule + "\n";
    s += text("totalCost") + money(f.total) + "\n";
    s += "\n\n\n";
    return s;
}
