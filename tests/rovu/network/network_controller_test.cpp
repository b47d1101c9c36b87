// Addresses from the server's XML stay under the base address.
#include "rovu/network/NetworkController.h"

#include "rovu/main/Data.h"
#include "runtime/gl3d/Mesh.h"

#include <gtest/gtest.h>

// The base is put in front of the path unchanged, so even a path opening with two slashes stays on
// the same host. What counts is how far ".." climbs: "server/../server/1/a.jpg" returns to the
// base and passes, while "server/../../x.jpg" ends one level above it and gives "".
TEST(NetworkControllerAddressTest, ServerPathsResolveOnlyUnderTheBaseAddress) {
    const QString saved = Data::domainNet;
    Data::domainNet = "http://shop.test:8080/app/";
    const struct {
        const char* path;
        const char* address;  // "" refused
    } cases[] = {
        {"server/1/dsp/oak.jpg", "http://shop.test:8080/app/server/1/dsp/oak.jpg"},
        {"/gallery/files/3.zvk", "http://shop.test:8080/app//gallery/files/3.zvk"},
        {"server/../server/1/a.jpg", "http://shop.test:8080/app/server/../server/1/a.jpg"},
        {"//evil.test/x.jpg", "http://shop.test:8080/app///evil.test/x.jpg"},
        {"../admin/x.jpg", ""},
        {"server/../../x.jpg", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NetworkController::underBase(c.path), QString(c.address)) << c.path;
    }
    Data::domainNet = saved;
}

TEST(NetworkControllerModelTest, TheRoundedShelfModelIsLoadedScaled) {
    // Cleared first, so the model found afterwards can only come from this constructor.
    Data::ROUNDED = nullptr;
    NetworkController controller(nullptr);
    ASSERT_TRUE(Data::ROUNDED);
    EXPECT_DOUBLE_EQ(Data::ROUNDED->scaleX(), 60);
    EXPECT_DOUBLE_EQ(Data::ROUNDED->scaleZ(), 60);
    Data::ROUNDED = nullptr;
}
