// The currency table as a picker shows it: 127 rows in their fixed order, each with its flag from
// the embedded assets, and a fresh collection for every picker.
#include "rovu/controller/CurencyFiller.h"

#include "EmbedAssets.h"
#include "rovu/main/Rovu.h"
#include "runtime/assets/AssetManager.h"
#include "runtime/ui/ListCollection.h"
#include "runtime/ui/PickerList.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QVariantMap>

namespace {

using C = CurencyFiller;

// Loads the embedded assets into the global Rovu::assets before each test and drops them after it,
// because the flags in the filled rows are compared with the textures this manager holds.
class CurencyFillerTest : public ::testing::Test {
  protected:
    CurencyFillerTest() {
        Rovu::assets = std::make_shared<runtime::AssetManager>();
        Rovu::assets->enqueue(EmbedAssets::list());
        // Loading goes step by step: loadNext is called until its result reaches 1.0, so the
        // textures are there before a test fills a picker.
        while (Rovu::assets->loadNext() < 1.0) {
        }
    }
    ~CurencyFillerTest() override { Rovu::assets.reset(); }

    // Goes through the picker's data provider rather than the filler itself, so the tests see the
    // rows a user would be offered.
    QVariantList filled() {
        C::fillList(picker);
        return picker.dataProvider()->items();
    }

    runtime::ui::PickerList picker;
};

TEST_F(CurencyFillerTest, HoldsTheWholeTableWithUniqueIdsAndEveryFlag) {
    const QVariantList rows = filled();
    ASSERT_EQ(rows.size(), 127);
    QSet<QString> ids;
    for (const QVariant& value : rows) {
        const QVariantMap row = value.toMap();
        const QString id = row.value(C::ID).toString();
        EXPECT_FALSE(id.isEmpty());
        ids.insert(id);
        EXPECT_FALSE(row.value(C::SYMBOL).toString().isEmpty()) << id.toStdString();
        EXPECT_NE(row.value(C::ICON).value<runtime::TexturePtr>(), nullptr)
            << "no flag for " << id.toStdString();
    }
    // A set keeps one copy of a repeated id, so two rows sharing an id would leave fewer than 127
    // here.
    EXPECT_EQ(ids.size(), 127);
}

TEST_F(CurencyFillerTest, KeepsItsFixedOrderLabelsAndSymbolsAsTheyStand) {
    const QVariantList rows = filled();
    ASSERT_EQ(rows.size(), 127);
    auto field = [&](int row, const QString& name) { return rows.at(row).toMap().value(name).toString(); };
    // The general rows first, with their ids from 240, then the countries by label, ids rising.
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(field(row, C::ID), QString::number(240 + row));
    }
    // Starts at 6 because each row is compared with the one before it. Row 5 is the first country,
    // and its id is below the 244 of row 4, so comparing those two would fail.
    for (int row = 6; row < rows.size(); ++row) {
        EXPECT_LT(field(row - 1, C::ID).toInt(), field(row, C::ID).toInt()) << row;
        EXPECT_LT(field(row - 1, C::TEXT), field(row, C::TEXT)) << row;
    }
    const struct {
        int row;
        const char* id;
        const char* label;
        const char* symbol;
        const char* flag;
    } samples[] = {
        {0, "240", "EURO", "€", "eu"},
        {2, "242", "FRANC", "₣", "franc"},
        {4, "244", "РУБЛЬ", "руб.", "RU"},
        {36, "76", "French Southern Territories Euro ", "€", "TF"},
        {48, "100", "Iran Rial", "﷼", "IR"},
        {78, "149", "Netherlands Antilles Guilder", "ƒ", "AN"},
        {97, "189", "Serbia and Montenegro Dinar", "Дин", "CS"},
        {126, "238", "Zambia Kwacha", "ZK", "ZM"},
    };
    for (const auto& sample : samples) {
        EXPECT_EQ(field(sample.row, C::ID), sample.id);
        EXPECT_EQ(field(sample.row, C::TEXT), QString::fromUtf8(sample.label));
        EXPECT_EQ(field(sample.row, C::SYMBOL), QString::fromUtf8(sample.symbol));
        // Compares texture pointers, so the row must hold the very texture the manager returns for
        // that flag name, not an equal picture.
        EXPECT_EQ(rows.at(sample.row).toMap().value(C::ICON).value<runtime::TexturePtr>(),
                  Rovu::assets->findTexture(sample.flag))
            << sample.flag;
    }
}

TEST_F(CurencyFillerTest, EveryPickerOwnsItsRows) {
    runtime::ui::PickerList other;
    C::fillList(picker);
    C::fillList(other);
    const runtime::ui::ListCollectionPtr first = picker.dataProvider();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, other.dataProvider());
    C::fillList(picker);
    EXPECT_NE(picker.dataProvider(), first) << "a second fill builds a fresh collection";
    // Taking a row out of one picker's collection must leave the other at 127, which shows that
    // the rows are not shared.
    other.dataProvider()->removeAt(0);
    EXPECT_EQ(picker.dataProvider()->length(), 127);
}

}  // namespace
