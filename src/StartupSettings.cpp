/*
 * Turns the stored settings into a StartupSettings value and, as a separate step, into global
 * state. read goes through opening, inflating, decoding and an object check; the first stage that
 * fails reports its own number and returns the defaults. Members are filled in only after the last
 * check, so a bad file never leaves a half-read mixture.
 */
#include "StartupSettings.h"

#include "rovu/controller/LocalParserController.h"
#include "rovu/controller/TipController.h"
#include "rovu/main/Data.h"
#include "runtime/amf/Decoder.h"
#include "runtime/amf/Object.h"
#include "runtime/amf/Zlib.h"
#include "runtime/services/Analytics.h"

#include <QFile>

namespace {

// Error numbers of the "SETTINGS LOAD ERROR" report.
enum LoadError { kUnreadable = 1, kNotZlib = 2, kNotAmf = 3, kNotAnObject = 4 };

// Settings files are a few dozen bytes; anything far larger is not one.
constexpr qint64 kMaxSettingsBytes = 64 * 1024;

void reportLoadError(runtime::Analytics& analytics, int number, const QString& message) {
    // The parts are joined without separators: an oversized file gives "SETTINGS LOAD ERROR1file
    // too large".
    analytics.logError("LOAD", "SETTINGS LOAD ERROR" + QString::number(number) + message);
}

// Gives nullopt when the object yields no string of that name, so a caller can tell this from an
// empty text.
std::optional<QString> stringMember(const runtime::amf::Object& object, const char* name) {
    if (const std::string* value = object.string(name)) {
        return QString::fromStdString(*value);
    }
    return std::nullopt;
}

}  // namespace

StartupSettings StartupSettings::read(const QString& path, runtime::Analytics& analytics) {
    StartupSettings settings;
    QFile file(path);
    if (!file.exists()) {
        return settings;
    }
    // The size is tested only after a successful open, which is why isOpen() can tell the two
    // failures apart.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxSettingsBytes) {
        reportLoadError(analytics, kUnreadable, file.isOpen() ? "file too large" : file.errorString());
        return settings;
    }
    const QByteArray bytes = file.readAll();
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    auto inflated = runtime::amf::Zlib::uncompress({data, static_cast<std::size_t>(bytes.size())});
    if (!inflated) {
        reportLoadError(analytics, kNotZlib, QString::fromStdString(inflated.error().describe()));
        return settings;
    }
    auto decoded = runtime::amf::Decoder(runtime::amf::ClassRegistry{}).decode(*inflated);
    if (!decoded) {
        reportLoadError(analytics, kNotAmf, QString::fromStdString(decoded.error().describe()));
        return settings;
    }
    auto object = decoded->toObject();
    if (!object || !object->isAnonymous()) {
        reportLoadError(analytics, kNotAnObject, "settings are not an object");
        return settings;
    }
    settings.language = stringMember(*object, "language");
    settings.currency = stringMember(*object, "currency").value_or(QString());
    // An empty optional never equals a string, so a missing member gives false here and for
    // "local".
    settings.tile = stringMember(*object, "tile") == QStringLiteral("true");
    // Without the member the default of true stays; with it, anything but the exact text "true"
    // turns tips off.
    if (object->has("tips")) {
        settings.tips = stringMember(*object, "tips") == QStringLiteral("true");
    }
    settings.local = stringMember(*object, "local") == QStringLiteral("true");
    return settings;
}

QString StartupSettings::chooseLanguage(const QString& deviceLanguage, const std::optional<QString>& stored) {
    if (stored) {
        // An empty stored text still counts as stored and is returned.
        return *stored;
    }
    static const QStringList russian = {"ru", "uk", "be", "kk", "az"};
    return russian.contains(deviceLanguage) ? QStringLiteral("ru") : QStringLiteral("en");
}

void StartupSettings::apply() const {
    Data::MONEY = currency;
    // A false tile leaves Data::TILE as it was, while the currency is written even when empty.
    if (tile) {
        Data::TILE = true;
    }
    TipController::enableTips = tips;
    LocalParserController::localMode = local;
}
