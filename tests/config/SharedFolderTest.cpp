// SPDX-License-Identifier: GPL-3.0-or-later
// Saves into a sticky folder that everyone may write to, while another process keeps swapping
// links in and out of the target's name: the configuration lands in a new file of the user's
// own at that name, or the save is refused; it never reaches a file the name was swapped to.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "FileFixture.h"

namespace zell {
namespace {

constexpr int SAVES = 200;
constexpr uid_t NOBODY = 65534;
constexpr uid_t SOMEONE_ELSE = 65533;

constexpr unsigned SPIN_MAX = 20'000;

void Spin(unsigned rounds) {
    volatile unsigned counted = 0;
    while (counted < rounds) {
        counted = counted + 1U;
    }
}

bool Become(uid_t user) {
    return ::setgroups(0, nullptr) == 0 && ::setgid(user) == 0 && ::setuid(user) == 0;
}

// Run as root, the saver and the planter are two users, as on a shared machine. Run as an
// ordinary user they are the same user: a symbolic link of the user's own is then followed by
// design, so only the second name (a hard link) of the user's own file can be planted, and the
// race shows for that alone.
class SharedFolderRace : public FileFixture {
protected:
    SharedFolderRace() {
        ::chmod(folder.Path().c_str(), 0755);
        MakeFolder(shared, 01777, Saver());
        MakeFolder(own, 0755, Saver());
        Place(victim, 0600, Saver());
        if (TwoUsers()) {
            MakeFolder(theirs, 0755, SOMEONE_ELSE);
            Place(bait, 0666, SOMEONE_ELSE);
        }
    }

    static bool TwoUsers() { return ::geteuid() == 0; }
    static uid_t Saver() { return TwoUsers() ? NOBODY : ::geteuid(); }

    // Plants links at the target's name as fast as it can, until it is killed: a symbolic link
    // to the user's file, a hard link to the planter's own file that anyone may write, and a
    // second name of the user's file (where the kernel lets the planter make one). Each is put
    // in place with one call and taken away with the next, so that the name changes between
    // empty and planted all the time.
    [[noreturn]] void Plant(int readyFd) const {
        const bool twoUsers = TwoUsers();  // asked before the planter stops being root
        if (twoUsers && !Become(SOMEONE_ELSE)) {
            std::_Exit(2);
        }
        const std::string staged = shared + "/.staged-link";
        (void)::symlink(victim.c_str(), staged.c_str());
        if (::write(readyFd, "x", 1) != 1) {
            std::_Exit(3);
        }
        ::close(readyFd);
        const std::string sources[] = {twoUsers ? staged : victim, twoUsers ? bait : victim,
                                       victim};
        // The name stays planted, then empty, for a varying while: whatever the machine's
        // speed, some saves then find it empty when they look and planted when they open.
        std::minstd_rand random(static_cast<unsigned>(::getpid()));
        for (unsigned round = 0;; ++round) {
            (void)::link(sources[round % 3].c_str(), target.c_str());
            Spin(static_cast<unsigned>(random() % SPIN_MAX));
            (void)::unlink(target.c_str());
            Spin(static_cast<unsigned>(random() % SPIN_MAX));
        }
    }

    // The saver's side: SAVES saves, each followed by the removal of the file it made. Exits 0
    // when every save either made the user's own one-named file at the name or was refused.
    [[noreturn]] void SaveRepeatedly() {
        const bool twoUsers = TwoUsers();
        if (twoUsers && !Become(NOBODY)) {
            std::_Exit(2);
        }
        int saved = 0;
        // Saves spread over the planter's rounds, not all in one of them (a refused save takes
        // no time at all), with the processor left to the planter between them: on a busy
        // machine it would otherwise wait while every save runs.
        std::minstd_rand random(static_cast<unsigned>(::getpid()));
        for (int i = 0; i < SAVES; ++i) {
            ::usleep(static_cast<useconds_t>(random() % 1000));
            const FileOutcome outcome = Save(target);
            if (!outcome.ok) {
                if (outcome.stepName != "Open") {
                    std::fprintf(stderr, "save %d: %s\n", i, Describe(outcome).c_str());
                    std::_Exit(3);
                }
                continue;
            }
            // Another user cannot remove or replace the user's file in a sticky folder; the
            // same user can, so only two users can tell where the saved file is now.
            struct stat made {};
            if (twoUsers && (::lstat(target.c_str(), &made) != 0 || !S_ISREG(made.st_mode) ||
                             made.st_uid != ::geteuid() || made.st_nlink != 1)) {
                std::fprintf(stderr, "save %d reported success elsewhere\n", i);
                std::_Exit(4);
            }
            ++saved;
            ::unlink(target.c_str());
        }
        std::fprintf(stderr, "%d of %d saves made their own file; the others were refused\n", saved,
                     SAVES);
        std::_Exit(0);
    }

    std::string shared = folder.File("shared");
    std::string own = folder.File("own");
    std::string theirs = folder.File("theirs");
    std::string target = shared + "/report.ampcfg";
    std::string victim = own + "/site.ampcfg";
    std::string bait = theirs + "/bait.ampcfg";

private:
    static void MakeFolder(const std::string& path, mode_t mode, uid_t owner) {
        fs::create_directory(path);
        EXPECT_EQ(::chown(path.c_str(), owner, owner), 0);
        EXPECT_EQ(::chmod(path.c_str(), mode), 0);
    }
    static void Place(const std::string& path, mode_t mode, uid_t owner) {
        WriteFile(path, OLD_CONTENT);
        EXPECT_EQ(::chown(path.c_str(), owner, owner), 0);
        EXPECT_EQ(::chmod(path.c_str(), mode), 0);
    }
};

TEST_F(SharedFolderRace, SwappedLinksNeverReceiveTheConfiguration) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t planter = ::fork();
    ASSERT_GE(planter, 0);
    if (planter == 0) {
        ::close(ready[0]);
        Plant(ready[1]);
    }
    ::close(ready[1]);
    char started = 0;
    const bool planting = ::read(ready[0], &started, 1) == 1;
    ::close(ready[0]);

    const pid_t saver = ::fork();
    if (saver == 0) {
        SaveRepeatedly();
    }
    int saverStatus = -1;
    if (saver > 0) {
        ::waitpid(saver, &saverStatus, 0);
    }
    ::kill(planter, SIGKILL);
    ::waitpid(planter, nullptr, 0);

    ASSERT_TRUE(planting);
    ASSERT_GT(saver, 0);
    EXPECT_TRUE(WIFEXITED(saverStatus) && WEXITSTATUS(saverStatus) == 0) << saverStatus;
    EXPECT_EQ(ReadFile(victim), OLD_CONTENT);
    if (TwoUsers()) {
        EXPECT_EQ(ReadFile(bait), OLD_CONTENT);
    }
}

}  // namespace
}  // namespace zell
