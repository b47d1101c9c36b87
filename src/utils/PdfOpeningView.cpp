#include "utils/PdfOpeningView.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <memory>

PdfOpeningView::Rewritten PdfOpeningView::singlePageFitted(const QByteArray& pdf) {
    try {
        QPDF document;
        document.setSuppressWarnings(true);
        document.processMemoryFile("document.pdf", pdf.constData(), std::size_t(pdf.size()));
        const std::vector<QPDFObjectHandle>& pages = document.getAllPages();
        if (pages.empty()) {
            return {pdf, QStringLiteral("the document has no page")};
        }
        QPDFObjectHandle catalogue = document.getRoot();
        catalogue.replaceKey("/PageLayout", QPDFObjectHandle::newName("/SinglePage"));
        QPDFObjectHandle opening = QPDFObjectHandle::newArray();
        opening.appendItem(pages.front());
        opening.appendItem(QPDFObjectHandle::newName("/Fit"));
        catalogue.replaceKey("/OpenAction", opening);

        QPDFWriter writer(document);
        writer.setOutputMemory();
        // The pages' streams are copied as they are: the text and the pictures do not change.
        writer.setStreamDataMode(qpdf_s_preserve);
        writer.write();
        const std::shared_ptr<Buffer> written = writer.getBufferSharedPointer();
        return {
            QByteArray(reinterpret_cast<const char*>(written->getBuffer()), qsizetype(written->getSize())),
            QString()};
    } catch (const std::exception& e) {
        return {pdf, QString::fromLocal8Bit(e.what())};
    }
}
