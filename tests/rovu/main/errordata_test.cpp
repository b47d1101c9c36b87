// Content check of the embedded text table: every text the program asks for is there in both languages,
// the notice texts that must stay as they are have not drifted, and the texts that the cost lines glue
// together without separators carry their own blanks.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStringDecoder>
#include <QStringList>
#include <string>

namespace {

// Every key the screens, notices, tips and cost texts look up; a typo here or in the table shows as a
// missing or an extra key.
// clang-format off
const QStringList kStringKeys = {
    "add1", "add2", "add3", "add4", "addons", "authorization ", "back", "backMat", "backs", "base",
    "blueprint", "bottom", "browse", "buildin", "cancel", "closetMat", "currency", "done", "door", "doors",
    "doorSelect", "doorsFill", "doorsMat", "drawerMat", "dspPrice", "dvpPrice", "empty", "errors",
    "favorite", "file_name", "find", "frame", "framePrice", "frameSelect", "gallery", "internal",
    "label_add_section", "label_base", "label_doors_many", "label_fill_materials", "label_left",
    "label_right", "label_size", "language", "left", "leftConsole", "load", "loadIntrior", "local", "login",
    "login_msg", "m", "main", "mainFrame", "mainMat", "materials", "mirror", "mount", "mygallery",
    "mysettings", "nazva", "next", "no", "notips", "open", "open_fav", "open_fon", "opening", "opis",
    "other", "price", "privacy", "profile", "project", "rail", "random", "remove", "removing", "result",
    "rewriteFile", "right", "righta", "rightConsole", "round", "save", "save_changes", "save_fav",
    "save_header", "section", "shelf", "showprice", "shtangaPrice", "size", "solution", "square", "summary",
    "tips", "tips_show", "top", "total", "totalClosetMat", "totalCost", "updateMaterials", "updating",
    "upload", "uploadInterior", "visual", "warn", "yes"};
// The sign-in panel's texts.
const QStringList kSignInKeys = {"sign_in_title",  "account_name", "account_password", "sign_in",
                                 "create_account", "sign_in_empty", "wrong_password",  "name_taken",
                                 "sign_in_locked", "sign_in_rules", "server_unreachable"};
// The settings title and its currency prompt, the saves' confirmations and an empty slot, the header captions, the
// millimetre and the OK of every alert, the device picture, the positioning panel, the result's
// actions, the order form and its answers, the server's failures.
const QStringList kInterfaceKeys = {
    "settings", "currency_choose", "saving", "saved", "saved_slot", "saved_file", "saved_picture",
    "saved_pdf", "slot_empty", "cap_dsp", "cap_dvp", "cap_door", "cap_profile", "mm", "ok",
    "picture_prompt", "pictures", "pos_size", "order", "save_pdf", "pdf_prompt", "order_title",
    "order_mail", "order_name", "order_phone", "order_cancel", "order_incomplete", "order_no_mail",
    "order_bad_mail", "order_bad_phone", "order_result", "order_error", "order_accepted", "order_failed",
    "server_unreadable", "server_no_result", "send_failed", "send_refused", "uploaded"};
// clang-format on

const QStringList kSingleTips = {"drag", "move", "size", "buildin"};

// A tip shown in steps: the name is its key under "tips", and the steps are stored as "set0",
// "set1" and so on. {"doors", 5} therefore asks for set0 to set4.
struct TipChain {
    const char* name;
    int steps;
};
// The counts have to be raised by hand when a chain grows. The loop that uses them reads exactly
// this many steps, so a further step in the table is not looked at.
const TipChain kTipChains[] = {{"material", 3}, {"doors", 5}};

// These codes are the member names inside a text entry. A language added here is at once demanded
// of the strings, tips and notices and of the joined cost texts, while the fixed notice texts name
// "ru" and "en" themselves.
const QStringList kLanguages = {"ru", "en"};

// Reads and parses the asset again on each call, so the tests share no state. Problems are
// recorded as non-fatal failures and the result may then be an empty object, which is why both
// callers assert that it is not empty before going on.
QJsonObject loadTable() {
    // Cleaned as text: the fixtures folder need not exist for the path to lead to the assets.
    const QString path =
        QDir::cleanPath(qEnvironmentVariable("ROVU_FIXTURES") + "/../../assets/errordata.json");
    QFile file(path);
    // ADD_FAILURE with a return is used because the fatal ASSERT macros only work in functions
    // that return void.
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot open " << path.toStdString();
        return {};
    }
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The explicit QString type matters: the decoder hands back a lazy proxy, and the conversion
    // to QString is what runs the decoding. Only after that does hasError() say anything about the
    // bytes.
    const QString decoded = utf8(bytes);
    EXPECT_FALSE(utf8.hasError()) << "the table is not valid UTF-8";
    EXPECT_FALSE(decoded.isEmpty());
    QJsonParseError error{};
    // The parser gets the raw bytes, not the decoded text. On a syntax error it returns a null
    // document, whose object() is empty, so the caller stops at its own assertion.
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_TRUE(document.isObject());
    return document.object();
}

// Every kind of gap ends as an empty string: an absent entry, one that is not an object, a
// language not stored, or a value that is not a string. Callers can chain lookups without checking
// each level. The UTF-8 std::string compares directly with the literals below and prints readably
// in failures.
std::string text(const QJsonValue& entry, const QString& language) {
    return entry.toObject().value(language).toString().toStdString();
}

// Non-fatal on purpose of coverage: one run lists each text that lacks a language, and the where
// argument tells which entry it belongs to.
void expectBothLanguages(const QJsonValue& entry, const QString& where) {
    for (const QString& language : kLanguages)
        EXPECT_FALSE(text(entry, language).empty())
            << where.toStdString() << " has no " << language.toStdString();
}

}  // namespace

// The strings are compared with the key lists in both directions, so neither side can grow alone.
// Tips and notices are only checked for the entries named or counted here; extra ones pass.
TEST(ErrordataTest, EveryTextAskedForIsThereInBothLanguages) {
    const QJsonObject table = loadTable();
    ASSERT_FALSE(table.isEmpty());
    // The sections are asserted first because toObject() turns an absent section into an empty
    // object, which would otherwise surface as a long run of missing texts.
    ASSERT_TRUE(table.value("errors").isObject());
    ASSERT_TRUE(table.value("strings").isObject());
    ASSERT_TRUE(table.value("tips").isObject());

    const QJsonObject strings = table.value("strings").toObject();
    QSet<QString> asked(kStringKeys.begin(), kStringKeys.end());
    const QStringList storedKeys = strings.keys();
    const QSet<QString> stored(storedKeys.begin(), storedKeys.end());
    // Checked before the other lists are united in, so it counts kStringKeys alone. A key typed
    // twice collapses in the set and lowers the count. Adding a key to that list means raising
    // this number too.
    ASSERT_EQ(asked.size(), 109);
    asked.unite(QSet<QString>(kSignInKeys.begin(), kSignInKeys.end()));
    asked.unite(QSet<QString>(kInterfaceKeys.begin(), kInterfaceKeys.end()));
    // Set difference gives the keys that are in the lists but not in the table. They are reported
    // one by one without ending the test.
    for (const QString& key : asked - stored)
        ADD_FAILURE() << "missing key \"" << key.toStdString() << "\"";
    // The reverse difference makes a new table entry fail until its key is put into one of the
    // three lists.
    for (const QString& key : stored - asked)
        ADD_FAILURE() << "key nobody asks for \"" << key.toStdString() << "\"";
    // Presence of the key is not enough: an entry with only "ru" passes the set comparison and is
    // caught here.
    for (const QString& key : kStringKeys + kSignInKeys + kInterfaceKeys)
        expectBothLanguages(strings.value(key), "string \"" + key + "\"");

    // A single tip holds its language texts directly, whereas a chain has one more level, the setN
    // objects, between its name and the texts.
    const QJsonObject tips = table.value("tips").toObject();
    for (const QString& name : kSingleTips)
        expectBothLanguages(tips.value(name), "tip " + name);
    for (const TipChain& chain : kTipChains) {
        const QJsonObject steps = tips.value(chain.name).toObject();
        for (int step = 0; step < chain.steps; ++step)
            expectBothLanguages(steps.value(QString("set%1").arg(step)),
                                QString("tip %1 set%2").arg(chain.name).arg(step));
    }

    // The notice lists solutions in key order "1", "2", ...; a gap would hide the rest.
    const QJsonObject errors = table.value("errors").toObject();
    // Notices are stored under their number as text, "1" to "8". The upper bound is fixed, so a
    // ninth notice needs this loop extended to be checked.
    for (int code = 1; code <= 8; ++code) {
        const QString where = QString("error %1").arg(code);
        const QJsonObject entry = errors.value(QString::number(code)).toObject();
        // Fatal, so the first absent notice ends the test and the later codes are not examined in
        // that run.
        ASSERT_FALSE(entry.isEmpty()) << where.toStdString() << " is missing";
        for (const char* field : {"group", "header", "description"})
            expectBothLanguages(entry.value(field), where + " " + field);
        const QJsonObject solutions = entry.value("solution").toObject();
        // Without this an absent or empty "solution" would give the loop below no rounds and pass
        // unnoticed.
        EXPECT_GE(solutions.size(), 1) << where.toStdString() << " has no solution";
        // The number of entries serves as the highest expected key. With keys "1", "2" and "4" the
        // size is 3, the lookup of "3" finds nothing, and the gap is reported.
        for (int number = 1; number <= solutions.size(); ++number)
            expectBothLanguages(solutions.value(QString::number(number)),
                                where + " solution " + QString::number(number));
    }
}

// Two row tables drive this test: exact wording for the notices of codes 1 to 3, then only the
// outer characters of the joined cost texts.
TEST(ErrordataTest, FixedNoticeTextsStayAsWrittenAndJoinedCostTextsKeepTheirBlanks) {
    const QJsonObject table = loadTable();
    ASSERT_FALSE(table.isEmpty());
    const QJsonObject errors = table.value("errors").toObject();

    // field is "header", "description" or a solution number.
    struct Fixed {
        // The code is text because it is used directly as the key under "errors".
        const char* code;
        const char* field;
        // Both texts are compared in full, so trailing blanks count: "Drawer is too long " differs
        // from the same words without the last blank.
        const char* ru;
        const char* en;
    };
    // Notices 4 to 8 have no rows and may be reworded freely, as long as both languages stay
    // filled. Adjacent literals in a row join into one text.
    const Fixed fixed[] = {
        {"1", "header", "Ошибка сети", "Internet connection problems"},
        {"1", "description",
         "Ошибка при загрузке данных, конструктор работает в демо режиме, "
         "материалы и цены указаны произвольно для ознакомления ",
         "Loading data error. No materials loaded"},
        {"1", "1", "Проверьте подключение к сети", "Check your internet connection"},
        {"1", "2", "Перезагрузите страничку или программу", "Reload the page or restart the application"},
        {"2", "header", "Ошибка планирования", "Planing problems"},
        {"2", "description",
         "Ящик слишком большой и находится на пересечении дверей, в результате ящик не будет выдвигаться",
         "Drawer is too long "},
        {"2", "1", "Убрать ящик, перенести за дверь", "Remove or replace drawer "},
        {"2", "2", "Ящик меньше", "make drawer shorter"},
        {"2", "3", "Двери шире", "make door longer"},
        {"3", "header", "Отсутвуют данные дсп/двп", "Internet connection problems"},
        {"3", "description",
         "Данные на материалы дсп/двп не получены, установлены демонстраыионные материалы и цены",
         "Loading data error. No materials loaded"},
        {"3", "1", "Проверьте подключение к сети", "Check internet connection"},
        {"3", "2", "Выберите локальный режим в настройках", "Turn on offline mode from settings"},
        {"3", "3",
         "Если выбран локальный режим, проверьте наличие папок с текстурами в памяти телефона "
         "/Zarvik/materials/",
         "If offline mode activated, create folders with textures on device memory /Zarvik/materials/"},
        {"3", "4", "Перезагрузите страничку или программу", "Restart application"},
    };
    for (const Fixed& row : fixed) {
        const QJsonObject entry = errors.value(row.code).toObject();
        const QString field = row.field;
        // A leading digit selects a solution: {"2", "3"} reads the entry "3" inside "solution" of
        // notice 2, while {"2", "header"} reads the notice's own member. The field must not be
        // empty, because front() needs a character.
        const QJsonValue value =
            field.front().isDigit() ? entry.value("solution").toObject().value(field) : entry.value(field);
        EXPECT_EQ(text(value, "ru"), row.ru) << "error " << row.code << " " << row.field;
        EXPECT_EQ(text(value, "en"), row.en) << "error " << row.code << " " << row.field;
    }

    // The cost texts put these keys straight against a number, a material name or another key, so the
    // separator has to be inside the text itself: a blank or a comma before, a blank after.
    struct Joined {
        const char* key;
        // False means that this end is not checked, not that a separator is forbidden there.
        bool separatedAtStart;
        bool separatedAtEnd;
    };
    // The flags follow where a text stands in its line: "yes" has neighbours on both sides, while
    // "no" is only checked against what comes before it.
    const Joined joined[] = {
        {"mainFrame", false, true},
        {"backMat", false, true},
        {"drawerMat", false, true},
        {"rightConsole", false, true},
        {"leftConsole", false, true},
        {"summary", true, true},
        {"add1", false, true},
        {"add2", true, true},
        {"add3", false, true},
        {"add4", false, true},
        {"totalClosetMat", false, true},
        {"totalCost", false, true},
        {"square", false, true},
        {"shelf", false, true},
        {"yes", true, true},
        {"no", true, false},
        {"m", true, false},
        {"left", true, false},
        {"right", true, false},
        {"backs", true, false},
        {"bottom", true, false},
        {"top", true, false},
        {"round", true, false},
        {"righta", true, false},
    };
    const QJsonObject strings = table.value("strings").toObject();
    for (const Joined& row : joined) {
        for (const QString& language : kLanguages) {
            // Kept as a QString instead of going through text(): the ends have to be judged as
            // characters, and a Cyrillic letter takes two bytes in UTF-8.
            const QString value = strings.value(row.key).toObject().value(language).toString();
            // Fatal because front() and back() below must not be called on an empty string.
            ASSERT_FALSE(value.isEmpty()) << row.key;
            if (row.separatedAtStart) {
                // Anything but a letter or digit will do at the start, so both " m" and ", m" pass
                // while "m" fails.
                EXPECT_FALSE(value.front().isLetterOrNumber())
                    << row.key << " (" << language.toStdString() << ") would stick to what precedes it";
            }
            if (row.separatedAtEnd) {
                // The end is stricter and takes only white space: "Total: " passes, but "Total:"
                // would run into the number.
                EXPECT_TRUE(value.back().isSpace())
                    << row.key << " (" << language.toStdString() << ") would stick to what follows it";
            }
        }
    }
}
