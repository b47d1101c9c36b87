// The PDF's opening view: a document of the composer, rewritten, asks to be shown one page at a
// time with its first page fitted whole, and reads back with the same text and the same pictures.
#include "utils/PdfOpeningView.h"

#include "utils/PdfComposer.h"

#include "support/PdfReader.h"

#include <gtest/gtest.h>

#include <QJsonArray>

namespace {

QImage picture(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

TEST(PdfOpeningView, TheDocumentOpensOnePageAtATimeItsFirstPageFittedWholeAndReadsTheSame) {
    // The sample mixes Cyrillic, currency signs, a superscript and letter groups such as "ffi" and
    // "fi" that fonts may join, so a rewrite that damaged the mapping from glyphs back to
    // characters shows up when the page texts are compared.
    QString text = QStringLiteral("Заказ № 17\nДСП «Дуб»: 4.50 м² : 1200 ₴\noffice fit\n");
    for (int i = 1; i <= 70; ++i) {
        text += QStringLiteral("строка %1\n").arg(i);
    }
    const QByteArray written = PdfComposer::compose(picture(300, 200, QColor(0x20, 0x40, 0x60)),
                                                    picture(200, 300, QColor(0x80, 0x30, 0x10)), text,
                                                    QStringLiteral("DejaVu Sans"));
    const PdfOpeningView::Rewritten rewritten = PdfOpeningView::singlePageFitted(written);
    ASSERT_TRUE(rewritten.problem.isEmpty()) << rewritten.problem.toStdString();

    const PdfReader before(written);
    const PdfReader after(rewritten.pdf);
    const QJsonObject catalogue = after.catalogue();
    EXPECT_EQ(catalogue.value("/PageLayout").toString(), "/SinglePage");
    // An empty first page reference has to stop the test here, since the array comparison below
    // builds its expected value from it.
    ASSERT_FALSE(after.firstPage().isEmpty());
    EXPECT_EQ(catalogue.value("/OpenAction").toArray(), QJsonArray({after.firstPage(), "/Fit"}));
    EXPECT_TRUE(before.catalogue().value("/OpenAction").isUndefined()) << "Qt's writer sets none";

    ASSERT_EQ(after.pageCount(), before.pageCount());
    for (int page = 1; page <= before.pageCount(); ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(after.text(page), before.text(page));
        const QImage drawn = after.page(page, 50);
        // Two null images compare equal in Qt, so without this check a page that failed to draw in
        // both documents would pass as unchanged.
        ASSERT_FALSE(drawn.isNull());
        EXPECT_EQ(drawn, before.page(page, 50));
    }
    EXPECT_TRUE(after.text(2).contains(QStringLiteral("1200 ₴")));
}

// The three inputs are no bytes at all, a PDF header with nothing usable behind it, and 5000 bytes
// without a header. Each must come back byte for byte in pdf with a reason in problem, so the
// caller still holds the original bytes after a failure.
TEST(PdfOpeningView, WhatIsNoPdfComesBackAsItWasWithTheReason) {
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("%PDF-1.4\nnot really"), QByteArray(5000, 'x')}) {
        const PdfOpeningView::Rewritten rewritten = PdfOpeningView::singlePageFitted(bytes);
        EXPECT_EQ(rewritten.pdf, bytes);
        EXPECT_FALSE(rewritten.problem.isEmpty());
    }
}

}  // namespace
