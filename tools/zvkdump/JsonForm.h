#pragma once

#include "runtime/amf/Result.h"
#include "runtime/amf/Value.h"

#include <QJsonValue>
#include <QString>

namespace zvkdump {

// The JSON spelling of AMF3 values (described in the tool's --help). Every AMF3 value has exactly one
// spelling, so JSON -> file -> JSON gives back the same text. Shared nodes are spelled out at each
// place they occur.
class JsonForm {
  public:
    // Fails only for a value whose shared nodes would spell out past the tool's size limits.
    static runtime::amf::Result<QJsonValue> toJson(const runtime::amf::Value& value);
    // Errors name the JSON path of the faulty value; their offset is 0.
    static runtime::amf::Result<runtime::amf::Value> fromJson(const QJsonValue& json);

    // Whole documents: any value at the top, objects indented.
    static runtime::amf::Result<QByteArray> write(const runtime::amf::Value& value);
    static runtime::amf::Result<runtime::amf::Value> read(const QByteArray& text);
};

}  // namespace zvkdump
