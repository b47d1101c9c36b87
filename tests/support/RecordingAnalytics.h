#pragma once

#include "runtime/services/Analytics.h"

#include <QString>

#include <utility>
#include <vector>

// An analytics client that keeps what it is told, for tests that assert on the reports.
struct RecordingAnalytics : runtime::Analytics {
    // Each event as its name, then "name=value" per parameter.
    std::vector<QStringList> events;
    std::vector<std::pair<QString, QString>> errors;

    void start(const QString&, const QString&, bool) override {}
    void logEvent(const QString& name, const Parameters& parameters) override {
        QStringList line{name};
        for (const auto& [key, value] : parameters) {
            line << key + "=" + value;
        }
        events.push_back(line);
    }
    void logError(const QString& group, const QString& text) override { errors.emplace_back(group, text); }
    void stop() override {}
    bool isStarted() const override { return true; }

    // The error texts, in order.
    QStringList errorTexts() const {
        QStringList texts;
        for (const auto& error : errors) {
            texts << error.second;
        }
        return texts;
    }
};
