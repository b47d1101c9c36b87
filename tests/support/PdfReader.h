#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Reads a PDF back the way a user's viewer would, through poppler's command-line tools (installed
// by scripts/deps): the page count, the text of one page, one page as a picture; and its catalogue
// through qpdf's.
class PdfReader {
  public:
    explicit PdfReader(const QByteArray& pdf) : path_(dir_.filePath(QStringLiteral("read.pdf"))) {
        QFile file(path_);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(pdf);
        }
    }

    // 0 when the tool cannot read the document.
    int pageCount() const {
        static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                              QRegularExpression::MultilineOption);
        return pages.match(run(QStringLiteral("pdfinfo"), {path_})).captured(1).toInt();
    }

    // The text of a page (from 1), in reading order with the layout's blanks kept.
    QString text(int page) const {
        const QString number = QString::number(page);
        return QString::fromUtf8(run(QStringLiteral("pdftotext"),
                                     {"-layout", "-enc", "UTF-8", "-f", number, "-l", number, path_, "-"}));
    }

    // A page (from 1) drawn at that many dots per inch; null when it cannot be drawn.
    QImage page(int page, int dpi) const {
        const QString number = QString::number(page);
        const QString stem = dir_.filePath(QStringLiteral("page%1").arg(page));
        run(QStringLiteral("pdftoppm"),
            {"-png", "-r", QString::number(dpi), "-f", number, "-l", number, "-singlefile", path_, stem});
        return QImage(stem + QStringLiteral(".png"));
    }

    // The document's catalogue as qpdf reads it: its keys with their values as qpdf's JSON writes
    // them (a name as "/Name", a reference as "N 0 R"); empty when it cannot be read.
    QJsonObject catalogue() const {
        const QJsonObject objects = qpdfJson().value(QStringLiteral("qpdf")).toArray().at(1).toObject();
        const QString root = objects.value(QStringLiteral("trailer"))
                                 .toObject()
                                 .value(QStringLiteral("value"))
                                 .toObject()
                                 .value(QStringLiteral("/Root"))
                                 .toString();
        return objects.value(QStringLiteral("obj:") + root)
            .toObject()
            .value(QStringLiteral("value"))
            .toObject();
    }

    // The reference of the first page ("N 0 R").
    QString firstPage() const {
        return qpdfJson()
            .value(QStringLiteral("pages"))
            .toArray()
            .at(0)
            .toObject()
            .value(QStringLiteral("object"))
            .toString();
    }

  private:
    QJsonObject qpdfJson() const {
        return QJsonDocument::fromJson(
                   run(QStringLiteral("qpdf"), {"--json=2", "--json-key=pages", "--json-key=qpdf", path_}))
            .object();
    }

    static QByteArray run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(30000) || process.exitCode() != 0) {
            return QByteArray();
        }
        return process.readAllStandardOutput();
    }

    QTemporaryDir dir_;
    QString path_;
};
