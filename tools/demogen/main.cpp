// demogen: draws the demo server's sample data into assets/demo/: the catalogue with its material
// pictures and thumbnails, the room pictures, and the gallery's designs with their thumbnails.
// Everything is drawn or written here; the gallery's designs are opened, priced, written back and
// pictured by the program itself. The output is committed and the same on every run.
#include "DemoDesign.h"
#include "InteriorPainter.h"
#include "MaterialPainter.h"
#include "PasswordHash.h"
#include "ProgramRoundTrip.h"

#include <QApplication>
#include <QBuffer>
#include <QCommandLineParser>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTextStream>
#include <QXmlStreamWriter>

#include <functional>
#include <vector>

using namespace demogen;

namespace {

constexpr int kThumbnailSide = 128;

// One catalogue row. The path names the picture and, below th/, its thumbnail; price and special
// are strings because they go into the XML unchanged.
struct Material {
    QString title;
    QString path;  // below server/1/
    QString price;
    QString special;
    std::function<QImage()> paint;  // null: the picture of another row is reused
};

struct Set {
    QString name;
    QString special;  // "dsp" or "dvp" for carcass sets
    std::vector<Material> rows;
    // Written together or not at all: writeSets looks only at doorMulty, so a set that fills it
    // needs the other two as well.
    QString doorMulty, rovuMulty, constaAdd;
};

// The colours are plain 0xRRGGBB numbers; QColor ignores the alpha byte of a QRgb and makes them
// opaque.
MaterialPainter::Wood wood(QRgb early, QRgb late, QRgb fibre, int rings, std::uint32_t seed) {
    return {QColor(early), QColor(late), QColor(fibre), rings, seed};
}

// Used by both the catalogue and the designs, so a decor in a design has the rings and colours of
// its catalogue row. Changing a seed redraws both.
const MaterialPainter::Wood kLightOak = wood(0xEDE0C4, 0xC9AC82, 0xB8966A, 9, 101);
const MaterialPainter::Wood kWalnut = wood(0xA87B55, 0x6E4A2F, 0x5A3B24, 7, 102);
const MaterialPainter::Wood kWenge = wood(0x5A4436, 0x2E2119, 0x261A13, 13, 103);
const MaterialPainter::Wood kGreyAsh = wood(0xCFC8BE, 0xA59D92, 0x8E867B, 10, 104);

// The three empty braces at the end of each set leave out its add-ons. Pictures are lambdas, so
// building the list paints nothing; writeSets calls them one at a time. The dsp or dvp mark stands
// on the set, and the rows leave theirs empty.
std::vector<Set> carcassSets() {
    return {
        {"Wood decors",
         "dsp",
         {{"Light oak", "dsp/light_oak.jpg", "620", "", [] { return MaterialPainter::wood(kLightOak); }},
          {"Walnut", "dsp/walnut.jpg", "780", "", [] { return MaterialPainter::wood(kWalnut); }},
          {"Wenge", "dsp/wenge.jpg", "760", "", [] { return MaterialPainter::wood(kWenge); }},
          {"Grey ash", "dsp/grey_ash.jpg", "690", "", [] { return MaterialPainter::wood(kGreyAsh); }}},
         {},
         {},
         {}},
        {"Plain colours",
         "dsp",
         {{"Alpine white", "dsp/white.jpg", "540", "",
           [] { return MaterialPainter::plain(QColor(0xF3F2EE), 201); }},
          {"Graphite", "dsp/graphite.jpg", "560", "",
           [] { return MaterialPainter::plain(QColor(0x4A4C4F), 202); }},
          {"Sand beige", "dsp/sand.jpg", "550", "",
           [] { return MaterialPainter::plain(QColor(0xD9C7A7), 203); }}},
         {},
         {},
         {}},
        {"Back panels",
         "dvp",
         {{"White hardboard", "dvp/white.jpg", "180", "",
           [] { return MaterialPainter::plain(QColor(0xEEEDE8), 301); }},
          {"Brown hardboard", "dvp/brown.jpg", "150", "", [] { return MaterialPainter::hardboard(302); }}},
         {},
         {},
         {}},
    };
}

// Here the mark stands on the row, as mirror, and the sets have none. The two wood rows have no
// painter: their paths must equal those of rows in carcassSets, whose pictures and thumbnails they
// share. The prices are their own, 950 against 620 for light oak.
std::vector<Set> doorSets() {
    return {
        {"Mirrors",
         "",
         {{"Silver mirror", "doors/silver_mirror.jpg", "1900", "mirror",
           [] { return MaterialPainter::mirror(QColor(0xE6ECF1), QColor(0xA8B3BE)); }},
          {"Bronze mirror", "doors/bronze_mirror.jpg", "2300", "mirror",
           [] { return MaterialPainter::mirror(QColor(0xD9C6AE), QColor(0x8E7358)); }}},
         {},
         {},
         {}},
        {"Glass",
         "",
         {{"Frosted glass", "doors/frosted.jpg", "2200", "", [] { return MaterialPainter::frostedGlass(); }},
          {"Black glass", "doors/black_glass.jpg", "2500", "",
           [] { return MaterialPainter::paintedGlass(QColor(0x1E1F22)); }},
          {"White glass", "doors/white_glass.jpg", "2500", "",
           [] { return MaterialPainter::paintedGlass(QColor(0xF0EFEA)); }}},
         {},
         {},
         {}},
        {"Wood decors",
         "",
         {{"Light oak", "dsp/light_oak.jpg", "950", "", nullptr},
          {"Walnut", "dsp/walnut.jpg", "1050", "", nullptr}},
         {},
         {},
         {}},
    };
}

// The add-ons are text here and numbers in designs: 900, 0.4 and 500 return there as the first
// three values of aluminium, and 1100, 0.5 and 700 as those of champagne. Change both places
// together, or the designs carry other add-ons than the catalogue.
std::vector<Set> profileSets() {
    return {
        {"Aluminium",
         "",
         {{"Silver", "profiles/silver.jpg", "350", "",
           [] { return MaterialPainter::brushedMetal(QColor(0xC4C8CC), 401); }},
          {"Black", "profiles/black.jpg", "390", "",
           [] { return MaterialPainter::brushedMetal(QColor(0x2B2C2E), 402); }}},
         "900",
         "0.4",
         "500"},
        {"Champagne line",
         "",
         {{"Champagne", "profiles/champagne.jpg", "420", "",
           [] { return MaterialPainter::brushedMetal(QColor(0xCDBB94), 403); }}},
         "1100",
         "0.5",
         "700"},
    };
}

// The order gives the file names, 1.jpg to 4.jpg, so a new room belongs at the end if the old ones
// are to keep theirs. The invalid QColor in the second room leaves its floor bare.
std::vector<InteriorPainter::Room> rooms() {
    return {
        {QColor(0xEAE6DD), QColor(0xE0DACF), QColor(0x9B6E44), QColor(0xBE9669), true, QColor(0x8C9A8A)},
        {QColor(0xDDE5E8), QColor(0xCFD9DD), QColor(0x7E7E7A), QColor(0xA9A8A2), false, QColor()},
        {QColor(0xF1E4D3), QColor(0xE6D6C2), QColor(0x6E4B32), QColor(0x936A4A), false, QColor(0xB0604A)},
        {QColor(0xE4E4E0), QColor(0xD6D6D1), QColor(0xC8B08A), QColor(0xDCC8A6), true, QColor(0x4F6275)},
    };
}

struct DemoUser {
    int id;
    QString name;
    QString currency;
    QString usePrice;
};

// The ids tie three things together: the user list, the accounts and the owners named in designs.
// A name feeds the password and the salt, so renaming a user changes the account's hash too.
std::vector<DemoUser> users() {
    return {{101, "Anna", "240", "1"}, {102, "Boris", "244", "1"}, {103, "Clara", "243", "0"}};
}

// The demo users' passwords, which the README names so that anyone can sign in as one of them.
QString demoPassword(const DemoUser& user) {
    return user.name.toLower() + QStringLiteral("-demo");
}

// The demo catalogue's rows as the designs use them, with pictures small enough for the files.
constexpr int kFilePicture = 128;

DemoDesign::Material row(const QString& name, double price, const QImage& picture, bool mirror = false) {
    return {name, price, picture, mirror};
}

// Builds the designs with their pictures painted at 128 pixels. Names and prices repeat catalogue
// rows by hand, so a price changed there must be changed here too. The same decor has two prices:
// light oak is 620 for the carcass and 950 as a door infill. The ids become file names and must be
// unique.
std::vector<DemoDesign> designs() {
    using M = DemoDesign::Member;
    const auto lightOak = [] {
        return row("Light oak", 620, MaterialPainter::wood(kLightOak, kFilePicture));
    };
    const auto oakInfill = row("Light oak", 950, MaterialPainter::wood(kLightOak, kFilePicture));
    const auto walnutInfill = row("Walnut", 1050, MaterialPainter::wood(kWalnut, kFilePicture));
    const auto silverMirror =
        row("Silver mirror", 1900, MaterialPainter::mirror(QColor(0xE6ECF1), QColor(0xA8B3BE), kFilePicture),
            true);
    const auto bronzeMirror =
        row("Bronze mirror", 2300, MaterialPainter::mirror(QColor(0xD9C6AE), QColor(0x8E7358), kFilePicture),
            true);
    const auto frosted = row("Frosted glass", 2200, MaterialPainter::frostedGlass(kFilePicture));
    const auto blackGlass =
        row("Black glass", 2500, MaterialPainter::paintedGlass(QColor(0x1E1F22), kFilePicture));
    const auto whiteGlass =
        row("White glass", 2500, MaterialPainter::paintedGlass(QColor(0xF0EFEA), kFilePicture));
    const auto whiteBoard =
        row("White hardboard", 180, MaterialPainter::plain(QColor(0xEEEDE8), 301, kFilePicture));
    const auto brownBoard = row("Brown hardboard", 150, MaterialPainter::hardboard(302, kFilePicture));
    // The catalogue's add-ons with those of the profile sets "Aluminium" and "Champagne line".
    const DemoDesign::AddOns aluminium{900, 0.4, 500, 1500, 0.1, 450};
    const DemoDesign::AddOns champagne{1100, 0.5, 700, 1500, 0.1, 450};
    // In each door at the end of a design the first list is one shorter than the second: {1400}
    // goes with two infills, an empty list with one. The number of doors is compared with what the
    // program mounts, and a mismatch drops the design from the gallery.
    return {
        {1,
         "Hallway classic",
         "Two partitions, a rail for coats and drawers for gloves.",
         101,
         1800,
         2400,
         600,
         {600, 1200},
         {M{0, 450, "polka"}, M{0, 900, "polka"}, M{0, 1350, "polka"}, M{0, 1800, "polka"},
          M{1, 350, "polka"}, M{1, 480, "veshalka"}, M{2, 450, "polka"}, M{2, 900, "polka"},
          M{2, 1800, "yachik"}, M{2, 2000, "yachik"}},
         lightOak(),
         whiteBoard,
         row("Silver", 350, MaterialPainter::brushedMetal(QColor(0xC4C8CC), 401, kFilePicture)),
         240,
         aluminium,
         {{{1400}, {silverMirror, oakInfill}}, {{}, {frosted}}}},
        {2,
         "Bedroom wardrobe",
         "Long and short hanging, linen shelves on the right.",
         101,
         2400,
         2600,
         650,
         {800, 1600},
         {M{0, 400, "polka"}, M{0, 520, "veshalka"}, M{1, 400, "polka"}, M{1, 520, "veshalka"},
          M{1, 1500, "veshalka"}, M{2, 400, "polka"}, M{2, 800, "polka"}, M{2, 1200, "polka"},
          M{2, 1600, "polka"}, M{2, 2000, "polka"}},
         row("Walnut", 780, MaterialPainter::wood(kWalnut, kFilePicture)),
         brownBoard,
         row("Champagne", 420, MaterialPainter::brushedMetal(QColor(0xCDBB94), 403, kFilePicture)),
         240,
         champagne,
         {{{}, {walnutInfill}}, {{}, {bronzeMirror}}, {{1250}, {walnutInfill, whiteGlass}}}},
        {3,
         "Compact niche",
         "One partition for a narrow niche.",
         102,
         1200,
         2200,
         450,
         {500},
         {M{0, 500, "polka"}, M{0, 1000, "polka"}, M{0, 1500, "polka"}, M{1, 400, "polka"},
          M{1, 520, "veshalka"}},
         row("Alpine white", 540, MaterialPainter::plain(QColor(0xF3F2EE), 201, kFilePicture)),
         whiteBoard,
         row("Black", 390, MaterialPainter::brushedMetal(QColor(0x2B2C2E), 402, kFilePicture)),
         240,
         aluminium,
         {{{}, {blackGlass}}, {{}, {whiteGlass}}}},
    };
}

// Writes files below one folder and remembers whether anything failed. Errors are printed and the
// run goes on; ok_ is never set back to true, so main can turn it into the exit code at the end.
class Output {
  public:
    explicit Output(QDir dir) : dir_(std::move(dir)) {}

    // Missing folders are created on the way. QSaveFile writes to a temporary file and replaces
    // the target on commit, so a failed or short write leaves an earlier file as it was. The tests
    // run in order: nothing is committed unless the full length was accepted.
    void write(const QString& relative, const QByteArray& bytes) {
        const QString path = dir_.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
            fail("cannot write " + path);
            return;
        }
        QTextStream(stdout) << relative << "  " << bytes.size() << " bytes\n";
    }
    // Encodes into memory first, so a picture that cannot be encoded never reaches the disk.
    void picture(const QString& relative, const QImage& image, const char* format, int quality = 85) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, format, quality)) {
            fail("cannot encode " + relative);
            return;
        }
        write(relative, bytes);
    }
    bool ok() const { return ok_; }
    void fail(const QString& message) {
        QTextStream(stderr) << "error: " << message << "\n";
        ok_ = false;
    }

  private:
    QDir dir_;
    bool ok_ = true;
};

// Scales until both sides are covered, then keeps the part at the top left. A 512 x 512 picture
// fits 128 x 128 exactly; a 400 x 200 one would become 256 x 128 and lose its right half.
QImage thumbnail(const QImage& picture, int width, int height) {
    return picture.scaled(width, height, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
        .copy(0, 0, width, height);
}

// Writes the XML and, alongside, the pictures it names. The caller has opened the parent element
// and closes it. Attributes have to follow their start tag directly, so the set's come before its
// first row.
void writeSets(Output& out, QXmlStreamWriter& xml, const std::vector<Set>& sets, bool doors) {
    for (const Set& set : sets) {
        xml.writeStartElement("set");
        xml.writeAttribute("setName", set.name);
        if (!set.special.isEmpty()) {
            xml.writeAttribute("special", set.special);
        }
        if (!set.doorMulty.isEmpty()) {
            xml.writeAttribute("door_multy", set.doorMulty);
            xml.writeAttribute("rovu_multy", set.rovuMulty);
            xml.writeAttribute("consta_add", set.constaAdd);
        }
        for (const Material& row : set.rows) {
            xml.writeEmptyElement("element");
            xml.writeAttribute("title", row.title);
            xml.writeAttribute("image", "server/1/" + row.path);
            xml.writeAttribute("price", row.price);
            if (doors && !row.special.isEmpty()) {
                xml.writeAttribute("special", row.special);
            }
            // A row without a painter still names its image above; another row writes that file.
            // The picture is painted once and serves both sizes.
            if (row.paint) {
                const QImage picture = row.paint();
                out.picture("server/1/" + row.path, picture, "JPG", 82);
                out.picture("server/1/th/" + row.path, thumbnail(picture, kThumbnailSide, kThumbnailSide),
                            "JPG", 85);
            }
        }
        xml.writeEndElement();
    }
}

// Written with a stream writer so that attributes keep their order from run to run.
void writeCatalogue(Output& out) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement("catalogue");
    xml.writeStartElement("user_data");
    xml.writeEmptyElement("user");
    xml.writeAttribute("email", "orders@zarvik-demo.test");
    xml.writeEndElement();
    xml.writeStartElement("price");
    xml.writeEmptyElement("add_price");
    // These three return as 1500, 0.1 and 450 at the end of both add-on lists in designs and must
    // be kept equal.
    xml.writeAttribute("consta", "1500");
    xml.writeAttribute("percent", "0.1");
    xml.writeAttribute("box", "450");
    xml.writeEndElement();
    // Looping over a braced list needs one type for its entries, here a tuple of element name,
    // sets and flag; the flag lets writeSets write the mark of a door row. The pictures are
    // written during this loop, before the XML that names them.
    for (const auto& [name, sets, doors] :
         {std::tuple{"korpus_all", carcassSets(), false}, std::tuple{"doors_all", doorSets(), true},
          std::tuple{"profiles_all", profileSets(), false}}) {
        xml.writeStartElement(name);
        writeSets(out, xml, sets, doors);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    out.write("catalogue/default.xml", bytes);
}

void writeRooms(Output& out) {
    int number = 1;
    for (const InteriorPainter::Room& room : rooms()) {
        // Painted at the default 1024 x 768, the same 4:3 shape as the 256 x 192 thumbnail, so
        // nothing is cropped.
        const QImage picture = InteriorPainter::room(room);
        out.picture(QString("server/interior/%1.jpg").arg(number), picture, "JPG", 85);
        out.picture(QString("server/interior/th/%1.jpg").arg(number), thumbnail(picture, 256, 192), "JPG",
                    85);
        ++number;
    }
}

// The privacy-policy pages of the two editions, as the settings panel opens them in the browser.
void writePrivacy(Output& out) {
    // One entry per page: file name, name in the heading, and an extra list item. The empty string
    // for pro leaves only a blank line in the list.
    const struct {
        const char* file;
        const char* edition;
        const char* ads;
    } pages[] = {
        {"free", "free edition",
         "<li>The free edition shows banner ads; the ad service receives what it needs to "
         "show them, and nothing of your designs.</li>"},
        {"pro", "pro edition", ""},
    };
    for (const auto& page : pages) {
        // %1 and %2 are replaced in one call, so text put in for %1 is not searched for %2.
        const QString html =
            QString(
                "<!DOCTYPE html>\n<html lang=\"en\">\n<head><meta charset=\"utf-8\">"
                "<title>Privacy policy</title></head>\n<body>\n<h1>Privacy policy (%1)</h1>\n<ul>\n"
                "<li>Your designs, favourites and settings stay on your device.</li>\n"
                "<li>The catalogue of materials and prices is requested from the maker's server.</li>\n"
                "<li>A design you upload to the gallery, with its picture and sizes, is sent to the server "
                "under "
                "your login and can be seen by other users.</li>\n"
                "<li>Usage events and error reports are sent to an analytics service, without your "
                "designs.</li>\n"
                "%2\n</ul>\n</body>\n</html>\n")
                .arg(page.edition, page.ads);
        out.write(QString("server/privacy/%1.html").arg(page.file), html.toUtf8());
    }
}

// Takes each design through the program and lists only those that come back as they were
// described. A failed one is reported and skipped, so the other designs are still written, but the
// failure reaches the exit code.
void writeGallery(Output& out) {
    QJsonArray userList;
    for (const DemoUser& user : users()) {
        userList.append(QJsonObject{{"userid", user.id},
                                    {"user_name", user.name},
                                    {"currency", user.currency},
                                    {"use_price", user.usePrice}});
    }
    QJsonArray items;
    int next = 1;
    for (const DemoDesign& design : designs()) {
        const QByteArray file = design.designFile();
        if (file.isEmpty()) {
            out.fail(QString("design %1 did not encode").arg(design.id));
            continue;
        }
        // The program opens it, prices it and writes it back: the gallery lists the price a customer
        // sees on opening it, in whole units as gallery prices are.
        const ProgramRoundTrip::Result opened = ProgramRoundTrip::run(file);
        const int doors = int(design.doors.size());
        bool whole = false;
        // whole tells that the entire text was a number, not that the number is whole: "12345.6"
        // passes and is later rounded to 12346, while an empty label or one with a currency sign
        // fails.
        const double total = opened.total.toDouble(&whole);
        // Door count and width are compared with the description, because a design can open
        // without an error and still be read differently.
        if (!opened.error.isEmpty() || opened.doors != doors || opened.width != design.width || !whole) {
            out.fail(QString("design %1 did not open as written: %2 (%3 doors of %4, width %5, total \"%6\")")
                         .arg(design.id)
                         .arg(opened.error)
                         .arg(opened.doors)
                         .arg(doors)
                         .arg(opened.width)
                         .arg(opened.total));
            continue;
        }
        QTextStream(stdout) << "design " << design.id << ": total " << opened.total << "\n";
        out.write(QString("gallery/files/%1.zvk").arg(design.id), opened.file);
        out.picture(QString("gallery/thumbs/%1.png").arg(design.id), opened.thumbnail, "PNG");
        // Ids are numbers here, while price and sizes are strings. QJsonObject sorts its keys, so
        // the output does not depend on the order of these lines.
        items.append(QJsonObject{{"itemid", design.id},
                                 {"userID", design.ownerId},
                                 {"nazva", design.name},
                                 {"opis", design.description},
                                 {"price", QString::number(qRound(total))},
                                 {"wid", QString::number(design.width)},
                                 {"hei", QString::number(design.height)},
                                 {"glub", QString::number(design.depth)}});
        // The next free id, one above the highest listed: 4 when all three designs succeed. It
        // stays 1 for an empty gallery.
        next = std::max(next, design.id + 1);
    }
    out.write(
        "gallery/seed.json",
        QJsonDocument(QJsonObject{{"users", userList}, {"items", items}, {"nextItemId", next}}).toJson());
}

// The demo users' accounts: their password hashes only. Each salt comes from the user's name, so
// that drawing the content again writes the same file.
void writeAccounts(Output& out) {
    // The users come from the same list as in writeGallery, so the ids in both files agree.
    QJsonArray accounts;
    for (const DemoUser& user : users()) {
        // Half of the 32-byte digest makes a 16-byte salt, which appears as 32 hex digits in the
        // file.
        const QByteArray salt =
            QCryptographicHash::hash("demo account " + user.name.toUtf8(), QCryptographicHash::Sha256)
                .left(16);
        const demoserver::PasswordHash hash = demoserver::PasswordHash::of(demoPassword(user), salt);
        accounts.append(QJsonObject{{"userid", user.id},
                                    {"name", user.name},
                                    {"salt", QString::fromLatin1(hash.salt.toHex())},
                                    {"iterations", hash.iterations},
                                    {"hash", QString::fromLatin1(hash.hash.toHex())}});
    }
    out.write("gallery/accounts.json", QJsonDocument(QJsonObject{{"accounts", accounts}}).toJson());
}

}  // namespace

int main(int argc, char** argv) {
    // The program itself opens the gallery's designs, on a window of its own.
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Draws the demo server's catalogue, room pictures and gallery.");
    parser.addHelpOption();
    parser.addOption(
        {"out", "Output folder (default: the source tree's assets/demo).", "dir", DEMOGEN_DEFAULT_OUT});
    // Exits here by itself for --help or an unknown option, before a file is written.
    parser.process(app);

    Output out{QDir(parser.value("out"))};
    // Each step runs even if an earlier one failed, so that one run reports the errors of all of
    // them.
    writeCatalogue(out);
    writeRooms(out);
    writePrivacy(out);
    writeGallery(out);
    writeAccounts(out);
    return out.ok() ? 0 : 1;
}
