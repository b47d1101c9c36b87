// A design of a gallery reply read from its "item" element: the fields, the defaults of what the
// element lacks, the thumbnail kept under the server, and edits that travel in the element itself.
#include "rovu/items/GalleryItem.h"

#include "rovu/main/Data.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDomDocument>

namespace {

class GalleryItemTest : public ::testing::Test {
  protected:
    // The old address is saved before the body overwrites the global, and the destructor puts it
    // back for later tests. The test address ends in a slash, as the relative paths are joined
    // straight to it.
    GalleryItemTest() : saved_(Data::domainNet) { Data::domainNet = "http://shop.test:8080/app/"; }
    ~GalleryItemTest() override { Data::domainNet = saved_; }

    // The attributes go into the XML text as they are, so callers have to escape markup
    // themselves, as in &lt;b&gt;.
    QDomElement item(const QString& attributes) {
        document.setContent("<gallery><item " + attributes + "/></gallery>");
        return document.documentElement().firstChildElement("item");
    }

    // A member, so that the tree behind a returned element outlives the call to item().
    QDomDocument document;

  private:
    QString saved_;
};

}  // namespace

TEST_F(GalleryItemTest, ReadsEveryAttributeAndGivesDefaultsForWhatIsMissing) {
    const GalleryItem full(item(R"(nazva="Hall" thumb="gallery/thumbs/4.png" file="gallery/files/4.zvk")"
                                R"( wid="1800" hei="2400" glub="600" opis="Two &lt;b&gt;doors&lt;/b&gt;")"
                                R"( price="64000" username="Anna" itemid="4" userID="101")"));
    EXPECT_EQ(full.nazva(), "Hall");
    // The thumbnail becomes a full address under Data::domainNet, while the file path below stays
    // relative as it was sent.
    EXPECT_EQ(full.thumbUrl(), "http://shop.test:8080/app/gallery/thumbs/4.png");
    EXPECT_EQ(full.fileUrl(), "gallery/files/4.zvk");
    EXPECT_EQ(full.wid() + " " + full.hei() + " " + full.glub(), "1800 2400 600");
    EXPECT_EQ(full.opis(), "Two <b>doors</b>") << "as sent, for a plain-text field";
    EXPECT_EQ(full.price(), "64000");
    EXPECT_EQ(full.userName(), "Anna");
    EXPECT_EQ(full.elementId(), "4");
    EXPECT_EQ(full.userId(), "101");
    EXPECT_TRUE(full.hasServerId());
    EXPECT_TRUE(full.valuta.isEmpty());

    // Missing ids read as "0" and the other missing fields as empty text; "0" in turn counts as
    // having no server id.
    const GalleryItem bare(item(QString()));
    EXPECT_EQ(bare.elementId(), "0");
    EXPECT_EQ(bare.userId(), "0");
    EXPECT_FALSE(bare.hasServerId());
    for (const QString& text : {bare.nazva(), bare.thumbUrl(), bare.fileUrl(), bare.wid(), bare.hei(),
                                bare.glub(), bare.opis(), bare.price(), bare.userName()}) {
        EXPECT_TRUE(text.isEmpty()) << text.toStdString();
    }

    // Built without any element, so the defaults must not depend on one being there.
    const GalleryItem none;
    EXPECT_EQ(none.elementId(), "0");
    EXPECT_TRUE(none.dataXML().isNull());
}

TEST_F(GalleryItemTest, OnlyAPositiveWholeIdCanGoToTheServer) {
    // "2.5" and "abc" show that the whole text has to be an integer; "0" is also what a missing id
    // reads as.
    for (const char* id : {"0", "-3", "abc", "2.5", ""}) {
        EXPECT_FALSE(GalleryItem(item(QString("itemid=\"%1\"").arg(id))).hasServerId()) << id;
    }
    EXPECT_TRUE(GalleryItem(item("itemid=\"12\"")).hasServerId());
}

TEST_F(GalleryItemTest, AThumbnailPathThatLeavesTheServerLoadsNothing) {
    // The second path goes down one folder and up two, so it ends above the base although it
    // begins inside it.
    for (const char* path : {"../../elsewhere.png", "gallery/../../x.png"}) {
        EXPECT_TRUE(GalleryItem(item(QString("thumb=\"%1\"").arg(path))).thumbUrl().isEmpty()) << path;
    }
    // One step down and one up stays within the base. The address is kept as written, with its
    // dots not resolved.
    EXPECT_EQ(GalleryItem(item(R"(thumb="gallery/../thumbs/1.png")")).thumbUrl(),
              "http://shop.test:8080/app/gallery/../thumbs/1.png");
}

TEST_F(GalleryItemTest, EditsAreWrittenIntoTheElementTheServerIsSent) {
    // Copies of a QDomElement refer to the same node, so edits made through the design can be read
    // back through this variable.
    const QDomElement element = item(R"(nazva="Hall" opis="Old" price="100" itemid="4")");
    GalleryItem design(element);
    design.setNazva("Hall 2");
    design.setOpis("New");
    design.setPrice("250");
    EXPECT_EQ(design.nazva(), "Hall 2");
    EXPECT_EQ(element.attribute("nazva"), "Hall 2");
    EXPECT_EQ(element.attribute("opis"), "New");
    EXPECT_EQ(element.attribute("price"), "250");
    EXPECT_EQ(design.dataXML(), element) << "the same element, not a copy";
    // An attribute that was not edited has to survive, since the id travels in the same element.
    EXPECT_EQ(element.attribute("itemid"), "4");
}
