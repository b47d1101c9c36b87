#pragma once

#include <memory>
#include <vector>

class SchemeElement;

// One entry of a board's store: the member and its position when it was last recorded. Design
// storage and the dimension lines read stores as arrays of these.
struct StoreRecord {
    std::shared_ptr<SchemeElement> elementValue;
    double elementPosition = 0;
};

using Store = std::vector<StoreRecord>;
