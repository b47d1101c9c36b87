#pragma once

#include "runtime/amf/ClassRegistry.h"

// The class aliases under which design files hold typed records: the member record and the panel
// material record. Decoding a design with any other registry either refuses these records or lets
// unexpected classes through.
class RecordAliases {
  public:
    RecordAliases() = delete;

    static runtime::amf::ClassRegistry registry();
};
