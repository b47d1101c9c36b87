/*
 * Checks that SaveOpenController joins a folder and a file name under the root set in the
 * environment, and gives an empty string for a name or folder it refuses.
 */
#include "rovu/controller/SaveOpenController.h"

#include <gtest/gtest.h>
#include <QDir>

TEST(SaveOpenControllerPaths, StoredFilesStayInsideTheirFolders) {
    qputenv("ROVU_STORAGE_DIR", "/tmp/rovu-store");
    qputenv("ROVU_DOCUMENTS_DIR", "/tmp/rovu-docs");
    EXPECT_EQ(SaveOpenController::getFile("settings", "settings.txt"),
              "/tmp/rovu-store/settings/settings.txt");
    EXPECT_EQ(SaveOpenController::getFile("save", "rovu3.zvk"), "/tmp/rovu-store/save/rovu3.zvk");
    EXPECT_EQ(SaveOpenController::getFileSave("Zarvik/gallery", "Шкаф 1.jpg"),
              "/tmp/rovu-docs/Zarvik/gallery/Шкаф 1.jpg");
    for (const char* bad : {"", ".", "..", "../x.zvk", "a/b.zvk", "a\\b.zvk", "/etc/passwd", "x\n.zvk"}) {
        EXPECT_EQ(SaveOpenController::getFileSave("Zarvik", QString::fromUtf8(bad)), "") << bad;
    }
    // The folder is checked as well as the name: here the name is fine and the folder alone causes
    // the refusal.
    EXPECT_EQ(SaveOpenController::getFile("../etc", "x"), "");
    EXPECT_EQ(SaveOpenController::getFile("", "x"), "");
    qunsetenv("ROVU_STORAGE_DIR");
    qunsetenv("ROVU_DOCUMENTS_DIR");
}
