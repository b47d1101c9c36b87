// The application keeps its floors: the design model and the layout-board engine know nothing of the
// interface or the 3D view, the controllers reach into the interface only where they put a widget
// into it, and the start-up classes are known only to each other. Checked on the sources, so a stray
// include fails here instead of waiting for a reader to notice.
#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <functional>

namespace {

QString sourceFolder() {
    return QDir(QString::fromLocal8Bit(qgetenv("ROVU_FIXTURES"))).absoluteFilePath("../../src");
}

// Every source of src/ outside the runtime layer (which has its own test), by its path relative to
// src/, with the files it includes that lie in src/.
QMap<QString, QStringList> applicationIncludes() {
    static const QRegularExpression includeLine(R"re(^\s*#\s*include\s*"([^"]+)")re",
                                                QRegularExpression::MultilineOption);
    QMap<QString, QStringList> includes;
    const QDir root(sourceFolder());
    QDirIterator it(root.path(), {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = root.relativeFilePath(it.next());
        QFile file(root.filePath(path));
        if (path.startsWith("runtime/") || !file.open(QIODevice::ReadOnly)) {
            continue;
        }
        QStringList own;
        auto matches = includeLine.globalMatch(QString::fromUtf8(file.readAll()));
        while (matches.hasNext()) {
            const QString included = matches.next().captured(1);
            if (QFileInfo::exists(root.filePath(included))) {
                own << included;
            }
        }
        includes.insert(path, own);
    }
    return includes;
}

bool under(const QString& path, const QStringList& folders) {
    for (const QString& folder : folders) {
        if (path.startsWith(folder)) {
            return true;
        }
    }
    return false;
}

// The includes of `from` that lie under the folders, directly or through the headers it includes,
// each as the chain that leads there ("a.cpp > b.h > iface/c.h").
QStringList reaching(const QMap<QString, QStringList>& includes, const QString& from,
                     const QStringList& folders) {
    QStringList found;
    QSet<QString> seen{from};
    QList<QStringList> paths{{from}};
    while (!paths.isEmpty()) {
        const QStringList path = paths.takeFirst();
        for (const QString& next : includes.value(path.last())) {
            if (seen.contains(next)) {
                continue;
            }
            seen.insert(next);
            if (under(next, folders)) {
                found << (path + QStringList{next}).join(" > ");
            } else {
                paths << (path + QStringList{next});
            }
        }
    }
    return found;
}

// "file: include" for each include of one file by another that the rule refuses.
QStringList refused(const std::function<bool(const QString& file, const QString& included)>& refuses) {
    QStringList offending;
    const auto includes = applicationIncludes();
    for (auto it = includes.begin(); it != includes.end(); ++it) {
        for (const QString& included : it.value()) {
            if (refuses(it.key(), included)) {
                offending << it.key() + ": " + included;
            }
        }
    }
    return offending;
}

}  // namespace

TEST(ApplicationBoundary, TheModelAndTheBoardEngineKnowNeitherTheInterfaceNorThe3DView) {
    const auto includes = applicationIncludes();
    ASSERT_GT(includes.size(), 100) << "the sources were not found under " << sourceFolder().toStdString();
    QStringList offending;
    for (auto it = includes.begin(); it != includes.end(); ++it) {
        if (under(it.key(), {"scheme/", "rovu/data/"})) {
            offending << reaching(includes, it.key(), {"iface/", "quarlend/"});
        }
    }
    EXPECT_TRUE(offending.isEmpty()) << offending.join('\n').toStdString();
}

TEST(ApplicationBoundary, TheBoardEngineStandsOnTheCoreTheDimensionLinesAndTheMemberRecordAlone) {
    // The rest of rovu/ (the boards, elements, controllers and views) is built on the engine.
    const QStringList beneath = {"rovu/main/Data.h", "rovu/signals/", "rovu/outline/",
                                 "rovu/data/elements/RovuElementData.h"};
    const QStringList offending = refused([&](const QString& file, const QString& included) {
        return file.startsWith("scheme/") && included.startsWith("rovu/") && !under(included, beneath);
    });
    EXPECT_TRUE(offending.isEmpty()) << offending.join('\n').toStdString();
}

TEST(ApplicationBoundary, RovuReachesIntoTheInterfaceOnlyFromTheListedFiles) {
    // Each of these builds the frame or puts the interface's own widgets or looks into it.
    const QMap<QString, QString> allowed = {
        {"rovu/main/Rovu.cpp", "the application root creates the interface frame and installs its theme"},
        {"rovu/main/Visualizator.cpp", "the 2D layer stack is made of the interface's layer containers"},
        {"rovu/controller/CostController.cpp", "puts the total button into the header"},
        {"rovu/controller/HeaderController.cpp", "puts the material pickers into the header"},
        {"rovu/controller/MessegeController.cpp",
         "puts the notice list and the camera button into the header"},
        {"rovu/controller/SettingController.cpp", "puts the settings button into the header"},
        {"rovu/controller/TipController.cpp", "puts the tip's label and buttons over the frame"},
        {"rovu/items/MessageItem.cpp", "a notice shows the theme's error icon until its sender sets another"},
    };
    QSet<QString> listedAndUsed;
    const QStringList offending = refused([&](const QString& file, const QString& included) {
        if (!file.startsWith("rovu/") || !included.startsWith("iface/")) {
            return false;
        }
        listedAndUsed.insert(file);
        return !allowed.contains(file);
    });
    EXPECT_TRUE(offending.isEmpty()) << offending.join('\n').toStdString();
    // A listed file that no longer includes the interface leaves the list.
    for (auto it = allowed.begin(); it != allowed.end(); ++it) {
        EXPECT_TRUE(listedAndUsed.contains(it.key()))
            << it.key().toStdString() << " (" << it.value().toStdString() << ")";
    }
}

TEST(ApplicationBoundary, OnlyTheStartUpClassesKnowEachOther) {
    // The start-up builds the application, never the other way round: the root is handed what it
    // needs from the start-up objects.
    const QStringList startClasses = {"MobileStarterVusk.h", "RovuStarter.h", "DurUvev.h"};
    const QStringList offending = refused([&](const QString& file, const QString& included) {
        return file.contains('/') && startClasses.contains(included);
    });
    EXPECT_TRUE(offending.isEmpty()) << offending.join('\n').toStdString();
}
