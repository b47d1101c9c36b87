// The runtime layer stands on Qt, the standard library and the platform libraries it realises
// (zlib, assimp) alone, and only its 3D engine talks to OpenGL. Checked on the sources, so a
// stray include or GL call fails here instead of waiting for a reader to notice.
#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

// Goes two levels up from the fixtures folder and down into the sources: with fixtures at
// /repo/tests/fixtures this is /repo/src/runtime. ROVU_FIXTURES therefore has to point into the
// source tree and not to a copy elsewhere.
QString runtimeFolder() {
    return QDir(QString::fromLocal8Bit(qgetenv("ROVU_FIXTURES"))).absoluteFilePath("../../src/runtime");
}

struct Source {
    QString path;  // relative to src/runtime
    QString text;
};

// Reads the headers and sources of all subfolders into memory, in whatever order the folder
// iterator yields them. A file that cannot be opened is left out of the list.
std::vector<Source> runtimeSources() {
    std::vector<Source> sources;
    const QDir root(runtimeFolder());
    QDirIterator it(root.path(), {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly)) {
            // The path is kept relative to the runtime folder, so that a test can tell a part of
            // the runtime by its prefix, such as gl3d/, wherever the checkout lies.
            sources.push_back({root.relativeFilePath(file.fileName()), QString::fromUtf8(file.readAll())});
        }
    }
    return sources;
}

// The C++ standard library headers (and the C ones it carries), by name.
const QSet<QString>& standardHeaders() {
    // Built on the first call and then shared, since it is asked for nearly every include in angle
    // brackets that is not Qt's.
    static const QSet<QString> names = {"algorithm",     "any",        "array",
                                        "atomic",        "bit",        "bitset",
                                        "cassert",       "cctype",     "cerrno",
                                        "cfloat",        "charconv",   "chrono",
                                        "climits",       "cmath",      "compare",
                                        "concepts",      "cstddef",    "cstdint",
                                        "cstdio",        "cstdlib",    "cstring",
                                        "ctime",         "deque",      "exception",
                                        "filesystem",    "functional", "initializer_list",
                                        "iomanip",       "ios",        "iosfwd",
                                        "iostream",      "istream",    "iterator",
                                        "limits",        "list",       "map",
                                        "memory",        "mutex",      "new",
                                        "numbers",       "numeric",    "optional",
                                        "ostream",       "queue",      "random",
                                        "ranges",        "ratio",      "set",
                                        "span",          "sstream",    "stack",
                                        "stdexcept",     "string",     "string_view",
                                        "system_error",  "tuple",      "type_traits",
                                        "typeindex",     "typeinfo",   "unordered_map",
                                        "unordered_set", "utility",    "variant",
                                        "vector",        "thread"};
    return names;
}

// Whether an include is one the runtime may have; the reason when not.
QString refusal(const QString& include, bool quoted) {
    if (quoted) {
        return include.startsWith("runtime/") ? QString() : "a header outside src/runtime";
    }
    const bool qt = include.startsWith('Q') || include.startsWith("Qt");
    // zlib for the codec's streams, assimp for 3DS models, POSIX and the C library to sync files and
    // folders to the disk and to hand freed memory back: the platform libraries the runtime wraps.
    const bool platform = include == "zlib.h" || include.startsWith("assimp/") || include == "fcntl.h" ||
                          include == "unistd.h" || include == "malloc.h";
    if (qt || platform || standardHeaders().contains(include)) {
        return QString();
    }
    return "neither Qt, the standard library nor a platform library of the runtime";
}

}  // namespace

TEST(RuntimeBoundary, IncludesOnlyItselfQtTheStandardLibraryAndItsPlatformLibraries) {
    const auto sources = runtimeSources();
    // With a wrong folder there would be nothing to object to and the test would pass, so a
    // minimum number of sources is required before any are checked.
    ASSERT_GT(sources.size(), 100u) << "the sources were not found under " << runtimeFolder().toStdString();
    // Group 1 is the opening bracket or quote and group 2 the name. The multiline option lets ^
    // match at every line start, and an include behind // is not matched, because only blanks may
    // stand before the #.
    static const QRegularExpression includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])",
                                                QRegularExpression::MultilineOption);
    QStringList offending;
    for (const Source& source : sources) {
        auto matches = includeLine.globalMatch(source.text);
        while (matches.hasNext()) {
            const auto match = matches.next();
            const QString reason = refusal(match.captured(2), match.captured(1) == "\"");
            if (!reason.isEmpty()) {
                // Offenders are gathered and reported together, so one run lists them all, each
                // with its file and reason.
                offending << source.path + ": " + match.captured(2) + " (" + reason + ")";
            }
        }
    }
    EXPECT_TRUE(offending.isEmpty()) << offending.join('\n').toStdString();
}

TEST(RuntimeBoundary, OnlyThe3DEngineCallsOpenGl) {
    // Looks for a word that starts with gl and a capital and is followed by a bracket: glClear(
    // matches, while global( and glm::vec3( do not. The search is on plain text, so a call written
    // in a comment or a string counts too.
    static const QRegularExpression glCall(R"(\bgl[A-Z][A-Za-z0-9]*\s*\()");
    QStringList offending;
    for (const Source& source : runtimeSources()) {
        // The 3D engine's folder is the one exception; moving or renaming it means changing this
        // prefix.
        if (source.path.startsWith("gl3d/")) {
            continue;
        }
        auto matches = glCall.globalMatch(source.text);
        while (matches.hasNext()) {
            offending << source.path + ": " + matches.next().captured(0);
        }
    }
    EXPECT_TRUE(offending.isEmpty()) << offending.join('\n').toStdString();
}
