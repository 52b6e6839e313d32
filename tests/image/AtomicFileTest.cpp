// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/AtomicFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

using namespace vekss;
using vekss::testing::TempFolder;

namespace {

// Checks that a file is written under a hidden temporary name in its own folder and takes its real
// name on commit. A writer is opened, filled through its stream and then committed; one that is
// discarded, or goes out of scope uncommitted, leaves nothing behind. writeText() takes the same
// way through writeAtomically(), and the other helpers look at the folder from outside, so the
// tests judge by what is on disk.
bool writeText(const std::string& path, const std::string& text, int* errorNumber = nullptr) {
    const Failure failure = writeAtomically(path, [&](std::FILE* stream) {
        // A short write is turned into a failure here, as the encoder has to report its own
        // errors.
        return std::fwrite(text.data(), 1, text.size(), stream) == text.size()
                   ? Failure{}
                   : encoderFailure("cannot be written");
    });
    if (errorNumber != nullptr) {
        *errorNumber = failure.errorNumber;
    }
    return failure.ok();
}

// Hidden names are kept, since the temporaries are hidden. The order is whatever the system gives,
// so callers sort the list or expect a single name.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    DIR* listing = ::opendir(folder.c_str());
    while (const dirent* item = ::readdir(listing)) {
        const std::string name = item->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    ::closedir(listing);
    return names;
}

mode_t modeOf(const std::string& path) {
    struct stat info {};
    // The mask drops the file type and keeps the permission and special bits. A missing path gives
    // 0, which matches none of the modes tested.
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Sets a file's modification time an hour back.
void makeOld(const std::string& path) {
    const timespec times[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    // The time is set on a link itself, not on the file it points to; the leftovers test needs an
    // old link.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

} // namespace

// Files made on many threads at once all get the umask's mode, and the umask stays as it was.
TEST(AtomicFile, NewFilesFromManyThreadsFollowTheUmask) {
    TempFolder folder;
    // The umask belongs to the whole process, so it is set before the threads start. With 022 a
    // new file gets 0666 less 022, which is 0644.
    const mode_t before = ::umask(022);
    constexpr int kThreads = 16;
    constexpr int kOpensEach = 1040;
    constexpr int kKeptEvery = 80; // 13 files of each thread are written, the rest discarded
    // Counts failed opens and commits as well as wrong modes, so 0 at the end covers all three.
    std::atomic<int> wrongModes{0};
    std::vector<std::thread> writers;
    writers.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([&folder, &wrongModes, t] {
            for (int i = 0; i < kOpensEach; ++i) {
                // The writer lives for one round. Its end removes the temporary of each round that
                // is not committed.
                AtomicFile file(folder.file(std::to_string(t) + "-" + std::to_string(i)));
                struct stat info {};
                // open() has to come first, because the stream is used right after it. The mode is
                // read while the file is still temporary.
                if (!file.open() || ::fstat(::fileno(file.stream()), &info) != 0 ||
                    (info.st_mode & 07777) != 0644) {
                    wrongModes.fetch_add(1);
                }
                if (i % kKeptEvery == 0 && !file.commit()) {
                    wrongModes.fetch_add(1);
                }
            }
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    EXPECT_EQ(wrongModes.load(), 0);
    // The umask can be read just by setting it, so one call puts the old one back and returns the
    // one in force. The threads must be done by then.
    const mode_t after = ::umask(before);
    EXPECT_EQ(after, 022);
    const std::vector<std::string> names = namesIn(folder.path());
    // Rounds 0, 80 and so on up to 960 are kept, 13 for each thread and 208 in all. A temporary
    // left behind would raise the number.
    EXPECT_EQ(names.size(), std::size_t{kThreads * kOpensEach / kKeptEvery});
    for (const std::string& name : names) {
        EXPECT_EQ(modeOf(folder.file(name)), 0644) << name;
    }

    // A file that is replaced keeps its own mode.
    ASSERT_EQ(::chmod(folder.file("0-0").c_str(), 0600), 0);
    ASSERT_TRUE(writeText(folder.file("0-0"), "again"));
    // A new file would get 0644 here, so 0600 must come from the file that was replaced.
    EXPECT_EQ(modeOf(folder.file("0-0")), 0600);
}

// Names up to the folder's limit are written, and the temporary name fits the limit too,
// cut between characters.
TEST(AtomicFile, WritesNamesUpToTheLimit) {
    TempFolder folder;
    // 251 letters and the four bytes of ".png" make 255, the usual limit for one name.
    std::string longest(251, 'a');
    longest += ".png";
    std::string japanese;
    // The character takes three bytes, so 85 of them fill the 255 bytes exactly.
    while (japanese.size() + 3 <= 255) {
        japanese += "牧";
    }
    for (const std::string& name : {longest, japanese}) {
        AtomicFile file(folder.file(name));
        ASSERT_TRUE(file.open()) << file.failure().detail;
        const std::vector<std::string> names = namesIn(folder.path());
        // Before the commit the folder holds the temporary alone; the real name is not there yet.
        ASSERT_EQ(names.size(), 1u);
        EXPECT_TRUE(AtomicFile::isTemporaryName(names[0])) << names[0];
        EXPECT_LE(names[0].size(), 255u);
        std::fputs("x", file.stream());
        ASSERT_TRUE(file.commit()) << file.failure().detail;
        EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{name});
        // The next round expects to find a single name, so the folder is emptied again.
        ASSERT_EQ(::unlink(folder.file(name).c_str()), 0);
    }
    // The temporary's stem is the name cut between characters.
    AtomicFile file(folder.file(japanese));
    ASSERT_TRUE(file.open());
    const std::string temporary = namesIn(folder.path())[0];
    // A temporary name has 14 bytes around the stem: the dot in front, ".vekss-" and six letters.
    // That leaves at most 241 for the stem, and cutting at a whole character makes it 240 or less.
    // The comparison starts at 1 to skip the dot.
    EXPECT_EQ(japanese.compare(0, temporary.size() - 14, temporary, 1, temporary.size() - 14), 0);
    EXPECT_EQ((temporary.size() - 14) % 3, 0u) << temporary;
    // The writer is still in scope, so its temporary must go now for the folder to be empty at the
    // end.
    file.discard();

    int errorNumber = 0;
    EXPECT_FALSE(writeText(folder.file(std::string(256, 'b')), "x", &errorNumber));
    EXPECT_EQ(errorNumber, ENAMETOOLONG);
    EXPECT_TRUE(namesIn(folder.path()).empty());
}

// An encoder that gives up keeps its own kind and words, the detail names the file, and the
// file that was there stays as it was.
TEST(AtomicFile, AnEncodersOwnFailureIsReportedWithThePath) {
    TempFolder folder;
    const std::string path = folder.file("a.txt");
    ASSERT_TRUE(writeText(path, "before"));
    // The encoder fails after it has written something, which shows that a partial text does not
    // reach the file already there.
    const Failure failure = writeAtomically(path, [](std::FILE* stream) {
        std::fputs("part", stream);
        return Failure{FailureKind::BadData, 0, "words for the user", "the data ran out"};
    });
    EXPECT_EQ(failure.kind, FailureKind::BadData);
    // The encoder gave 0, and no system error number is put in its place.
    EXPECT_EQ(failure.errorNumber, 0);
    EXPECT_EQ(failure.message, "words for the user");
    EXPECT_EQ(failure.detail, path + ": the data ran out");
    std::ifstream kept(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "before");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"a.txt"});

    AtomicFile unopened(path);
    // A commit without an open fails with a reason of its own.
    EXPECT_FALSE(unopened.commit());
    EXPECT_EQ(unopened.failure().kind, FailureKind::Encoder);
    EXPECT_EQ(unopened.failure().detail, path + ": not open");
}

TEST(AtomicFile, RemovesOnlyItsOwnLeftovers) {
    TempFolder folder;
    // Our mark is a leading dot, a name, ".vekss-" and six letters or digits. The second name is a
    // borderline one, with a single letter and digits alone.
    const std::vector<std::string> stale = {".Ranch.png.vekss-Ab3dE9", ".x.vekss-000000"};
    const std::vector<std::string> foreign = {
        ".Ranch.png.Ab3dE9",        // not our mark
        "Ranch.png.vekss-Ab3dE9",   // not hidden
        ".Ranch.png.vekss-Ab3dE",   // five letters
        ".Ranch.png.vekss-Ab3dE9x", // seven
        ".Ranch.png.vekss-Ab_dE9",  // not a letter
        ".Ranch.png.vekss-Ab3dE9~", // an editor's backup
        ".vekss-Ab3dE9",            // no name before the mark
        "Ranch.png",
    };
    for (const std::string& name : stale) {
        folder.writeBytes(name, "left by a killed run");
        makeOld(folder.file(name));
    }
    for (const std::string& name : foreign) {
        folder.writeBytes(name, "someone else's");
        // These are made just as old as the stale ones, so nothing but the name can spare them.
        makeOld(folder.file(name));
    }
    // Of our names too, but a folder, a link, or made after the run started.
    ASSERT_EQ(::mkdir(folder.file(".dir.vekss-Ab3dE9").c_str(), 0755), 0);
    ASSERT_EQ(::symlink("Ranch.png", folder.file(".link.vekss-Ab3dE9").c_str()), 0);
    makeOld(folder.file(".link.vekss-Ab3dE9"));
    // The start lies between the two ages: files an hour old are from before it, the fresh one is
    // from after.
    const auto startedAt = std::chrono::system_clock::now() - std::chrono::minutes(1);
    folder.writeBytes(".fresh.png.vekss-Ab3dE9", "being written");
    // One still being written by a live writer, however old it looks.
    AtomicFile live(folder.file("live.png"));
    ASSERT_TRUE(live.open());
    std::string liveTemporary;
    for (const std::string& name : namesIn(folder.path())) {
        // Searching from position 0 alone asks whether the name starts with this text; the six
        // letters at the end are not known beforehand.
        if (name.rfind(".live.png", 0) == 0) {
            liveTemporary = name;
        }
    }
    ASSERT_FALSE(liveTemporary.empty());
    // By name and age this one would now be removed. That its writer still has it open is what
    // must keep it.
    makeOld(folder.file(liveTemporary));

    // The answer is the number of files removed, the two stale ones.
    EXPECT_EQ(AtomicFile::removeLeftovers(folder.path(), startedAt), 2);
    std::vector<std::string> expected = foreign;
    expected.insert(expected.end(), {".dir.vekss-Ab3dE9", ".link.vekss-Ab3dE9",
                                     ".fresh.png.vekss-Ab3dE9", liveTemporary});
    std::vector<std::string> left = namesIn(folder.path());
    std::sort(left.begin(), left.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
    std::fputs("x", live.stream());
    // The commit needs its temporary still in place, so this also proves that the clearing left it
    // alone.
    EXPECT_TRUE(live.commit()) << live.failure().detail;
}
