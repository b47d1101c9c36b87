// Writes the seed corpus of every fuzz target (tests/fuzz) into OUT/<target>/seed_<name>: short
// replies, catalogues, folder lists and pictures that reach each reader's paths and its refusals.
// Designs are the demo gallery's own, bare and altered. Usage: fuzzcorpus [OUT]
#include "rovu/data/DesignFile.h"
#include "runtime/amf/Array.h"
#include "runtime/amf/FileCodec.h"
#include "runtime/amf/Nodes.h"
#include "runtime/amf/Object.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>

#include <zlib.h>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

namespace {

// The folder that write() puts everything under. main() must set it before the first seed, since a
// default QDir means the current folder.
QDir outRoot;

// Stores one seed as OUT/<target>/seed_<name>, replacing a seed of the same name; seeds left from
// earlier runs under other names stay. Any failure ends the program, so a run that finishes has
// written its whole list.
void write(const char* target, const QString& name, const QByteArray& bytes) {
    // Creates the output folder itself too when it is missing.
    outRoot.mkpath(QLatin1String(target));
    QFile file(outRoot.filePath(QLatin1String(target) + "/seed_" + name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
}

// ---- Form replies ----

void formSeeds() {
    // Each entry is one way a reply can be well or badly formed. The two escape errors differ: %4
    // ends after one digit, %ZZ has two that are not hex. not_utf8 has valid escapes for bytes
    // that are no UTF-8, while raw_not_utf8 has such bytes unescaped.
    const std::pair<const char*, QByteArray> replies[] = {
        {"success", "complete=1&msg=Saved"},
        {"failure", "complete=0&msg=%D0%9E%D1%88%D0%B8%D0%B1%D0%BA%D0%B0+%21"},
        {"blanks", "  complete=1&msg=ok\r\n"},
        {"empty_pairs", "a=1&&b=2&"},
        {"repeated", "msg=a&msg=b&complete=1"},
        {"html", "<html><body>502 Bad Gateway</body></html>"},
        {"broken_escape", "complete=1&msg=%4"},
        {"bad_hex", "complete=1&msg=%ZZ"},
        {"no_name", "=1"},
        {"no_equals", "complete"},
        {"not_utf8", "complete=1&msg=%FF%FE"},
        {"raw_not_utf8", "complete=1&msg=\xC3\x28"},
    };
    for (const auto& [name, body] : replies) {
        write("form_codec", QLatin1String(name), body);
    }
    // Name/value texts separated by zero bytes, for the round trip.
    write("form_codec", "pairs_plain",
          QByteArray("user\0Ann\0id\0"
                     "42\0",
                     15));
    // Pair seeds need an explicit length, since a QByteArray made from a bare pointer stops at the
    // first zero byte. The literal above is split because \0 followed by 42 would be read as the
    // single octal escape \042. This seed mixes characters that a form must escape with letters of
    // two and four bytes.
    write("form_codec", "pairs_reserved",
          QByteArray("a b\0x+y=z/&%\0"
                     "\xD0\x98\xD0\xBC\xD1\x8F\0\xF0\x9F\x99\x82\0",
                     24));
    // The same name twice with different values, which a map keyed by name could not hold. The
    // length is 2 + 4 + 2 + 4 = 12, zero bytes included.
    write("form_codec", "pairs_repeated", QByteArray("k\0one\0k\0two\0", 12));
    // Names made of markup and of a lone tab, each with an ordinary value.
    write("form_codec", "pairs_odd_name", QByteArray("<b>\0v\0\t\0w\0", 10));
}

// ---- Server replies ----

void replySeeds() {
    // Form replies first, then XML ones. 99999999999 is above the 32-bit limit of 2147483647, and
    // in a form the plus of "+1.0" stands for a space, so that value starts with a blank. In
    // xml_entities b expands to 50 characters and the currency to 100. xml_too_deep puts the user
    // at level 42, against level 4 in xml_nested, and in xml_declared_attributes the user's name
    // comes only from the document type.
    const std::pair<const char*, QByteArray> replies[] = {
        {"done", "complete=1&msg=Done"},
        {"refused", "complete=0&msg=Not+yours"},
        {"no_result", "msg=hello"},
        {"login", "complete=1&userid=7&facebook_id=fb7"},
        {"login_not_whole", "complete=1&userid=7.5"},
        {"login_overflow", "complete=1&userid=99999999999"},
        {"login_negative", "complete=1&userid=-3&facebook_id="},
        {"settings", "complete=1&currency=EUR&user_name=Ann+Lee&use_price=1"},
        {"settings_markup", "complete=1&currency=%3Cb%3E&user_name=%22%27%26"},
        {"upload_one", "complete=+1.0"},
        {"gallery",
         "<gallery currency=\"USD\" use_price=\"1\"><item itemid=\"1\" userID=\"2\" username=\"Ann\" "
         "nazva=\"Hall\" opis=\"two doors\" price=\"120.5\" wid=\"2000\" hei=\"2400\" glub=\"600\" "
         "thumb=\"gallery/thumbs/1.png\" file=\"gallery/files/1.zvk\"/><item "
         "itemid=\"2\"/><other/></gallery>"},
        {"users", "<users><user user_name=\"Ann\" userid=\"2\"/><user/><item/></users>"},
        {"xml_empty_root", "<gallery/>"},
        {"xml_broken", "<gallery><item></gallery>"},
        {"xml_entities",
         "<!DOCTYPE g [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]><gallery "
         "currency=\"&b;&b;\"><item nazva=\"&b;\"/></gallery>"},
        {"xml_nested", QByteArray("<users><a><a><user/></a></a></users>")},
        {"xml_too_deep", QByteArray("<users>") + QByteArray("<a>").repeated(40) + "<user/>" +
                             QByteArray("</a>").repeated(40) + "</users>"},
        {"xml_many_attributes",
         [] {
             // Builds one user with seventy attributes, a0='0' to a69='69'. The names must differ,
             // since a repeated attribute is already an XML error and would hide the effect of
             // their number.
             QByteArray user = "<users><user";
             for (int i = 0; i < 70; ++i) {
                 user += " a" + QByteArray::number(i) + "='" + QByteArray::number(i) + "'";
             }
             return user + "/></users>";
         }()},
        {"xml_declared_attributes",
         "<!DOCTYPE users [<!ATTLIST user user_name CDATA \"Ann\">]><users><user/></users>"},
    };
    for (const auto& [name, body] : replies) {
        write("server_reply", QLatin1String(name), body);
    }
}

// ---- Catalogues ----

void catalogueSeeds() {
    // The small catalogue has every section filled, so mutations start from a document that
    // reaches them. escaping_paths holds image paths that leave the catalogue's folder or name
    // another host, once with the dots written as %2e. In odd_prices 1e400 is beyond the range of
    // a double while 1e308 still fits. In entities q expands to four times "server/1/", 36
    // characters.
    const std::pair<const char*, QByteArray> catalogues[] = {
        {"small",
         "<root><korpus_all><set setName=\"Oak\" special=\"dsp\"><element title=\"Oak\" "
         "image=\"server/1/dsp/oak.jpg\" price=\"12.5\"/></set><set setName=\"Back\" special=\"dvp\">"
         "<element title=\"White\" image=\"server/1/dvp/white.jpg\" price=\"3\"/></set></korpus_all>"
         "<doors_all><set setName=\"Glass\"><element title=\"Mirror\" image=\"server/1/doors/m.jpg\" "
         "price=\"40\" special=\"mirror\"/><element title=\"Plain\" image=\"server/1/doors/p.jpg\" "
         "price=\"20\"/></set></doors_all><profiles_all><set setName=\"Alu\" door_multy=\"1.2\" "
         "rovu_multy=\"1\" consta_add=\"5\"><element title=\"Silver\" image=\"server/1/profiles/s.jpg\" "
         "price=\"7\"/></set></profiles_all><user_data><user email=\"shop@example.test\"/></user_data>"
         "<price><add_price consta=\"10\" percent=\"5\" box=\"30\"/></price></root>"},
        {"escaping_paths",
         "<root><korpus_all><set special=\"dsp\"><element image=\"../admin/x.jpg\"/><element "
         "image=\"//evil.test/x.jpg\"/><element image=\"server/1/../../x.jpg\"/><element "
         "image=\"http://evil.test/x.jpg\"/><element image=\"@evil.test/x.jpg\"/><element "
         "image=\"%2e%2e/x.jpg\"/><element image=\"\"/></set></korpus_all></root>"},
        {"odd_prices",
         "<root><korpus_all><set special=\"dsp\"><element title=\"a\" price=\"inf\"/><element "
         "price=\"nan\"/><element price=\"1e400\"/><element price=\"12,5\"/></set></korpus_all><price>"
         "<add_price consta=\"-inf\" percent=\"1e308\" box=\" 3 \"/></price></root>"},
        {"kinds_missing",
         "<root><korpus_all><set special=\"other\"/></korpus_all><doors_all><set/></doors_all></root>"},
        {"not_xml", "Catalogue unavailable"},
        {"entities",
         "<!DOCTYPE r [<!ENTITY p \"server/1/\"><!ENTITY q \"&p;&p;&p;&p;\">]><root><korpus_all><set "
         "special=\"dsp\"><element image=\"&q;x.jpg\" title=\"&q;\"/></set></korpus_all></root>"},
    };
    for (const auto& [name, body] : catalogues) {
        write("catalogue_xml", QLatin1String(name), body);
    }
}

// ---- Local catalogue folders ----

void folderSeeds() {
    // Each seed is a list of paths, one to a line. Some lines have no folder part or no file, some
    // names hold only an extension, and some look like URL escapes, schemes or Qt resource paths,
    // which begin with a colon. In unicode the second name starts with the mark that reverses text
    // on screen; its real ending is .png.
    const std::pair<const char*, QByteArray> lists[] = {
        {"sets", "Oak/a.jpg\nOak/b.png\nOak/notes.txt\nWalnut/c.jpeg\nWalnut/d.bmp\nWalnut/e.JPG\nEmpty"},
        {"mirror_folder", "mirror/mirror.jpg\nmirror/other.jpg\nGlass/g.png"},
        {"mirror_file", "/mirror\nGlass/g.png"},
        {"root_files", "/loose.jpg\n/x.png\nSet/y.jpg"},
        {"odd_names", "a b/c d.jpg\n#1/?.png\n%20/%2F.jpg\nfile:/x.jpg\n..a/..jpg\n-/-.bmp"},
        {"unicode",
         "\xD0\x94\xD1\x83\xD0\xB1/\xD0\xB4\xD1\x83\xD0\xB1.jpg\n\xF0\x9F\x99\x82/\xE2\x80\xAE"
         "gpj.png"},
        {"not_utf8", "\xFF\xFE/a.jpg\nok/\xC3\x28.jpg\nok/b.jpg"},
        {"dot_names", "./a.jpg\n../b.jpg\nset/.jpg\nset/..jpg\nset/.hidden.png"},
        {"resource_like", ":a/x.jpg\n:/y.png\nqrt:/z.jpg"},
    };
    for (const auto& [name, list] : lists) {
        write("local_catalogue", QLatin1String(name), list);
    }
}

// ---- Pictures ----

QImage drawn(int width, int height) {
    // Draws a picture with opaque, half-transparent and fully transparent parts: the left half,
    // the top right and the bottom right.
    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage holds whatever was in memory; without the fill the bottom right would differ
    // from run to run.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height, QColor(0x26, 0x67, 0x92));
    // The width is the remainder, not another half, so odd widths are covered: a picture 1 pixel
    // wide has no left part and a right part of 1.
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, QColor(0xF2, 0xF2, 0xEA, 0x80));
    return image;
}

// Encodes one picture in memory and ends the program when the format refuses it. A quality of -1
// leaves the choice to the format; progressive matters for the JPEG seeds.
QByteArray encoded(const QImage& image, const char* format, bool progressive = false, int quality = -1) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.setQuality(quality);
    if (!writer.write(image)) {
        std::fprintf(stderr, "cannot encode %s: %s\n", format, qPrintable(writer.errorString()));
        std::exit(1);
    }
    return buffer.data();
}

// A PNG chunk with its length and check value.
QByteArray pngChunk(const char* type, const QByteArray& body) {
    // The length counts the body alone, while the check value covers the type and the body. An
    // empty IEND therefore has length 0 and takes 12 bytes in all.
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(body.size()), chunk.data());
    const QByteArray typed = QByteArray(type, 4) + body;
    chunk += typed;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), typed.size())),
                          crc.data());
    return chunk + crc;
}

// A PNG whose header claims width x height but whose data holds one row.
QByteArray pngClaiming(quint32 width, quint32 height) {
    // The last three bytes stay zero: the standard compression and filter methods, and no
    // interlacing.
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(width, header.data());
    qToBigEndian<quint32>(height, header.data() + 4);
    header[8] = 8;  // bit depth
    header[9] = 6;  // RGBA
    // 17 bytes, one for the filter and four pixels of four bytes, however large the header says
    // the picture is.
    const QByteArray row(1 + 4 * 4, '\x7F');
    // The upper limit for the compressed size. compress() replaces it with the real size, to which
    // the data is cut below.
    uLongf length = compressBound(row.size());
    QByteArray data(int(length), '\0');
    compress(reinterpret_cast<Bytef*>(data.data()), &length, reinterpret_cast<const Bytef*>(row.constData()),
             row.size());
    data.truncate(int(length));
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", data) +
           pngChunk("IEND", {});
}

// Replaces the size in a JPEG's frame header (SOF0 or SOF2).
QByteArray jpegClaiming(QByteArray jpeg, quint16 width, quint16 height) {
    // Starts after the two-byte start marker and changes the first frame header found. From the
    // marker, two bytes are length and one is precision, so the height lies at 5 and the width at
    // 7; the loop's bound keeps all nine bytes inside the data. The array is the function's own
    // copy, so the caller's picture is unchanged.
    for (int i = 2; i + 9 < jpeg.size(); ++i) {
        const auto marker = static_cast<unsigned char>(jpeg[i + 1]);
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
            qToBigEndian<quint16>(height, jpeg.data() + i + 5);
            qToBigEndian<quint16>(width, jpeg.data() + i + 7);
            return jpeg;
        }
    }
    std::fprintf(stderr, "no frame header\n");
    std::exit(1);
}

// A GIF of 2 x 2 pixels, written by hand: two colours, one LZW block.
QByteArray smallGif(quint16 width = 2, quint16 height = 2) {
    // The size goes into both the screen and the image header, but the pixel data is the same for
    // any size. With 65535 x 65535 the file thus claims billions of pixels and holds four.
    QByteArray gif("GIF89a");
    QByteArray screen(7, '\0');
    qToLittleEndian<quint16>(width, screen.data());
    qToLittleEndian<quint16>(height, screen.data() + 2);
    screen[4] = char(0x80);  // a global table of 2 colours
    gif += screen;
    // The two colours of the table, three bytes each; they are the blue and the light tone of
    // drawn().
    gif += QByteArray("\x26\x67\x92\xF2\xF2\xEA", 6);
    // The image header: a comma, the left and top offsets left at zero, then width and height.
    QByteArray image(10, '\0');
    image[0] = ',';
    qToLittleEndian<quint16>(width, image.data() + 5);
    qToLittleEndian<quint16>(height, image.data() + 7);
    gif += image;
    // Minimum code size 2: clear (4), 0, 1, 0 in three bits, then 1 and end (5) in four, low bits first.
    gif += QByteArray("\x02\x03\x44\x10\x05\x00", 6);
    // The codes above take 4 x 3 + 2 x 4 = 20 bits and so fill three bytes, which is the 03 in
    // front of them. The 00 ends the blocks and the semicolon ends the file.
    gif += ';';
    return gif;
}

// An icon of 2 x 2 pixels, written by hand: one 32-bit entry with its mask (Qt's writer leaves
// bytes of the mask unset).
QByteArray smallIco() {
    // 86 bytes: the file header, one entry, the bitmap header, four pixels of four bytes, and a
    // mask of two rows padded to four bytes each. The mask stays zero, which hides no pixel.
    QByteArray ico(6 + 16 + 40 + 16 + 8, '\0');
    // Valid only while the array keeps its size, so all the room is reserved above.
    char* d = ico.data();
    qToLittleEndian<quint16>(1, d + 2);  // an icon
    qToLittleEndian<quint16>(1, d + 4);  // one entry
    d[6] = 2;
    d[7] = 2;
    qToLittleEndian<quint16>(1, d + 10);
    qToLittleEndian<quint16>(32, d + 12);
    // The entry gives the size of the image data, 64 bytes, and then its offset, 22, which is
    // where the two headers before it end.
    qToLittleEndian<quint32>(40 + 16 + 8, d + 14);
    qToLittleEndian<quint32>(22, d + 18);
    char* bitmap = d + 22;
    qToLittleEndian<quint32>(40, bitmap);
    qToLittleEndian<qint32>(2, bitmap + 4);
    qToLittleEndian<qint32>(4, bitmap + 8);  // twice the height: colours, then the mask
    qToLittleEndian<quint16>(1, bitmap + 12);
    qToLittleEndian<quint16>(32, bitmap + 14);
    // Written low byte first, 0xFF266792 becomes 92 67 26 FF: blue, green, red, alpha. Rows run
    // from the bottom up, so the first two values are the lower row.
    const quint32 colours[] = {0xFF266792, 0xFFF2F2EA, 0x80266792, 0xFF1A1816};
    for (int i = 0; i < 4; ++i) {
        qToLittleEndian<quint32>(colours[i], bitmap + 40 + 4 * i);
    }
    return ico;
}

// A BMP header claiming width x height over no pixels.
QByteArray bmpClaiming(qint32 width, qint32 height) {
    // 54 bytes are the file header of 14 and the bitmap header of 40. File size and pixel offset
    // are both 54, so the pixels would start just where the file ends. A negative height means
    // rows from the top down.
    QByteArray bmp(54, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    qToLittleEndian<quint32>(54, bmp.data() + 2);
    qToLittleEndian<quint32>(54, bmp.data() + 10);
    qToLittleEndian<quint32>(40, bmp.data() + 14);
    qToLittleEndian<qint32>(width, bmp.data() + 18);
    qToLittleEndian<qint32>(height, bmp.data() + 22);
    qToLittleEndian<quint16>(1, bmp.data() + 26);
    qToLittleEndian<quint16>(32, bmp.data() + 28);
    return bmp;
}

// Small pictures in each format come first, so mutations start from data that decodes; then come
// sizes over the limits and headers that claim too much.
void pictureSeeds() {
    const QImage small = drawn(12, 8);
    write("picture_decode", "small.png", encoded(small, "png"));
    // JPEG has no transparency, so the picture loses its alpha channel first.
    write("picture_decode", "small.jpg", encoded(small.convertToFormat(QImage::Format_RGB32), "jpg"));
    write("picture_decode", "progressive.jpg",
          encoded(drawn(24, 16).convertToFormat(QImage::Format_RGB32), "jpg", true, 60));
    write("picture_decode", "small.bmp", encoded(small, "bmp"));
    write("picture_decode", "small.ppm", encoded(small.convertToFormat(QImage::Format_RGB32), "ppm"));
    // PBM and XBM store one bit for each pixel, hence the conversion to Mono here and below.
    write("picture_decode", "small.pbm", encoded(small.convertToFormat(QImage::Format_Mono), "pbm"));
    write("picture_decode", "small.xpm", encoded(drawn(4, 3), "xpm"));
    write("picture_decode", "small.xbm", encoded(drawn(8, 2).convertToFormat(QImage::Format_Mono), "xbm"));
    write("picture_decode", "small.ico", smallIco());
    write("picture_decode", "small.gif", smallGif());
    // The two pictures written byte by byte have no encoder to vouch for them. If an edit to their
    // bytes breaks them, the run stops here and does not leave seeds that fail at once.
    if (QImage::fromData(smallGif()).size() != QSize(2, 2) ||
        QImage::fromData(smallIco()).size() != QSize(2, 2)) {
        std::fprintf(stderr, "a hand-written picture does not decode\n");
        std::exit(1);
    }
    // Over the caps: the decoders scale these down or refuse them.
    write("picture_decode", "wide.png", encoded(drawn(4200, 2), "png"));
    write("picture_decode", "tall.png", encoded(drawn(1, 2100), "png"));
    // Headers that claim far more than the bytes hold.
    write("picture_decode", "claims_huge.png", pngClaiming(100000, 100000));
    // The largest width a PNG may state, 2147483647; at four bytes a pixel a single row no longer
    // fits a 32-bit size.
    write("picture_decode", "claims_wide.png", pngClaiming(0x7FFFFFFF, 1));
    write("picture_decode", "claims_huge.jpg",
          jpegClaiming(encoded(small.convertToFormat(QImage::Format_RGB32), "jpg"), 65000, 65000));
    write("picture_decode", "claims_huge_progressive.jpg",
          jpegClaiming(encoded(drawn(24, 16).convertToFormat(QImage::Format_RGB32), "jpg", true), 60000,
                       40000));
    // The largest size that the 16-bit fields of a GIF can hold.
    write("picture_decode", "claims_huge.gif", smallGif(65535, 65535));
    // The negative height leads to the top-down branch of a BMP reader, with a claim of 50000
    // rows.
    write("picture_decode", "claims_huge.bmp", bmpClaiming(50000, -50000));
    // Three bytes of data are a single pixel of the ten thousand million claimed. The XPM below
    // likewise has one short row for 30000.
    write("picture_decode", "claims_huge.ppm", "P6\n100000 100000\n255\n\x01\x02\x03");
    write("picture_decode", "claims_huge.xpm",
          "/* XPM */\nstatic char* x[] = {\n\"30000 30000 1 1\",\n\"a c #266792\",\n\"aaaa\"};\n");
}

// ---- Designs ----

QByteArray bare(const runtime::amf::Value& design) {
    // Encodes a value without the compressed container, for the reason given in designSeeds(), and
    // copies the result into a QByteArray. Ends the program if the value cannot be encoded.
    auto bytes = runtime::amf::FileCodec::encode(design, runtime::amf::Container::Bare);
    if (!bytes) {
        std::fprintf(stderr, "cannot encode a design\n");
        std::exit(1);
    }
    return QByteArray(reinterpret_cast<const char*>(bytes->data()), qsizetype(bytes->size()));
}

// Needs the designs to exist already as .zvk files in the given folder. Sorting by name makes
// files.front(), the base of the altered seeds, the same on each run.
void designSeeds(const QString& demoFolder) {
    const QStringList files = QDir(demoFolder).entryList({"*.zvk"}, QDir::Files, QDir::Name);
    // Stops here because files.front() below must not be called on an empty list.
    if (files.isEmpty()) {
        std::fprintf(stderr, "no demo designs in %s\n", qPrintable(demoFolder));
        std::exit(1);
    }
    // Reads and decodes the file anew on each call, so the caller gets a design of its own to
    // alter.
    const auto load = [&](const QString& name) {
        QFile file(QDir(demoFolder).filePath(name));
        file.open(QIODevice::ReadOnly);
        const DesignFile::Decoded decoded = DesignFile::decode(file.readAll());
        if (!decoded.design) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(decoded.error));
            std::exit(1);
        }
        return decoded.design;
    };
    // The demo designs bare: a mutation of a zlib stream seldom inflates, of bare AMF3 it often decodes.
    for (const QString& name : files) {
        write("design_file", QFileInfo(name).baseName() + ".amf", bare(load(name)));
    }
    // One design altered a key at a time.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each entry changes one thing, or a few related ones, so that the rest of the design still
    // reads and the reader gets as far as the altered key. The values are missing, of the wrong
    // type, not finite or out of range: 2147483647 is the top of a 32-bit integer, the text 3e9 is
    // above it, and 1e999 is too large for a double. Lambdas that capture by reference use nan and
    // inf, which outlive the list.
    const std::pair<const char*, std::function<void(runtime::amf::Object&)>> changes[] = {
        {"no_koef", [](auto& d) { d.set("koef", nullptr); }},
        {"koef_zero", [](auto& d) { d.set("koef", 0.0); }},
        {"koef_nan", [&](auto& d) { d.set("koef", nan); }},
        {"koef_tiny", [](auto& d) { d.set("koef", 1e-300); }},
        {"koef_huge", [](auto& d) { d.set("koef", 1e300); }},
        {"width_text", [](auto& d) { d.set("x", "wide"); }},
        {"width_huge", [](auto& d) { d.set("x", "3e9"); }},
        {"width_max", [](auto& d) { d.set("x", 2147483647.0); }},
        {"height_negative", [](auto& d) { d.set("y", -2400.0); }},
        {"depth_inf", [&](auto& d) { d.set("z", inf); }},
        {"plinth_nan", [&](auto& d) { d.set("cocol", nan); }},
        {"plinth_huge", [](auto& d) { d.set("cocol", 1e18); }},
        {"sides_nan",
         [&](auto& d) {
             d.set("leftWid", nan);
             d.set("rightWid", "1e999");
         }},
        {"members_text", [](auto& d) { d.set("vert", "none"); }},
        {"doors_object", [](auto& d) { d.set("doors", std::make_shared<runtime::amf::Object>()); }},
        {"prices_list", [](auto& d) { d.set("price", std::make_shared<runtime::amf::Array>()); }},
        {"thumb_short",
         [](auto& d) {
             // The thumbnail claims sixteen million pixels and carries an empty byte array, so a
             // reader must compare size and data before it copies.
             auto thumb = std::make_shared<runtime::amf::Object>();
             thumb->set("width", 4000.0);
             thumb->set("height", 4000.0);
             thumb->set("data", std::make_shared<runtime::amf::ByteArray>());
             d.set("thumb", thumb);
         }},
        {"flags_odd",
         [](auto& d) {
             // A text, a number other than 0 or 1, and a list, where a plain yes or no would be
             // expected.
             d.set("buildInBack", "true");
             d.set("buildInUp", 2.0);
             d.set("leftRound", std::make_shared<runtime::amf::Array>());
         }},
    };
    for (const auto& [name, change] : changes) {
        // Loaded again for each change; with one shared design the changes would add up from seed
        // to seed.
        const std::shared_ptr<runtime::amf::Object> design = load(files.front());
        change(*design);
        write("design_file", QString::fromLatin1(name) + ".amf", bare(design));
    }
    // Valid AMF whose root is a text and not an object, so it passes the decoder and tests the
    // check after it.
    write("design_file", "not_a_design.amf", bare(runtime::amf::Value("a text")));
    // The first two bytes are a normal zlib header. The next one opens a stored block, and the
    // data ends inside that block's length fields, so inflating fails partway and not at the
    // header.
    write("design_file", "broken_stream.zvk", QByteArray("\x78\x9C\x01\x02\x03\x04", 6));
}

}  // namespace

int main(int argc, char** argv) {
    // Lets the tool run without a display. It must come before QGuiApplication, which picks its
    // platform when constructed, and it leaves a platform chosen by the user alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    // Must come before the seed functions, which all write under this folder.
    outRoot = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(FUZZCORPUS_DEFAULT_OUT));
    formSeeds();
    replySeeds();
    catalogueSeeds();
    folderSeeds();
    pictureSeeds();
    // The one step that needs input from disk; the seeds above it are written even when the demo
    // designs are missing.
    designSeeds(QStringLiteral(FUZZCORPUS_DEMO_DESIGNS));
    std::printf("seed corpora written to %s\n", qPrintable(outRoot.absolutePath()));
    // Reached only when nothing failed, since the helpers exit with 1 at the first error.
    return 0;
}
