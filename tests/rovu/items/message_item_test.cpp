/*
 * Builds notices from their codes and checks the texts, the flags, the rebuild after a language
 * change and what disposal leaves. The texts depend on two globals, the table in Rovu::assets and
 * Data::language, so both are set before an item is built and put back afterwards.
 */
#include "rovu/items/MessageItem.h"

#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "support/AppTextTable.h"

#include <gtest/gtest.h>

namespace {

// The application's own text table.
class MessageItemTest : public ::testing::Test {
  protected:
    void SetUp() override { useApplicationTextTable(); }
    void TearDown() override {
        Rovu::assets.reset();
        Data::language = "en";
    }
};

}  // namespace

TEST_F(MessageItemTest, SolutionBlockOfTheDrawerNoticeInEnglish) {
    Data::language = "en";
    // The second argument comes back as popUpFlag; addAnyWay stays false without being asked for.
    MessageItem item(2, true);
    EXPECT_EQ(item.itemName, "Planing problems");
    EXPECT_EQ(item.itemDescrition, "Drawer is too long ");
    EXPECT_EQ(item.itemSolution,
              "\n" + Data::getString("solution") +
                  "\n\n1. Remove or replace drawer \n2. make drawer shorter\n3. make door longer");
    EXPECT_TRUE(item.popUpFlag);
    EXPECT_FALSE(item.addAnyWay);
}

TEST_F(MessageItemTest, LanguageChangeRebuildsTheTextsAndUnknownCodesStayEmpty) {
    Data::language = "en";
    MessageItem item(2);
    Data::language = "ru";
    // The item stores its texts, so the new language reaches it through this call.
    item.updateLanguage();
    EXPECT_EQ(item.itemName, "Ошибка планирования");
    EXPECT_TRUE(item.itemSolution.contains("1. Убрать ящик, перенести за дверь"));

    // A code without an entry raises no error: the lookups give empty text, and only the heading
    // is added around it.
    MessageItem unknown(99);
    EXPECT_EQ(unknown.itemName, "");
    EXPECT_EQ(unknown.itemSolution, "\n" + Data::getString("solution") + "\n") << "the heading alone";

    // Disposal empties the name but keeps the code.
    item.disposeError();
    EXPECT_TRUE(item.itemName.isEmpty());
    EXPECT_EQ(item.itemCode, 2);
}
