#pragma once

// The whole AMF3 codec: values, the decoder and encoder, zlib and whole files.
#include "runtime/amf/Array.h"
#include "runtime/amf/ClassRegistry.h"
#include "runtime/amf/Decoder.h"
#include "runtime/amf/Encoder.h"
#include "runtime/amf/FileCodec.h"
#include "runtime/amf/Limits.h"
#include "runtime/amf/Nodes.h"
#include "runtime/amf/Object.h"
#include "runtime/amf/Result.h"
#include "runtime/amf/Value.h"
#include "runtime/amf/Zlib.h"
