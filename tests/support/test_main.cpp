// One main for every test program: a QApplication exists for the whole run, since display objects,
// fonts and pictures need one.
#include <gtest/gtest.h>
#include <QApplication>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

namespace {
// Mesa's driver is unloaded at exit, before the leak checker reports; leaks inside it would then
// come from an unknown module that no suppression can name. Kept loaded, they match "swrast_dri".
const bool kDriverKeptLoaded =
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE) != nullptr;
}  // namespace
#endif

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
