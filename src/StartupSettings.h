#pragma once

#include <QString>

#include <optional>

namespace runtime {
class Analytics;
}

// The settings file as the start-up reads it: one zlib stream holding one anonymous AMF3 object
// whose string members "language", "currency", "tile", "tips" and "local" are the settings.
// A missing file gives the defaults silently; an unreadable one gives the defaults and one "LOAD"
// error to analytics.
struct StartupSettings {
    std::optional<QString> language;  // set only when the file stores one
    QString currency;
    bool tile = false;
    bool tips = true;
    bool local = false;

    static StartupSettings read(const QString& path, runtime::Analytics& analytics);

    // The interface language: a stored one unchanged; else Russian for the device languages "ru",
    // "uk", "be", "kk" and "az"; else English.
    static QString chooseLanguage(const QString& deviceLanguage, const std::optional<QString>& stored);

    // Writes the values into the global state and the two flags that own them.
    void apply() const;
};
