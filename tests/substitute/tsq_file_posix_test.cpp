// SPDX-License-Identifier: Apache-2.0
// What the drawing files do with POSIX files: special files, symbolic
// links and permissions.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "host/error.h"
#include "substitute/tsq_file.h"
#include "support/child_process.h"
#include "support/drawing_folder.h"

namespace {

using namespace substitute;
using namespace substitute::model;
using testing_support::DrawingFolder;

TEST(TsqFile, WhatIsNoRegularFileIsRefusedWithoutBeingRead) {
  // A device would be read for ever (/dev/zero) or block (a pipe nobody
  // writes to); a folder is no drawing either.
  DrawingFolder folder;
  // The pipe has no writer, so a reader that opened it in the ordinary blocking way would hang
  // this test instead of failing it.
  const std::string pipe = folder.PathOf("pipe.tsq");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string& path : {std::string("/dev/zero"), pipe, folder.Path().string()}) {
    SCOPED_TRACE(path);
    try {
      ReadTsqFile(path);
      ADD_FAILURE() << "read";
    } catch (const host::Error& error) {
      EXPECT_EQ(error.Number(), kErrFileAccess);
      // The check stops after "it is " because the words that follow differ with the kind of file.
      EXPECT_NE(error.Description().find("cannot read " + path + ": it is "), std::string::npos)
          << error.Description();
    }
  }
}

TEST(TsqFile, AReplacedFileKeepsItsPermissions) {
  DrawingFolder folder;
  const std::string path = folder.PathOf("plan.tsq");
  Drawing drawing;
  AddLayer(AddSheet(drawing, "Plan"), "0");
  WriteTsqFile(drawing, path);
  // The mode is set after the first save, so the second save has to take it over from the file it
  // replaces.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  drawing.sheets[0]->name = "Changed";
  WriteTsqFile(drawing, path);
  EXPECT_EQ(ReadTsqFile(path).sheets[0]->name, "Changed");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The mask drops the file type bits that st_mode holds beside the permissions.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(TsqFile, AFileThatCannotBeReadIsRefusedWithTheReason) {
  DrawingFolder folder;
  const std::string loop = folder.PathOf("loop-a.tsq");
  ASSERT_EQ(::symlink("loop-b.tsq", loop.c_str()), 0);
  ASSERT_EQ(::symlink("loop-a.tsq", folder.PathOf("loop-b.tsq").c_str()), 0);
  const std::string unreadable = folder.Write("locked.tsq", "{}");
  ASSERT_EQ(::chmod(unreadable.c_str(), 0), 0);
  const struct Case {
    std::string path;
    const char* reason;
  } cases[] = {
      {loop, "Too many levels of symbolic links"},
      {folder.PathOf(std::string(300, 'n') + ".tsq"), "File name too long"},
      {unreadable, "Permission denied"},
  };
  // Root reads every file: the reads run in a child that is another user
  // then, for whom the folder is open.
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    const testing_support::ChildOutcome outcome = testing_support::RunInChild([&] {
      testing_support::BecomeAnotherUserWhenRoot();
      try {
        ReadTsqFile(c.path);
      } catch (const host::Error& error) {
        return std::to_string(error.Number()) + " " + error.Description();
      }
      return std::string("read");
    });
    EXPECT_TRUE(outcome.exited) << outcome.signal;
    EXPECT_EQ(outcome.message,
              std::to_string(kErrFileAccess) + " cannot read " + c.path + ": " + c.reason);
  }
}

}  // namespace
