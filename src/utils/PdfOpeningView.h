#pragma once

#include <QByteArray>
#include <QString>

// How a PDF asks to be opened: one page at a time (the single-page layout), the first page fitted
// whole into the window. Qt's writer cannot say so; this rewrites the document's catalogue after
// the writer is done, leaving every page, text and picture as it is.
class PdfOpeningView {
  public:
    PdfOpeningView() = delete;

    struct Rewritten {
        QByteArray pdf;   // the rewritten document, or the one given when it could not be rewritten
        QString problem;  // empty when it was rewritten
    };

    static Rewritten singlePageFitted(const QByteArray& pdf);
};
