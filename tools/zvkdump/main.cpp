// zvkdump: design and settings files (zlib + AMF3, or bare AMF3) as JSON, and back.
#include "JsonForm.h"

#include "runtime/amf/ClassRegistry.h"
#include "runtime/amf/FileCodec.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Arguments are parsed in one pass, then control goes one of two ways: a dump reads a file,
// decodes it with the alias registry and prints the JSON form, while an encode parses JSON and
// writes a container file. Both directions meet in the runtime::amf value tree, so the JSON
// conversion and the file codec don't depend on each other here. Reading, decoding and converting
// each hand back a result that is tested before the next step runs, and a failure becomes a
// message on stderr plus the exit status.
const char* const kHelp = R"(Usage:
  zvkdump [--alias NAME]... FILE
      Print FILE (zlib + AMF3, or bare AMF3; told apart by the zlib header) as JSON on stdout.
  zvkdump [--alias NAME]... --encode JSON OUT [--bare]
      Read JSON (a file, or - for stdin) and write OUT as zlib + AMF3, or as bare AMF3 with --bare.
  zvkdump --help

Class aliases that decode into typed objects: the design file's
  "com.rovu.data.elements.RovuElementData;" and "com.rovu.data.DoorMaterialElement;;"
(the trailing ";" and ";;" belong to them), and each NAME given with --alias.
Any other alias in a file is an error.

JSON form, one spelling per AMF3 value:
  null, true, false                   null and the Booleans
  "text"                              string
  1.5, 160                            double: every plain JSON number is an AMF3 double
  {"int": 5}                          integer (29-bit signed, -268435456 to 268435455)
  {"double": "NaN"}                   double NaN; also "Infinity", "-Infinity" and "-0" (a number is
                                      accepted too)
  {"undefined": true}                 undefined
  {"date": 1700000000000}             date: milliseconds since 1970-01-01 UTC (or a special double)
  {"bytes": "BASE64"}                 byte array
  {"array": [V, ...], "assoc": [["key", V], ...]}
                                      array: dense part, then associative part ("assoc" may be left out)
  {"object": "ALIAS", "sealed": [["name", V], ...], "dynamic": [["name", V], ...]}
                                      object: "object": "" is anonymous; the key "dynamic" makes the
                                      object dynamic (an empty list for a dynamic object without
                                      members); "sealed" may be left out when empty; order is kept
  {"vector": "int", "items": [1, -2], "fixed": true}
  {"vector": "uint", "items": [4294967295]}
  {"vector": "double", "items": [1.5, "NaN"]}
  {"vector": "object", "type": "NAME", "items": [V, ...]}
                                      vectors; "fixed" is false when left out
A design file is {"object": "", "dynamic": [["x", "2400"], ...]}; a member record is
{"object": "com.rovu.data.elements.RovuElementData;", "sealed": [["position", 160], ...]}.
A node the file references twice is written out at both places, and encoding writes it twice.

Exit status: 0 on success, 1 when a file cannot be read, decoded or written, 2 on a usage error.
)";

// Returns the status instead of exiting, so callers can write "return usageError(...)". stderr
// keeps stdout free for JSON.
int usageError(const std::string& message) {
    std::fprintf(stderr, "zvkdump: %s\nTry zvkdump --help.\n", message.c_str());
    return 2;
}

int failure(const std::string& message) {
    std::fprintf(stderr, "zvkdump: %s\n", message.c_str());
    return 1;
}

// An empty file still counts as success with an empty array; judging the content is left to the
// decoders. On false, out is unchanged.
bool readInput(const QString& path, QByteArray& out) {
    QFile file;
    // The comma expression sets the name before opening, because file starts out nameless. Both
    // modes read through here, so "-" means stdin for a dump as well.
    const bool opened = path == "-" ? file.open(stdin, QIODevice::ReadOnly)
                                    : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (!opened) {
        return false;
    }
    out = file.readAll();
    return true;
}

// A view, not a copy: the array must outlive the span and must not be modified while the span is
// in use.
std::span<const std::uint8_t> bytesOf(const QByteArray& data) {
    return {reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<std::size_t>(data.size())};
}

int dump(const QString& path, const runtime::amf::ClassRegistry& registry) {
    QByteArray data;
    if (!readInput(path, data)) {
        return failure("cannot read " + path.toStdString());
    }
    auto value = runtime::amf::FileCodec::decode(bytesOf(data), registry);
    if (!value) {
        return failure(path.toStdString() + ": " + value.error().describe());
    }
    auto json = zvkdump::JsonForm::write(*value);
    if (!json) {
        return failure(path.toStdString() + ": " + json.error().message);
    }
    // Reached only after the whole value has been converted, so a decoding or conversion error
    // leaves stdout empty.
    std::fwrite(json->constData(), 1, static_cast<std::size_t>(json->size()), stdout);
    return 0;
}

int encode(const QString& jsonPath, const QString& outPath, runtime::amf::Container container) {
    QByteArray text;
    if (!readInput(jsonPath, text)) {
        return failure("cannot read " + jsonPath.toStdString());
    }
    auto value = zvkdump::JsonForm::read(text);
    if (!value) {
        return failure(jsonPath.toStdString() + ": " + value.error().message);
    }
    // Encoding finishes in memory before the output is opened, so a value that cannot be encoded
    // leaves an existing OUT alone.
    auto bytes = runtime::amf::FileCodec::encode(*value, container);
    if (!bytes) {
        return failure("cannot encode: " + bytes.error().describe());
    }
    // QSaveFile collects the data in a temporary file and replaces OUT only in commit(). The
    // checks short-circuit in order: if 300 of 500 bytes are written, the comparison fails,
    // commit() is skipped and the old OUT stays.
    QSaveFile out(outPath);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<qint64>(bytes->size())) !=
            static_cast<qint64>(bytes->size()) ||
        !out.commit()) {
        return failure("cannot write " + outPath.toStdString());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    runtime::amf::ClassRegistry registry{"com.rovu.data.elements.RovuElementData;",
                                         "com.rovu.data.DoorMaterialElement;;"};
    bool encodeMode = false;
    auto container = runtime::amf::Container::Zlib;
    std::vector<QString> paths;
    // Options and paths may be mixed in any order, so rules about their combination wait until the
    // loop is done.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        } else if (arg == "--alias") {
            // With "zvkdump --alias", argc is 2 and i is 1, so 2 >= 2 stops here before ++i could
            // step past the last argument.
            if (i + 1 >= argc) {
                return usageError("--alias needs a NAME");
            }
            registry.add(argv[++i]);
        } else if (arg == "--encode") {
            encodeMode = true;
        } else if (arg == "--bare") {
            container = runtime::amf::Container::Bare;
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
            // A lone "-" has size 1, fails the size test and is kept as a path.
            return usageError("unknown option " + arg);
        } else {
            paths.push_back(QString::fromLocal8Bit(argv[i]));
        }
    }
    if (encodeMode) {
        if (paths.size() != 2) {
            return usageError("--encode takes JSON and OUT");
        }
        return encode(paths[0], paths[1], container);
    }
    // Zlib is the default, so Bare at this point means --bare was given without --encode.
    if (container == runtime::amf::Container::Bare) {
        return usageError("--bare goes with --encode");
    }
    if (paths.size() != 1) {
        return usageError("expected one FILE");
    }
    return dump(paths[0], registry);
}
