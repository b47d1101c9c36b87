/*
 * Supplies the rows of a currency picker from a constant table built into the program. table()
 * builds the rows on its first call and afterwards hands out the same ones; fillList walks them in
 * order, turns each into a map keyed by field name, looks up its flag picture and gives the picker
 * a new collection of these maps. The table is never changed, so repeated fills share nothing but
 * the constant rows. Flags are looked up during the fill, so a picture that reaches the store
 * later shows up only after another fill.
 */
#include "rovu/controller/CurencyFiller.h"

#include "rovu/main/Rovu.h"
#include "runtime/assets/AssetManager.h"
#include "runtime/ui/ListCollection.h"
#include "runtime/ui/PickerList.h"

#include <QVariantMap>

// Ids have gaps and do not follow the row order: index 0 carries id "240" and index 5 carries "1",
// so an index can't stand in for an id. Symbols are no key either, since "kr" and "$" each occur
// in several rows; only the id tells rows apart. Flag names go to the asset store exactly as
// spelled here, so renaming a picture there means changing its row too.
const std::vector<CurencyFiller::Currency>& CurencyFiller::table() {
    // id known to the gallery server, label, symbol, flag picture.
    static const std::vector<Currency> rows{
        {"240", "EURO", "€", "eu"},
        {"241", "DOLLAR", "$", "dollar"},
        {"242", "FRANC", "₣", "franc"},
        {"243", "POUND", "£", "pound"},
        {"244", "РУБЛЬ", "руб.", "RU"},
        {"1", "Afghanistan Afghani", "؋", "AF"},
        {"2", "Albania Lek", "Lek", "AL"},
        {"3", "Algeria Dinar", "DZD", "DZ"},
        {"6", "Angola Kwanza", "Kz", "AO"},
        {"10", "Argentina Peso", "$", "AR"},
        {"11", "Armenia Dram", "AMD", "AM"},
        {"12", "Aruba Guilder", "ƒ", "AW"},
        {"15", "Azerbaijan Manat", "ман", "AZ"},
        {"17", "Bahrain Dinar", "BHD", "BH"},
        {"18", "Bangladesh Taka", "BDT", "BD"},
        {"20", "Belarus Ruble", "p.", "BY"},
        {"25", "Bhutan Ngultrum", "BTN", "BT"},
        {"26", "Bolivia Boliviano", "$b", "BO"},
        {"27", "Bosnia and Herzegovina Marka", "KM", "BA"},
        {"28", "Botswana Pula", "P", "BW"},
        {"29", "Bouvet Island Krone", "kr", "BV"},
        {"30", "Brazil Real", "R$", "BR"},
        {"34", "Bulgaria Lev", "лв", "BG"},
        {"37", "Cambodia Riels", "៛", "KH"},
        {"44", "Chile Peso", "CLP", "CL"},
        {"45", "China Yuan Renminbi", "¥", "CN"},
        {"48", "Colombia Peso", "$", "CO"},
        {"51", "Costa Rica Colon", "₡", "CR"},
        {"52", "Croatia Kuna", "kn", "HR"},
        {"53", "Cuba Peso", "₱", "CU"},
        {"55", "Czech Republic Koruna", "Kč", "CZ"},
        {"57", "Denmark Krone", "kr", "DK"},
        {"60", "Dominican Republic Peso", "RD$", "DO"},
        {"64", "El Salvador Colone", "$", "SV"},
        {"67", "Estonia Kroon", "kr", "EE"},
        {"68", "Ethiopia Birr", "ETB", "ET"},
        {"76", "French Southern Territories Euro ", "€", "TF"},
        {"78", "Gambia Dalasi", "D", "GM"},
        {"79", "Georgia Lari", "GEL", "GE"},
        {"81", "Ghana Cedi", "¢", "GH"},
        {"84", "Greenland Krone", "kr", "GL"},
        {"88", "Guatemala Quetzal", "Q", "GT"},
        {"92", "Haiti Gourde", "G", "HT"},
        {"94", "Honduras Lempira", "L", "HN"},
        {"96", "Hungary Forint", "Ft", "HU"},
        {"97", "Iceland Krona", "kr", "IS"},
        {"98", "India Rupee", "₹", "IN"},
        {"99", "Indonesia Rupiah", "Rp", "ID"},
        {"100", "Iran Rial", "﷼", "IR"},
        {"101", "Iraq Dinar", "IQD", "IQ"},
        {"103", "Israel Shekel", "₪", "IL"},
        {"107", "Japan Yen", "¥", "JP"},
        {"108", "Jordan Dinar", "JOD", "JO"},
        {"109", "Kazakhstan Tenge", "лв", "KZ"},
        {"110", "Kenya Shilling", "KES", "KE"},
        {"112", "Kuwait Dinar", "KWD", "KW"},
        {"113", "Kyrgyzstan Som", "лв", "KG"},
        {"114", "Laos Kip", "₭", "LA"},
        {"115", "Latvia Lat", "Ls", "LV"},
        {"117", "Lesotho Loti", "L", "LS"},
        {"119", "Libya Dinar", "LYD", "LY"},
        {"121", "Lithuania Litas", "Lt", "LT"},
        {"123", "Macao Pataca", "MOP", "MO"},
        {"124", "Macedonia Denar", "ден", "MK"},
        {"125", "Madagascar Ariary", "MGA", "MG"},
        {"126", "Malawi Kwacha", "MK", "MW"},
        {"127", "Malaysia Ringgit", "RM", "MY"},
        {"128", "Maldives Rufiyaa", "Rf", "MV"},
        {"130", "Malta Lira", "MTL", "MT"},
        {"133", "Mauritania Ouguiya", "UM", "MR"},
        {"134", "Mauritius Rupee", "₨", "MU"},
        {"136", "Mexico Peso", "$", "MX"},
        {"138", "Moldova Leu", "MDL", "MD"},
        {"140", "Mongolia Tugrik", "₮", "MN"},
        {"142", "Morocco Dirham", "MAD", "MA"},
        {"143", "Mozambique Meticail", "MT", "MZ"},
        {"144", "Myanmar Kyat", "K", "MM"},
        {"147", "Nepal Rupee", "₨", "NP"},
        {"149", "Netherlands Antilles Guilder", "ƒ", "AN"},
        {"152", "Nicaragua Cordoba", "C$", "NI"},
        {"154", "Nigeria Naira", "₦", "NG"},
        {"157", "North Korea Won", "₩", "KP"},
        {"159", "Norway Krone", "kr", "NO"},
        {"160", "Oman Rial", "﷼", "OM"},
        {"161", "Pakistan Rupee", "₨", "PK"},
        {"163", "Palestinian Territory Shekel", "₪", "PS"},
        {"164", "Panama Balboa", "B/.", "PA"},
        {"165", "Papua New Guinea Kina", "PGK", "PG"},
        {"166", "Paraguay Guarani", "Gs", "PY"},
        {"167", "Peru Sol", "S/.", "PE"},
        {"168", "Philippines Peso", "Php", "PH"},
        {"170", "Poland Zloty", "zł", "PL"},
        {"173", "Qatar Rial", "﷼", "QA"},
        {"176", "Romania Leu", "lei", "RO"},
        {"184", "Samoa Tala", "WS$", "WS"},
        {"186", "Sao Tome and Principe Dobra", "Db", "ST"},
        {"187", "Saudi Arabia Rial", "﷼", "SA"},
        {"189", "Serbia and Montenegro Dinar", "Дин", "CS"},
        {"190", "Seychelles Rupee", "₨", "SC"},
        {"191", "Sierra Leone Leone", "Le", "SL"},
        {"193", "Slovakia Koruna", "Sk", "SK"},
        {"196", "Somalia Shilling", "S", "SO"},
        {"197", "South Africa Rand", "R", "ZA"},
        {"199", "South Korea Won", "₩", "KR"},
        {"201", "Sri Lanka Rupee", "₨", "LK"},
        {"202", "Sudan Dinar", "SDD", "SD"},
        {"204", "Svalbard and Jan Mayen Krone", "kr", "SJ"},
        {"205", "Swaziland Lilangeni", "SZL", "SZ"},
        {"206", "Sweden Krona", "kr", "SE"},
        {"210", "Tajikistan Somoni", "TJS", "TJ"},
        {"211", "Tanzania Shilling", "TZS", "TZ"},
        {"212", "Thailand Baht", "฿", "TH"},
        {"215", "Tonga Pa'anga", "T$", "TO"},
        {"217", "Tunisia Dinar", "TND", "TN"},
        {"218", "Turkey Lira", "YTL", "TR"},
        {"219", "Turkmenistan Manat", "m", "TM"},
        {"223", "Uganda Shilling", "UGX", "UG"},
        {"224", "Ukraine Hryvnia", "₴", "UA"},
        {"225", "United Arab Emirates Dirham", "AED", "AE"},
        {"229", "Uruguay Peso", "$U", "UY"},
        {"230", "Uzbekistan Som", "лв", "UZ"},
        {"231", "Vanuatu Vatu", "Vt", "VU"},
        {"233", "Venezuela Bolivar", "Bs", "VE"},
        {"234", "Vietnam Dong", "₫", "VN"},
        {"236", "Western Sahara Dirham", "MAD", "EH"},
        {"237", "Yemen Rial", "﷼", "YE"},
        {"238", "Zambia Kwacha", "ZK", "ZM"},
    };
    // The rows are a function-local static, built on the first call and kept until the program
    // ends, so callers may hold this reference. The fields point at string literals and nobody has
    // to free them.
    return rows;
}

// Makes one map per table row without filtering or sorting, so the position of a picker row equals
// its index in table().
void CurencyFiller::fillList(runtime::ui::PickerList& picker) {
    QVariantList rows;
    // QList counts with a signed type, hence the cast from the vector's unsigned size.
    rows.reserve(qsizetype(table().size()));
    for (const Currency& currency : table()) {
        QVariantMap row;
        // The literals are UTF-8 bytes and have to be decoded as such. The sign "€", for instance,
        // is the three bytes E2 82 AC and becomes one QString character; read as Latin-1 it would
        // become three wrong ones.
        row[ID] = QString::fromUtf8(currency.id);
        row[TEXT] = QString::fromUtf8(currency.label);
        row[SYMBOL] = QString::fromUtf8(currency.symbol);
        // With no asset store the flag is a null pointer and the row is still added, so the user
        // can choose every currency even when pictures are absent.
        runtime::TexturePtr flag =
            Rovu::assets ? Rovu::assets->findTexture(QString::fromUtf8(currency.flag)) : nullptr;
        // The pointer is stored in the variant under its own type, so a reader has to ask for a
        // runtime::TexturePtr to get it back. The key is set even for a null flag.
        row[ICON] = QVariant::fromValue(flag);
        rows.push_back(row);
    }
    // The rows are moved into the collection, not copied, so the local list must not be used after
    // this line.
    picker.setDataProvider(std::make_shared<runtime::ui::ListCollection>(std::move(rows)));
}
