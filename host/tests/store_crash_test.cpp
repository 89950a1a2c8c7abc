/*
 * Kills a helper process in the middle of saving, again and again, and checks that what is left on
 * disk decrypts to a complete saved text. Each round starts the helper at a higher save number,
 * waits for its first output, kills it after a short random delay, and then reads the files from
 * the test process. The rounds share one project folder, so later ones save over what the earlier
 * kills left.
 */
#include "support/store_fixture.h"

#include "project_store.h"
#include "project_versions.h"
#include "tools/crash_text.h"

#include <csignal>
#include <poll.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace quillane::host;
using namespace quillane::host::testing;

namespace {

using StoreCrash = StoreTest;

// The number of the save whose text `text` is, or -1.
long save_number(std::string const& text)
{
    if (!text.starts_with("save "))
        return -1;
    // atol stops at the first character that is not a digit, so the number alone proves little.
    // Building the full text again for that number and comparing it turns a cut or mixed text into
    // -1.
    long n = std::atol(text.c_str() + 5);
    return crash_text(n) == text ? n : -1;
}

// Starts the crash helper at save `first`, lets it save once and a random while more, and kills it.
void run_and_kill(std::mt19937& random, long first, char const* mode)
{
    std::string helper = std::string(QUILLANE_BIN_DIR) + "/store_crash_helper";
    std::string first_text = std::to_string(first);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(ready[1], STDOUT_FILENO);
        // A null mode ends the argument list early, so the helper then gets only the save number.
        execl(helper.c_str(), helper.c_str(), first_text.c_str(), mode, static_cast<char*>(nullptr));
        // _exit leaves the child without running the test program's exit handlers.
        _exit(127);
    }
    // With the parent's write end closed, poll also returns when the helper dies before its first
    // save, and does not sit out the 20 seconds.
    close(ready[1]);
    pollfd wait_for_save {ready[0], POLLIN, 0};
    poll(&wait_for_save, 1, 20000);
    close(ready[0]);
    // Then anywhere within the next few saves.
    usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // An ordinary exit, such as the 127 after a failed execl, fails here.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the helper stopped by itself, status " << status;
}

}

TEST_F(StoreCrash, a_save_killed_at_any_moment_leaves_the_old_or_the_new_file_whole)
{
    // The fixed seed repeats the same delays on every run, though the point each one hits still
    // depends on the machine.
    std::mt19937 random(20240611);
    int const kills = 300;
    long newest_seen = -1;
    int checked = 0;
    for (int kill = 0; kill < kills; ++kill) {
        // Round 3 starts at save 300000, so its numbers lie above those of round 2 as long as a
        // round makes fewer than 100000 saves. That is why the number found may never go down.
        ASSERT_NO_FATAL_FAILURE(run_and_kill(random, kill * 100000L, nullptr));

        auto file = projects() / "Crash test.quillane";
        if (!std::filesystem::exists(file))
            continue;
        auto text = open_project_file(key(), read_file(file));
        ASSERT_TRUE(text) << "after kill " << kill << " the file does not decrypt";
        long n = save_number(*text);
        ASSERT_GE(n, 0) << "after kill " << kill << " the file holds no saved text";
        EXPECT_GE(n, newest_seen) << "an older save came back after kill " << kill;
        newest_seen = n;
        ++checked;
    }
    // Rounds that found no file were skipped above, so this fails if the project was ever missing.
    EXPECT_EQ(checked, kills);
}

TEST_F(StoreCrash, every_version_left_by_killed_saves_is_one_of_the_saved_texts)
{
    std::mt19937 random(20261215);
    int const kills = 150;
    int versions_seen = 0;
    for (int kill = 0; kill < kills; ++kill) {
        // Each run starts where time is past all earlier runs' saves.
        ASSERT_NO_FATAL_FAILURE(run_and_kill(random, kill * 1000L, "versions"));
        Answer listed = list_backups(crash_project);
        ASSERT_TRUE(listed.is_ok());
        for (auto const& name : listed.value()) {
            auto text = open_project_file(key(), read_file(projects() / "backups" / name.get<std::string>()));
            ASSERT_TRUE(text) << "after kill " << kill << " version " << name << " does not decrypt";
            ASSERT_GE(save_number(*text), 0) << "after kill " << kill << " version " << name << " holds no saved text";
        }
        // The largest count is kept because pruning can shorten the list between rounds.
        versions_seen = std::max(versions_seen, static_cast<int>(listed.value().size()));
    }
    // The pruning kept a history, not one file.
    EXPECT_GT(versions_seen, 12);
}
