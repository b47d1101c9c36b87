// The thumbnail rule of catalogue addresses and its undoing.
#include "rovu/items/ListItem.h"

#include <gtest/gtest.h>

// In these rows "th/" goes in after the first "server/1/"; a later one in the same path stays as
// it is, and a path without it comes back unchanged.
TEST(ListItemTest, TheThumbnailRuleTouchesOnlyItsFirstMatch) {
    const struct {
        const char* path;
        const char* thumbnail;
    } rules[] = {
        {"server/1/dsp/oak.jpg", "server/1/th/dsp/oak.jpg"},
        {"server/1/a/server/1/b.jpg", "server/1/th/a/server/1/b.jpg"},
        {"pictures/oak.jpg", "pictures/oak.jpg"},
    };
    for (const auto& rule : rules) {
        EXPECT_EQ(ListItem::thumbnailPath(rule.path), rule.thumbnail) << rule.path;
    }

    // The way back takes "th/" out after the first "server/1/" alone. In the second row the later
    // "server/1/th/" therefore remains.
    const struct {
        const char* address;
        const char* picture;
    } undone[] = {
        {"http://h/server/1/th/dsp/oak.jpg", "http://h/server/1/dsp/oak.jpg"},
        {"http://h/server/1/th/a/server/1/th/b.jpg", "http://h/server/1/a/server/1/th/b.jpg"},
        // Other "/th" folders are real folders.
        {"http://h/photos/th/oak.jpg", "http://h/photos/th/oak.jpg"},
        {"file:///home/me/Zarvik/materials/th/oak.jpg", "file:///home/me/Zarvik/materials/th/oak.jpg"},
    };
    for (const auto& u : undone) {
        EXPECT_EQ(ListItem::fullPicturePath(u.address), u.picture) << u.address;
    }
}
