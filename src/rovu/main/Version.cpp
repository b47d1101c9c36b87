#include "rovu/main/Version.h"
