#pragma once

#include <QString>

// The header pickers. For now only the command texts other components already name; the pickers and
// their bus are added to this class later.
class HeaderController {
  public:
    // The fibreboard picture for the second picker (not the same text as Signals::CHANGE_DVP_MATERIAL).
    static inline const QString CHANGE_DVP_MATERIAL = QStringLiteral("CHANGE_DVP_MATERIAL");
};
