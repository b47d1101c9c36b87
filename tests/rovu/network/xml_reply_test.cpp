// XML replies of the server: what is read, and the shapes that are refused before the DOM reads them.
#include "rovu/network/XmlReply.h"

#include <gtest/gtest.h>

namespace {

QByteArray nested(int depth) {
    return "<gallery>" + QByteArray("<a>").repeated(depth - 2) + "<item/>" +
           QByteArray("</a>").repeated(depth - 2) + "</gallery>";
}

QByteArray withAttributes(int count) {
    QByteArray item = "<item";
    for (int i = 0; i < count; ++i) {
        item += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(i) + "\"";
    }
    return "<gallery>" + item + "/></gallery>";
}

}  // namespace

TEST(XmlReplyTest, AReplyIsReadOnlyWhenItIsXmlWithinTheDepthAndAttributeLimits) {
    const struct {
        const char* what;
        QByteArray body;
        bool read;
    } cases[] = {
        {"a gallery list", "<gallery currency=\"USD\"><item itemid=\"1\"/><item itemid=\"2\"/></gallery>",
         true},
        {"no XML", "complete=0&msg=no+xml", false},
        {"broken XML", "<gallery><item></gallery>", false},
        {"an empty reply", "", false},
        {"as deep as allowed", nested(XmlReply::kMaxDepth), true},
        // The DOM took a minute over a reply of 80000 nested elements (560 kB).
        {"one element deeper", nested(XmlReply::kMaxDepth + 1), false},
        {"as many attributes as allowed", withAttributes(XmlReply::kMaxAttributes), true},
        // ... and over one element of 160000 attributes (1.3 MB).
        {"one attribute more", withAttributes(XmlReply::kMaxAttributes + 1), false},
        {"quoted signs in values", "<gallery><item nazva=\"a=b &gt; c\" opis='\"=\"'/></gallery>", true},
        {"a document type", "<!DOCTYPE gallery SYSTEM \"gallery.dtd\"><gallery/>", true},
        // Attributes declared once are added to every element: 20000 took a second.
        {"a document type that declares", "<!DOCTYPE gallery [<!ATTLIST item a CDATA \"x\">]><gallery/>",
         false},
    };
    for (const auto& c : cases) {
        const std::optional<QDomElement> root = XmlReply::root(c.body);
        EXPECT_EQ(root.has_value(), c.read) << c.what;
        if (root) {
            EXPECT_EQ(root->tagName(), "gallery") << c.what;
        }
    }
    const std::optional<QDomElement> list = XmlReply::root(cases[0].body);
    ASSERT_TRUE(list);
    EXPECT_EQ(XmlReply::children(*list, "item").size(), 2);
}
