#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <cmath>

// The mean difference per channel of two pictures seen at an eighth of their size, 0..255: small
// shifts of antialiasing and text rendering average out, a missing or misplaced control does not.
inline double coarseDifference(const QImage& a, const QImage& b) {
    const QSize coarse(a.width() / 8, a.height() / 8);
    const QImage x = a.scaled(coarse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_RGB32);
    const QImage y = b.scaled(coarse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_RGB32);
    double total = 0;
    for (int j = 0; j < coarse.height(); ++j) {
        for (int i = 0; i < coarse.width(); ++i) {
            const QRgb p = x.pixel(i, j);
            const QRgb q = y.pixel(i, j);
            total +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return total / (3.0 * coarse.width() * coarse.height());
}

// A picture held against its committed reference, loosely (coarseDifference below the tolerance).
// With ROVU_UPDATE_FIXTURES set the picture becomes the reference instead. A picture that differs
// is written into the temporary folder beside the reference's name, to be looked at.
inline testing::AssertionResult looksLikeReference(const QImage& picture, const QString& referencePath,
                                                   double tolerance = 3.0) {
    if (picture.isNull()) {
        return testing::AssertionFailure() << "no picture for " << referencePath.toStdString();
    }
    if (qEnvironmentVariableIsSet("ROVU_UPDATE_FIXTURES")) {
        QDir().mkpath(QFileInfo(referencePath).path());
        if (!picture.save(referencePath, "PNG")) {
            return testing::AssertionFailure() << "cannot write " << referencePath.toStdString();
        }
        return testing::AssertionSuccess();
    }
    const QImage reference(referencePath);
    if (reference.isNull()) {
        return testing::AssertionFailure() << "no reference at " << referencePath.toStdString();
    }
    if (reference.size() != picture.size()) {
        return testing::AssertionFailure() << referencePath.toStdString() << ": size differs";
    }
    const double difference = coarseDifference(picture, reference);
    if (difference >= tolerance) {
        const QString actual =
            QDir::temp().filePath(QFileInfo(referencePath).completeBaseName() + "-actual.png");
        picture.save(actual, "PNG");
        return testing::AssertionFailure() << referencePath.toStdString() << ": mean difference "
                                           << difference << ", the picture drawn is " << actual.toStdString();
    }
    return testing::AssertionSuccess();
}
