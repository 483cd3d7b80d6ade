// The production provider bundle, with and without a release repository.
#include <gtest/gtest.h>

#include <type_traits>

#include "window/launcher_services.h"

using sov::launcher::LauncherServices;

// Checks which providers a LauncherServices bundle holds in three cases. A default bundle points
// only at the shared clock and random source, system() with an empty repository adds dialogs,
// processes, desktop and locks, and a repository name adds the update services as well. The two
// assertions keep the type move-only, so a bundle changes hands and is not duplicated.
static_assert(std::is_move_constructible_v<LauncherServices>);
static_assert(!std::is_copy_constructible_v<LauncherServices>);

TEST(LauncherServices, DefaultBundleHasOnlyTheSharedClockAndRandom) {
    const LauncherServices services;
    EXPECT_EQ(services.dialogs, nullptr);
    EXPECT_EQ(services.processes, nullptr);
    EXPECT_EQ(services.locks, nullptr);
    EXPECT_EQ(services.desktop, nullptr);
    EXPECT_TRUE(services.issue_repository.isEmpty());
    // Compared by address: the bundle refers to the shared instance and has none of its own.
    EXPECT_EQ(services.clock, &sov::launcher::ClockProvider::system());
    EXPECT_EQ(services.random, &sov::launcher::RandomProvider::system());
}

TEST(LauncherServices, WithoutRepositoryThereAreNoUpdateServices) {
    const LauncherServices services = LauncherServices::system(QString());
    EXPECT_NE(services.dialogs, nullptr);
    EXPECT_NE(services.processes, nullptr);
    EXPECT_NE(services.desktop, nullptr);
    EXPECT_NE(services.locks, nullptr);
    EXPECT_EQ(services.updates, nullptr);
    EXPECT_EQ(services.downloads, nullptr);
    EXPECT_EQ(services.tools, nullptr);
    EXPECT_EQ(services.installer, nullptr);
    EXPECT_TRUE(services.issue_repository.isEmpty());
}

TEST(LauncherServices, WithRepositoryTheUpdateServicesExist) {
    LauncherServices services = LauncherServices::system(QStringLiteral("veyl/native"));
    EXPECT_NE(services.updates, nullptr);
    EXPECT_NE(services.downloads, nullptr);
    EXPECT_NE(services.tools, nullptr);
    EXPECT_NE(services.installer, nullptr);
    EXPECT_EQ(services.issue_repository, "veyl/native");
    // After a move the services must be found in the new bundle.
    const LauncherServices moved = std::move(services);
    EXPECT_NE(moved.updates, nullptr);
}
