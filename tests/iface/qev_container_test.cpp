/*
 * Checks a display layer that shows visuals owned by others and keeps its own record of them
 * beside the display list. The two orders differ: children stand in stacking order, while the
 * record keeps the order of first adding. The tests follow both through adding, removing and
 * clearing, and through visuals destroyed by their owner while still on the layer.
 */
#include "iface/QevContainer.h"

#include "runtime/display/Quad.h"

#include <gtest/gtest.h>

#include <optional>

using runtime::Quad;

TEST(QevContainer, AddsMovesRemovesAndClearsWithoutDeleting) {
    QevContainer layer("doors");
    Quad a(1, 1, Qt::red), b(1, 1, Qt::green), panel(1, 1, Qt::blue);
    layer.addItem(&a);
    layer.addItem(&b);
    layer.addItem(&a);  // already here: moves to the top, one entry
    EXPECT_EQ(layer.getChildAt(1), &a);
    // Adding a again put it above b on the display, but its place in the record did not change.
    EXPECT_EQ(layer.holder(), (std::vector<runtime::DisplayObject*>{&a, &b}));

    layer.addItemAt(&panel, 0);  // a door panel picture goes under every line
    EXPECT_EQ(layer.getChildAt(0), &panel);

    Quad stranger(1, 1, Qt::black);
    layer.removeItem(&stranger);  // not here: nothing changes, nothing breaks
    EXPECT_EQ(layer.numChildren(), 3);

    Quad byOtherMeans(1, 1, Qt::white);
    layer.addChild(&byOtherMeans);
    layer.removeItem(&byOtherMeans);  // taken off the display although never recorded
    EXPECT_EQ(byOtherMeans.parent(), nullptr);
    // The record is still a, b, panel; the panel was recorded last although it was put at the
    // bottom of the display.
    EXPECT_EQ(layer.holder().size(), 3u);

    layer.removeItem(&b);
    EXPECT_EQ(b.parent(), nullptr);
    EXPECT_EQ(layer.holder(), (std::vector<runtime::DisplayObject*>{&a, &panel}));

    layer.clearAll();
    EXPECT_EQ(layer.numChildren(), 0);
    EXPECT_TRUE(layer.holder().empty());
    EXPECT_EQ(a.parent(), nullptr) << "cleared visuals still exist, owned by their elements";
}

TEST(QevContainer, AVisualDeletedByItsOwnerLeavesTheHolder) {
    QevContainer layer;
    auto* line = new Quad(2, 2, Qt::red);
    layer.addItem(line);
    delete line;
    EXPECT_EQ(layer.numChildren(), 0);
    EXPECT_TRUE(layer.holder().empty());
    layer.removeItem(nullptr);  // harmless
}

TEST(QevContainer, AVisualAtTheAddressOfADeletedOneIsRecordedAfresh) {
    QevContainer layer;
    Quad first(1, 1, Qt::red);
    layer.addItem(&first);
    // The optional builds each Quad in the same storage, so the second has the address of the
    // first. An entry left over from the first would make the new one look already recorded.
    std::optional<Quad> slot;
    slot.emplace(1, 1, Qt::green);
    layer.addItem(&*slot);
    slot.reset();  // deleted by its owner while on the layer
    slot.emplace(1, 1, Qt::blue);
    layer.addItem(&*slot);
    EXPECT_EQ(layer.holder(), (std::vector<runtime::DisplayObject*>{&first, &*slot}));
    layer.removeItem(&*slot);
    EXPECT_EQ(slot->parent(), nullptr);
    EXPECT_EQ(layer.holder(), (std::vector<runtime::DisplayObject*>{&first}));
}
