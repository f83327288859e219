// SPDX-License-Identifier: Apache-2.0
// Saving through symbolic and hard links, over files of other users, and
// under a file-size limit, on real files in a temporary folder.
#include "substitute/atomic_file.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "host/error.h"
#include "support/child_process.h"
#include "support/drawing_folder.h"

namespace {

namespace fs = std::filesystem;
using substitute::WriteFileAtomically;
using testing_support::DrawingFolder;

// The description of the error the save throws; "" when it saves.
std::string SaveError(const std::string& path, const std::string& contents) {
  // Only host::Error is caught; an exception of another type leaves the helper and fails the test
  // that called it.
  try {
    WriteFileAtomically(path, contents);
  } catch (const host::Error& error) {
    EXPECT_EQ(error.Number(), 75);
    return error.Description();
  }
  return "";
}

// The word struct is needed because stat is also the name of the function. That function follows
// symbolic links, so the status is that of the file at the end of the chain. If it fails, the
// failure is recorded and a zeroed status is returned.
struct stat StatusOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status;
}

struct LinkCase {
  const char* behaviour;
  // Links made in order, each (name, what it points to), from the saved
  // name "plan.tsq" down to the file.
  std::vector<std::pair<std::string, std::string>> links;
  const char* file;  // the file the chain ends at, or created
  bool file_exists;
};

TEST(AtomicFile, SavingThroughSymbolicLinksReplacesTheFileTheyNameAndKeepsTheLinks) {
  const LinkCase cases[] = {
      {"a link to a file beside it", {{"plan.tsq", "real.tsq"}}, "real.tsq", true},
      {"a chain of links, relative and absolute, into other folders",
       {{"plan.tsq", "a/one.tsq"}, {"a/one.tsq", "{dir}/b/real.tsq"}},
       "b/real.tsq",
       true},
      {"a relative link from a sub-folder", {{"plan.tsq", "a/one.tsq"}, {"a/one.tsq", "../b/real.tsq"}},
       "b/real.tsq", true},
      {"a dangling link creates the file it names", {{"plan.tsq", "b/new.tsq"}}, "b/new.tsq",
       false},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.behaviour);
    DrawingFolder folder;
    // Creating a symbolic link or a file does not create its parent folder, so both sub-folders
    // exist before the links are made.
    fs::create_directories(folder.Path() / "a");
    fs::create_directories(folder.Path() / "b");
    if (c.file_exists) {
      folder.Write(c.file, "old");
      ::chmod(folder.PathOf(c.file).c_str(), 0640);
    }
    for (const auto& [name, to] : c.links) {
      std::string points_to = to;
      // A case cannot know the temporary folder's path in advance, so "{dir}" marks its place and
      // is replaced by five characters' worth of text: "{dir}/b/real.tsq" becomes an absolute
      // path.
      if (auto at = points_to.find("{dir}"); at != std::string::npos) {
        points_to.replace(at, 5, folder.Path().string());
      }
      // The target is stored as written and resolved from the link's own folder, so
      // "../b/real.tsq" inside a/one.tsq leads to b/real.tsq. It need not exist, which the
      // dangling case relies on.
      fs::create_symlink(points_to, folder.Path() / name);
    }

    EXPECT_EQ(SaveError(folder.PathOf("plan.tsq"), "new"), "");
    EXPECT_EQ(folder.Read(c.file), "new");
    // Renaming a new file onto a link would turn that link into an ordinary file, so each link of
    // the chain is checked, not just the first.
    for (const auto& link : c.links) {
      EXPECT_TRUE(fs::is_symlink(folder.Path() / link.first)) << link.first;
    }
    if (c.file_exists) {
      // The mask drops the file-type bits and keeps the permissions together with the set-user-ID,
      // set-group-ID and sticky bits.
      EXPECT_EQ(StatusOf(folder.PathOf(c.file)).st_mode & 07777, 0640u);
    }
    // Temporary names start with a dot. The iterator leaves out "." and "..", so a leading dot in
    // one of these three folders can only be a leftover.
    for (const char* sub : {".", "a", "b"}) {
      for (const auto& entry : fs::directory_iterator(folder.Path() / sub)) {
        EXPECT_NE(entry.path().filename().string().front(), '.')
            << "a temporary file is left: " << entry.path();
      }
    }
  }
}

// A link read relative to a folder reached through another link: "d/.."
// is the real folder's parent, as the kernel has it, never the folder the
// name "d" stands in. Saving must not touch the unrelated drawing x.tsq
// beside "d", nor create one there.
TEST(AtomicFile, ALinkWithDotDotBehindALinkedFolderReplacesTheFileTheKernelOpens) {
  for (const bool unrelated_exists : {true, false}) {
    SCOPED_TRACE(unrelated_exists ? "an unrelated x.tsq beside the linked folder"
                                  : "no file beside the linked folder");
    DrawingFolder folder;
    fs::create_directories(folder.Path() / "realdir" / "sub");
    fs::create_directory_symlink("realdir/sub", folder.Path() / "d");
    folder.Write("realdir/x.tsq", "old");
    fs::create_symlink("../x.tsq", folder.Path() / "realdir" / "sub" / "l.tsq");
    if (unrelated_exists) folder.Write("x.tsq", "unrelated");
    ASSERT_EQ(folder.Read("d/l.tsq"), "old") << "the kernel opens realdir/x.tsq";

    EXPECT_EQ(SaveError(folder.PathOf("d/l.tsq"), "new"), "");
    EXPECT_EQ(folder.Read("realdir/x.tsq"), "new");
    EXPECT_EQ(folder.Read("d/l.tsq"), "new");
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "realdir" / "sub" / "l.tsq"));
    if (unrelated_exists) {
      EXPECT_EQ(folder.Read("x.tsq"), "unrelated");
    } else {
      EXPECT_FALSE(fs::exists(folder.Path() / "x.tsq"));
    }
  }
}

TEST(AtomicFile, ALinkLoopIsRefusedNamingTheFile) {
  DrawingFolder folder;
  fs::create_symlink("b.tsq", folder.Path() / "a.tsq");
  fs::create_symlink("a.tsq", folder.Path() / "b.tsq");
  const std::string error = SaveError(folder.PathOf("a.tsq"), "new");
  EXPECT_NE(error.find(folder.PathOf("a.tsq")), std::string::npos) << error;
  EXPECT_NE(error.find("symbolic links"), std::string::npos) << error;
  // The refused save must not have put a file in place of the link.
  EXPECT_TRUE(fs::is_symlink(folder.Path() / "a.tsq"));
}

// A save replaces the name it is given; further hard links to the old file
// keep the old contents rather than risk a file torn by a crash.
TEST(AtomicFile, AHardLinkedFileIsReplacedUnderTheSavedNameOnly) {
  DrawingFolder folder;
  folder.Write("plan.tsq", "old");
  // Both names share one file until the save; afterwards "plan.tsq" names a new file and
  // "copy.tsq" still names the old one.
  fs::create_hard_link(folder.Path() / "plan.tsq", folder.Path() / "copy.tsq");
  EXPECT_EQ(SaveError(folder.PathOf("plan.tsq"), "new"), "");
  EXPECT_EQ(folder.Read("plan.tsq"), "new");
  EXPECT_EQ(folder.Read("copy.tsq"), "old");
  EXPECT_EQ(folder.FileNames(), (std::vector<std::string>{"copy.tsq", "plan.tsq"}));
}

constexpr uid_t kNobody = testing_support::kNobodyUser;

// Saves `path` in a child process that runs as another user when this one
// is root (root may write every file), and returns the child's error.
std::string SaveAsAnotherUser(const std::string& path) {
  const testing_support::ChildOutcome outcome = testing_support::RunInChild([&] {
    testing_support::BecomeAnotherUserWhenRoot();
    WriteFileAtomically(path, "new");
    return std::string("saved");
  });
  EXPECT_TRUE(outcome.exited) << outcome.signal;
  return outcome.message;
}

// Replacing a file by a rename needs write permission on the folder, not on the file. In this open
// folder a rename could succeed, so the refusal has to come from looking at the file itself.
TEST(AtomicFile, AFileTheUserMayNotWriteIsRefusedInAWritableFolder) {
  DrawingFolder folder;
  ::chmod(folder.Path().c_str(), 0777);
  const std::string path = folder.Write("plan.tsq", "old");
  // Root's file is only readable for others; a file of our own is made
  // read-only when we are not root.
  ::chmod(path.c_str(), ::geteuid() == 0 ? 0644 : 0444);
  const std::string error = SaveAsAnotherUser(path);
  EXPECT_NE(error.find("cannot save " + path), std::string::npos) << error;
  EXPECT_NE(error.find("not writable"), std::string::npos) << error;
  EXPECT_EQ(folder.Read("plan.tsq"), "old");
  // A file replaced by the child would belong to the other user when the test runs as root.
  EXPECT_EQ(StatusOf(path).st_uid, ::geteuid());
  EXPECT_EQ(folder.FileNames(), std::vector<std::string>{"plan.tsq"});
}

TEST(AtomicFile, AReplacedFileKeepsItsModeOwnerAndGroup) {
  DrawingFolder folder;
  const std::string path = folder.Write("plan.tsq", "old");
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(path.c_str(), 1234, 5678), 0);
  }
  // The mode is set after the owner because chown can clear the set-group-ID bit in 02750. Only
  // root may give a file away, so other users check just the mode.
  ASSERT_EQ(::chmod(path.c_str(), root ? 02750 : 0600), 0);

  EXPECT_EQ(SaveError(path, "new"), "");
  const struct stat after = StatusOf(path);
  EXPECT_EQ(folder.Read("plan.tsq"), "new");
  EXPECT_EQ(after.st_mode & 07777, root ? 02750u : 0600u);
  if (root) {
    EXPECT_EQ(after.st_uid, 1234u);
    EXPECT_EQ(after.st_gid, 5678u);
  }
}

TEST(AtomicFile, AFileSizeLimitGivesAnErrorNamingTheFileNotTheEndOfTheProcess) {
  DrawingFolder folder;
  const std::string path = folder.Write("plan.tsq", "old");
  // The lowered limit would last for the rest of the process, so only a child takes it on.
  const testing_support::ChildOutcome outcome = testing_support::RunInChild([&] {
    const rlimit limit{4096, 4096};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("setrlimit");
    // 100,000 bytes pass the limit of 4096. By default the system then ends the process with a
    // signal, which is why the test first asks whether the child exited by itself.
    WriteFileAtomically(path, std::string(100'000, 'x'));
    return std::string("saved");
  });
  ASSERT_TRUE(outcome.exited) << "ended by signal " << outcome.signal;
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_NE(outcome.message.find("cannot save " + path), std::string::npos) << outcome.message;
  EXPECT_NE(outcome.message.find("file-size limit"), std::string::npos) << outcome.message;
  EXPECT_EQ(folder.Read("plan.tsq"), "old");
  EXPECT_EQ(folder.FileNames(), std::vector<std::string>{"plan.tsq"});
}

TEST(AtomicFile, ANamedTemporaryFileIsRemovedWhenTheWriteFails) {
  DrawingFolder folder;
  const std::string path = folder.Write("plan.tsq", "old");
  substitute::AtomicWriteOptions options;
  options.named_temporary = true;
  // The write breaks off after 2 of the 12 bytes, when a partial temporary file has a name in the
  // folder and must be removed by the save itself.
  options.fail_after_bytes = 2;
  EXPECT_THROW(WriteFileAtomically(path, "new contents", options), host::Error);
  EXPECT_EQ(folder.Read("plan.tsq"), "old");
  EXPECT_EQ(folder.FileNames(), std::vector<std::string>{"plan.tsq"});
}

TEST(AtomicFile, LeftoversOfLiveSavesAndOfOtherFilesAreNotTouched) {
  DrawingFolder folder;
  const std::string path = folder.Write("plan.tsq", "old");
  // A leftover's name holds the saved file's name and a process id. This id is above the highest
  // that Linux hands out, so no running process has it, while the next name uses the test's own
  // live id.
  const std::string dead = ".plan.tsq.999999999.AbCdEf";
  const std::string live = ".plan.tsq." + std::to_string(::getpid()) + ".AbCdEf";
  const std::string other = ".else.tsq.999999999.AbCdEf";
  for (const std::string& name : {dead, live, other}) folder.Write(name, "partial");
  EXPECT_EQ(SaveError(path, "new"), "");
  // Only the dead process's leftover for this file has gone; the live one and the one for another
  // file stay.
  EXPECT_EQ(folder.FileNames(), (std::vector<std::string>{other, live, "plan.tsq"}));
}

// A pipe, a device or a folder under the saved name is not replaced by a
// plain file: the save is refused as reading refuses them, and the thing
// the name stood for stays. The device is made in the test's folder (only
// root may make one), never a system device that a failing save would
// replace.
TEST(AtomicFile, APipeADeviceOrAFolderIsRefusedAndStays) {
  DrawingFolder folder;
  ASSERT_EQ(::mkfifo(folder.PathOf("pipe.tsq").c_str(), 0644), 0);
  fs::create_directory(folder.Path() / "folder.tsq");
  std::vector<std::string> names = {"pipe.tsq", "folder.tsq", "folder.tsq/", "."};
  const bool device =
      ::mknod(folder.PathOf("device.tsq").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  if (device) {
    fs::create_symlink("device.tsq", folder.Path() / "to-device.tsq");
    names.insert(names.end(), {"device.tsq", "to-device.tsq"});
  }
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string error = SaveError(folder.PathOf(name), "new");
    EXPECT_NE(error.find("cannot save " + folder.PathOf(name)), std::string::npos) << error;
    EXPECT_NE(error.find("it is not a file"), std::string::npos) << error;
  }
  EXPECT_TRUE(fs::is_fifo(folder.Path() / "pipe.tsq"));
  EXPECT_TRUE(fs::is_directory(folder.Path() / "folder.tsq"));
  if (device) {
    EXPECT_TRUE(fs::is_character_file(folder.Path() / "device.tsq"));
  }
}

// An access control list in the kernel's stored form: version 2, then
// (tag, permissions, id) entries.
std::string AccessList(
    const std::vector<std::tuple<std::uint16_t, std::uint16_t, std::uint32_t>>& entries) {
  std::string bytes;
  const auto put = [&](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
  };
  put(2, 4);
  for (const auto& [tag, permissions, id] : entries) {
    put(tag, 2);
    put(permissions, 2);
    put(id, 4);
  }
  return bytes;
}

constexpr std::uint16_t kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kMask = 0x10,
                        kOther = 0x20;
constexpr std::uint32_t kNoId = 0xffffffff;

// The extended attribute `name` of `path`, or nullopt.
std::optional<std::string> Attribute(const std::string& path, const char* name) {
  std::string value(4096, '\0');
  const ssize_t size = ::getxattr(path.c_str(), name, value.data(), value.size());
  if (size < 0) return std::nullopt;
  value.resize(static_cast<std::size_t>(size));
  return value;
}

TEST(AtomicFile, AReplacedFileKeepsItsAccessControlListAndExtendedAttributes) {
  DrawingFolder folder;
  const std::string path = folder.Write("plan.tsq", "old");
  // The owner rw, the user nobody rw, the owning group r, mask rw, others r:
  // the group bits show the mask, rw, while the group may only read.
  const std::string list = AccessList({{kUserObj, 6, kNoId},
                                       {kUser, 6, kNobody},
                                       {kGroupObj, 4, kNoId},
                                       {kMask, 6, kNoId},
                                       {kOther, 4, kNoId}});
  if (::setxattr(path.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) != 0) {
    GTEST_SKIP() << "this file system keeps no access control lists";
  }
  ASSERT_EQ(::setxattr(path.c_str(), "user.origin", "survey", 6, 0), 0);
  const mode_t mode_before = StatusOf(path).st_mode & 07777;

  EXPECT_EQ(SaveError(path, "new"), "");
  EXPECT_EQ(folder.Read("plan.tsq"), "new");
  EXPECT_EQ(Attribute(path, "system.posix_acl_access"), list);
  EXPECT_EQ(Attribute(path, "user.origin"), "survey");
  EXPECT_EQ(StatusOf(path).st_mode & 07777, mode_before);
}

// A folder whose default list gives a user access: a new file there gets
// it, but a file that had no list of its own must not gain one by a save.
TEST(AtomicFile, ASaveGivesAFileNoAccessItsFolderWouldGiveANewOne) {
  DrawingFolder folder;
  const std::string path = folder.Write("plan.tsq", "old");
  ::chmod(path.c_str(), 0600);
  const std::string defaults = AccessList({{kUserObj, 7, kNoId},
                                           {kUser, 7, kNobody},
                                           {kGroupObj, 5, kNoId},
                                           {kMask, 7, kNoId},
                                           {kOther, 5, kNoId}});
  if (::setxattr(folder.Path().c_str(), "system.posix_acl_default", defaults.data(),
                 defaults.size(), 0) != 0) {
    GTEST_SKIP() << "this file system keeps no access control lists";
  }
  EXPECT_EQ(SaveError(path, "new"), "");
  EXPECT_EQ(Attribute(path, "system.posix_acl_access"), std::nullopt);
  EXPECT_EQ(StatusOf(path).st_mode & 07777, 0600u);
}

}  // namespace
