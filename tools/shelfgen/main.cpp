// Writes the rounded-shelf model as a 3DS file:
//   shelfgen assets/models/rounded_shelf.3ds
// (or build the target regenerate_shelf_model). The file is committed; the engine's tests check that
// it matches what this program writes.

#include "RoundedShelfModel.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.3ds\n", argv[0]);
        return 2;
    }
    const std::vector<std::uint8_t> bytes = shelfgen::RoundedShelfModel::file();
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("wrote %zu bytes to %s\n", bytes.size(), argv[1]);
    return 0;
}
