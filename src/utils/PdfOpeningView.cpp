#include "utils/PdfOpeningView.h"

// qpdf's C interface: its C++ headers do not compile with clang 14 in C++20 against libstdc++ 12
// (a vector of a class not yet complete), and the fuzzers are built with clang.
#include <qpdf/qpdf-c.h>

namespace {

// One qpdf document, cleaned up (with every handle and buffer it gave) when it goes out of scope.
class QpdfDocument {
  public:
    QpdfDocument() : data_(qpdf_init()) { qpdf_set_suppress_warnings(data_, QPDF_TRUE); }
    ~QpdfDocument() { qpdf_cleanup(&data_); }
    QpdfDocument(const QpdfDocument&) = delete;
    QpdfDocument& operator=(const QpdfDocument&) = delete;

    qpdf_data data() const { return data_; }
    // The latest error's text, once; empty when there was none.
    QString takeError() const {
        if (!qpdf_has_error(data_)) {
            return QString();
        }
        return QString::fromLocal8Bit(qpdf_get_error_full_text(data_, qpdf_get_error(data_)));
    }

  private:
    qpdf_data data_;
};

}  // namespace

PdfOpeningView::Rewritten PdfOpeningView::singlePageFitted(const QByteArray& pdf) {
    QpdfDocument document;
    qpdf_data q = document.data();
    const auto failed = [&](const QString& fallback) {
        const QString error = document.takeError();
        return Rewritten{pdf, error.isEmpty() ? fallback : error};
    };
    if (qpdf_read_memory(q, "document.pdf", pdf.constData(), static_cast<unsigned long long>(pdf.size()),
                         nullptr) &
        QPDF_ERRORS) {
        return failed(QStringLiteral("the document cannot be read"));
    }
    const int pages = qpdf_get_num_pages(q);
    if (pages < 0) {
        return failed(QStringLiteral("the document's pages cannot be read"));
    }
    if (pages == 0) {
        return {pdf, QStringLiteral("the document has no page")};
    }
    const qpdf_oh catalogue = qpdf_get_root(q);
    qpdf_oh_replace_key(q, catalogue, "/PageLayout", qpdf_oh_new_name(q, "/SinglePage"));
    const qpdf_oh opening = qpdf_oh_new_array(q);
    qpdf_oh_append_item(q, opening, qpdf_get_page_n(q, 0));
    qpdf_oh_append_item(q, opening, qpdf_oh_new_name(q, "/Fit"));
    qpdf_oh_replace_key(q, catalogue, "/OpenAction", opening);
    if (qpdf_has_error(q)) {
        return failed(QStringLiteral("the document's catalogue cannot be changed"));
    }

    if (qpdf_init_write_memory(q) & QPDF_ERRORS) {
        return failed(QStringLiteral("the document cannot be written"));
    }
    // The pages' streams are copied as they are: the text and the pictures do not change.
    qpdf_set_stream_data_mode(q, qpdf_s_preserve);
    if (qpdf_write(q) & QPDF_ERRORS) {
        return failed(QStringLiteral("the document cannot be written"));
    }
    const unsigned char* written = qpdf_get_buffer(q);
    if (!written) {
        return failed(QStringLiteral("the document was not written"));
    }
    return {QByteArray(reinterpret_cast<const char*>(written), qsizetype(qpdf_get_buffer_length(q))),
            QString()};
}
