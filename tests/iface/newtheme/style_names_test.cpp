// Every style name the application's code asks for has a look in the application theme, or is one
// of the few names that take their kind's default look on purpose. The names are read from the
// source itself, so screens added later are checked as they land: a name asked for in a call that
// sets style names (addStyleName, setCustom...StyleName, Alert::show) is resolved from a literal or
// from the string constant it names, and a name that is not registered fails the test.
#include "iface/newtheme/NewTheme.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <map>
#include <vector>

namespace {

// Names without a look of their own: their controls look like unnamed ones of their kind.
const QStringList kDefaultLookNames = {
    NewTheme::BUTTON_3D_BIG, NewTheme::TIP_LABEL, NewTheme::FINAL_TEXT_INPUT, NewTheme::LANG_LIST,
    NewTheme::SETTING_LIST, NewTheme::MATERIAL_LIST_PICKER, NewTheme::SETING_CONTAINER,
    // The halves of a slider that names no track style.
    QStringLiteral("track 21"), QStringLiteral("trad horyz ma"), QStringLiteral("trac vaert"),
    QStringLiteral("track vert max")};

using Sources = std::map<QString, QString>;  // path -> text

// The text with comments blanked out (line breaks kept, so offsets keep their line).
QString withoutComments(const QString& text) {
    // The text is edited in place and blanked characters become spaces, so its length does not
    // change and an offset found in the result also fits the file as read.
    QString out = text;
    enum { Code, Line, Block, String, Char } state = Code;
    for (int i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        const QChar next = i + 1 < out.size() ? out[i + 1] : QChar();
        switch (state) {
            case Code:
                if (c == '/' && next == '/') {
                    state = Line;
                    out[i] = ' ';
                } else if (c == '/' && next == '*') {
                    state = Block;
                    out[i] = ' ';
                } else if (c == '"') {
                    state = String;
                } else if (c == '\'') {
                    state = Char;
                }
                break;
            case Line:
                // The line break ends the comment and is left standing, because lineAt counts line
                // breaks to report where a call is.
                if (c == '\n') {
                    state = Code;
                } else {
                    out[i] = ' ';
                }
                break;
            case Block:
                if (c == '*' && next == '/') {
                    // Both closing characters are blanked at once and the slash is stepped over.
                    // Otherwise the slash would be read again as code and could open a new comment
                    // with the character after it.
                    out[i] = out[i + 1] = ' ';
                    ++i;
                    state = Code;
                } else if (c != '\n') {
                    out[i] = ' ';
                }
                break;
            case String:
            case Char:
                // An escaped character is skipped, so the quote in \" does not end the literal.
                // Literal contents are kept, since the style names are read from them later.
                if (c == '\\') {
                    ++i;
                } else if ((state == String && c == '"') || (state == Char && c == '\'')) {
                    state = Code;
                }
                break;
        }
    }
    return out;
}

int lineAt(const QString& text, qsizetype offset) {
    return int(text.left(offset).count('\n')) + 1;
}

// Splits at top-level commas.
QStringList arguments(const QString& list) {
    QStringList parts;
    // One depth serves all three kinds of bracket. In `t, f(a, b), {1, 2}` the inner commas are
    // met at depth 1, so the list splits into three parts.
    int depth = 0;
    bool inString = false;
    QString current;
    for (int i = 0; i < list.size(); ++i) {
        const QChar c = list[i];
        if (inString) {
            // The backslash and the character after it are copied together, so an escaped quote
            // cannot end the string and expose a later comma as a separator.
            if (c == '\\' && i + 1 < list.size()) {
                current += c;
                current += list[++i];
                continue;
            }
            inString = c != '"';
        } else if (c == '"') {
            inString = true;
        } else if (c == '(' || c == '{' || c == '[') {
            ++depth;
        } else if (c == ')' || c == '}' || c == ']') {
            --depth;
        } else if (c == ',' && depth == 0) {
            // The comma itself is dropped. A blank argument between two commas still becomes a
            // part, which keeps the later ones at their positions; collectAsks picks the style
            // name by position.
            parts << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    // A blank remainder adds nothing, so a call without arguments gives an empty list and not a
    // list with one empty part.
    if (!current.trimmed().isEmpty()) {
        parts << current.trimmed();
    }
    return parts;
}

// The argument text of the call whose opening parenthesis is at open.
QString callArguments(const QString& text, qsizetype open) {
    // The opening parenthesis at open raises the depth to 1, and the one that brings it back to 0
    // ends the call. For `("a)", g(x))` the result is `"a)", g(x)`, as the parenthesis inside the
    // string is not counted.
    int depth = 0;
    bool inString = false;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            return text.mid(open + 1, i - open - 1);
        }
    }
    // The text ended before the call was closed; the empty result splits into no arguments.
    return {};
}

// A string constant found in the source, stored under its name. The file and owner tell apart
// constants that share a name; the text is what stands between the quotes, with escapes left as
// written.
struct Constant {
    QString file;
    QString owner;  // the class it is declared in, or empty
    QString text;
};

// One style name requested by one call. A conditional argument gives two of these with the same
// place.
struct Ask {
    QString where;  // file:line
    QString name;   // empty when the argument could not be resolved
    QString argument;
};

// Works in two passes over the comment-free text: first the constants of every source, then the
// calls in the callers. The order matters because a call may name a constant from a file that
// comes later in path order.
class StyleNameScan {
  public:
    explicit StyleNameScan(const Sources& sources, const QStringList& callers) {
        for (const auto& [path, text] : sources) {
            stripped_[path] = withoutComments(text);
            collectConstants(path, stripped_[path]);
        }
        for (const QString& path : callers) {
            // Each caller must also be a key of the sources, or at() throws std::out_of_range.
            collectAsks(path, stripped_.at(path));
        }
    }
    const std::vector<Ask>& asks() const { return asks_; }

  private:
    void collectConstants(const QString& path, const QString& text) {
        // The part before the brace may not contain a semicolon, so a forward declaration such as
        // `class Look;` is not taken for the start of a class.
        static const QRegularExpression classes(QStringLiteral(R"re(\b(?:class|struct)\s+(\w+)[^;{]*\{)re"));
        static const QRegularExpression definitions(QStringLiteral(
            R"re(\b([A-Za-z_]\w*)\s*(?:=|\{)\s*(?:QStringLiteral|QString|QLatin1String)?\s*\(?\s*"((?:[^"\\]|\\.)*)"\s*\)?)re"));
        std::vector<std::pair<qsizetype, QString>> owners;
        for (auto m = classes.globalMatch(text); m.hasNext();) {
            const auto found = m.next();
            owners.emplace_back(found.capturedStart(), found.captured(1));
        }
        for (auto m = definitions.globalMatch(text); m.hasNext();) {
            const auto found = m.next();
            QString owner;
            for (const auto& [at, name] : owners) {
                // The owners are in text order, so the last one that starts before the definition
                // wins. With no class above it, the owner stays empty.
                if (at < found.capturedStart()) {
                    owner = name;
                }
            }
            // Equal names are all kept, so Look::TYPO and Other::TYPO can both be looked up under
            // TYPO and told apart by owner.
            constants_.emplace(found.captured(1), Constant{path, owner, found.captured(2)});
        }
    }

    void collectAsks(const QString& path, const QString& text) {
        static const QRegularExpression calls(QStringLiteral(
            R"re(\b(addStyleName|setCustom\w*StyleName|styleNameList\(\)\s*\.\s*add|Alert::show)\s*\()re"));
        for (auto m = calls.globalMatch(text); m.hasNext();) {
            const auto found = m.next();
            // The pattern ends with the opening parenthesis, so the last matched character is
            // where callArguments has to start.
            const QStringList args = arguments(callArguments(text, found.capturedEnd() - 1));
            QString argument;
            if (found.captured(1) == QLatin1String("Alert::show")) {
                // toolkit, title, message, buttons, icon, style name, modal
                if (args.size() < 6) {
                    // With fewer than six arguments the call names no style, so there is nothing
                    // to check.
                    continue;
                }
                argument = args[5];
            } else if (!args.isEmpty()) {
                argument = args[0];
            }
            // A declaration of such a function names a parameter, not a style.
            static const QRegularExpression parameter(QStringLiteral(R"re(^const\s|&\s*\w+$)re"));
            if (parameter.match(argument).hasMatch()) {
                continue;
            }
            // The place is that of the call's first character, also when the argument stands on a
            // later line.
            const QString where = QStringLiteral("%1:%2").arg(path).arg(lineAt(text, found.capturedStart()));
            for (const QString& alternative : alternatives(argument)) {
                // An empty name asks for no style. This also drops the blank argument left by a
                // call without any.
                if (alternative == QLatin1String("QString()") || alternative.isEmpty()) {
                    continue;
                }
                asks_.push_back(Ask{where, resolve(path, alternative), alternative});
            }
        }
    }

    // A conditional argument asks for either of its names (formatted code spaces the colon).
    static QStringList alternatives(const QString& argument) {
        // The condition may hold no quote, so a question mark inside a literal does not make a
        // conditional. The colon needs space on both sides, which keeps `Other::TYPO` whole in
        // `wide ? Other::TYPO : GOOD`.
        static const QRegularExpression conditional(QStringLiteral(R"re(^[^?"]*\?\s*(.+?)\s+:\s+(.+)$)re"));
        const auto m = conditional.match(argument);
        if (m.hasMatch()) {
            return {m.captured(1).trimmed(), m.captured(2).trimmed()};
        }
        return {argument.trimmed()};
    }

    QString resolve(const QString& path, const QString& argument) const {
        static const QRegularExpression literal(QStringLiteral(
            R"re(^(?:QStringLiteral|QString|QLatin1String)?\s*\(?\s*"((?:[^"\\]|\\.)*)"\s*\)?$)re"));
        // Only the last qualifier counts as the owner: `a::Look::TYPO` gives the owner Look and
        // the name TYPO. Calls and member accesses do not match and stay unresolved.
        static const QRegularExpression constant(QStringLiteral(R"re(^(?:(?:\w+::)*(\w+)::)?(\w+)$)re"));
        if (const auto m = literal.match(argument); m.hasMatch()) {
            return m.captured(1);
        }
        const auto m = constant.match(argument);
        if (!m.hasMatch()) {
            return {};
        }
        const QString owner = m.captured(1);
        const QString name = m.captured(2);
        const auto [first, last] = constants_.equal_range(name);
        // The path without its last suffix joins a source with its header: iface/Look.cpp and
        // iface/Look.h both give iface/Look.
        const QString pairStem = QFileInfo(path).path() + '/' + QFileInfo(path).completeBaseName();
        QStringList texts;
        QStringList nearby;
        for (auto it = first; it != last; ++it) {
            const Constant& c = it->second;
            // A qualified name must match the owner; an unqualified one accepts constants of any
            // class.
            if (!owner.isEmpty() && c.owner != owner) {
                continue;
            }
            texts << c.text;
            const QString stem = QFileInfo(c.file).path() + '/' + QFileInfo(c.file).completeBaseName();
            if (c.file == path || stem == pairStem) {
                nearby << c.text;
            }
        }
        // A constant from the same file or its header wins, even if unrelated files give the same
        // name another text.
        if (!nearby.isEmpty()) {
            return nearby.first();
        }
        // Farther away, the name counts when all candidates agree on one text. An unqualified TYPO
        // that could be "blue buton" or "card view" gives a null string, which is reported as
        // untellable.
        texts.removeDuplicates();
        return texts.size() == 1 ? texts.first() : QString();
    }

    std::map<QString, QString> stripped_;
    std::multimap<QString, Constant> constants_;
    std::vector<Ask> asks_;
};

// What is wrong with the asks: names that cannot be told, and names without a look.
QStringList faults(const StyleNameScan& scan, const NewTheme& theme) {
    QStringList found;
    for (const Ask& ask : scan.asks()) {
        // Null marks an unresolved argument, so resolve must return a null string, and not an
        // empty literal, when it fails.
        if (ask.name.isNull()) {
            found << QStringLiteral(
                         "%1: cannot tell the style name of \"%2\"; pass a literal or a string constant")
                         .arg(ask.where, ask.argument);
        } else if (!theme.hasStyleNamed(ask.name) && !kDefaultLookNames.contains(ask.name)) {
            found << QStringLiteral("%1: no look is registered for \"%2\"").arg(ask.where, ask.name);
        }
    }
    return found;
}

Sources readTree(const QString& root, QStringList* callers) {
    Sources sources;
    QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        // Paths are relative to the root, which the runtime/ check below relies on and which keeps
        // the reported places short.
        const QString relative = QDir(root).relativeFilePath(path);
        sources[relative] = QString::fromUtf8(file.readAll());
        // The toolkit's own parts are named by the toolkit; its constants still resolve names.
        if (!relative.startsWith(QLatin1String("runtime/"))) {
            *callers << relative;
        }
    }
    return sources;
}

QString sourceRoot() {
    return QDir(QString::fromLocal8Bit(qgetenv("ROVU_FIXTURES")) + "/../../src").absolutePath();
}

}  // namespace

TEST(StyleNames, EveryNameTheCodeAsksForHasALookOrTakesTheDefaultOnPurpose) {
    QStringList callers;
    const Sources sources = readTree(sourceRoot(), &callers);
    // This must stop the test: a wrong root would give no sources, hence no asks and no faults.
    ASSERT_GT(sources.size(), 50u) << "the source is at " << sourceRoot().toStdString();
    const StyleNameScan scan(sources, callers);
    const NewTheme theme;

    QStringList asked;
    for (const Ask& ask : scan.asks()) {
        asked << ask.name;
    }
    // The scan must see the names the built parts ask for, or it checks nothing.
    for (const QString& name : {NewTheme::MASSEGE_LIST, NewTheme::NO_BG_BUTTON, NewTheme::NO_BG_BUTTON_WHITE,
                                NewTheme::TIP_LABEL, NewTheme::BUTTON_3D_BIG, NewTheme::FINAL_CONTAINER}) {
        EXPECT_TRUE(asked.contains(name)) << name.toStdString();
    }
    const QStringList found = faults(scan, theme);
    EXPECT_TRUE(found.isEmpty()) << found.join('\n').toStdString();
}

TEST(StyleNames, AMisspeltOrUntellableNameIsReported) {
    const Sources sources = {
        {"iface/Look.h",
         "class Look {\n static inline const QString GOOD = QStringLiteral(\"blue btn\");\n"
         " static inline const QString TYPO = QStringLiteral(\"blue buton\");\n};\n"},
        {"iface/Other.h",
         "class Other {\n static inline const QString TYPO = QStringLiteral(\"card view\");\n};\n"},
        {"iface/Look.cpp",
         "void f() {\n"
         "  a->addStyleName(GOOD);\n"
         "  b->addStyleName(Look::TYPO);\n"
         "  c->addStyleName(QStringLiteral(\"no bg btn\"));\n"
         "  d->setCustomListStyleName(\"mesage list\");\n"
         "  // e->addStyleName(\"commented out\");\n"
         "  f->addStyleName(nameFromSomewhere);\n"
         "  Alert::show(t, a, b, {}, nullptr, wide ? Other::TYPO : QStringLiteral(\"lodaer alert\"));\n"
         "}\n"}};
    // The headers supply constants but are not callers, so just the calls in Look.cpp are checked.
    const StyleNameScan scan(sources, {"iface/Look.cpp"});
    const NewTheme theme;
    EXPECT_EQ(
        faults(scan, theme),
        QStringList({"iface/Look.cpp:3: no look is registered for \"blue buton\"",
                     "iface/Look.cpp:5: no look is registered for \"mesage list\"",
                     "iface/Look.cpp:7: cannot tell the style name of \"nameFromSomewhere\"; pass a literal "
                     "or a string constant",
                     "iface/Look.cpp:8: no look is registered for \"lodaer alert\""}));
}
