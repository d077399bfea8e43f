/*
 * Checks that the environment variable wins over the desktop's file, which in turn wins over the
 * folder below the home.
 */
#include "platform/user_folders.h"

#include <gtest/gtest.h>

#include "support/scoped_variable.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

TEST(UserFolders, DocumentsFolderFollowsTheVariableThenTheDesktopThenTheHome) {
  TempFolder home;
  const ScopedVariable variables[] = {{"HOME", home.Path()}, {"XDG_CONFIG_HOME", {}}, {"XDG_DOCUMENTS_DIR", {}}};
  EXPECT_EQ(DocumentsFolder(), home.Path("Documents"));

  // The second line is commented out with `#`, so its "/old" must not be taken for the folder.
  home.Write(".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Meine Dokumente\"\n#XDG_DOCUMENTS_DIR=\"/old\"\n");
  EXPECT_EQ(DocumentsFolder(), home.Path("Meine Dokumente"));

  const ScopedVariable chosen("XDG_DOCUMENTS_DIR", "/card");
  EXPECT_EQ(DocumentsFolder(), "/card");
}

}  // namespace
}  // namespace orvane
