#pragma once

namespace rovu {
// The version text analytics is started with.
inline constexpr const char* kAnalyticsVersion = "1";
}  // namespace rovu
