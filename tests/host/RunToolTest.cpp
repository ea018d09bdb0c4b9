// Running a program: its arguments as given, its output and exit status, and the ways it can
// fail to run.
#include "tools/host/RunTool.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace {

using host::RunTool;
using host::ToolCommand;
using host::ToolOutput;
using host::ToolResult;

constexpr const char* kShell = "/bin/sh";

ToolCommand Shell(const std::string& script, ToolOutput output = ToolOutput::Capture) {
    return ToolCommand{{kShell, "-c", script}, {}, output};
}

TEST(RunTool, CapturesStdoutStderrAndTheExitStatus) {
    const ToolResult run = RunTool(Shell("echo out; echo err >&2; exit 3"));
    EXPECT_TRUE(run.started) << run.error;
    EXPECT_TRUE(run.Exited());
    EXPECT_EQ(run.exitStatus, 3);
    EXPECT_EQ(run.out, "out\n");
    EXPECT_EQ(run.err, "err\n");
    EXPECT_EQ(run.error, "");
}

TEST(RunTool, MergedOutputKeepsTheOrderOfWriting) {
    const ToolResult run = RunTool(Shell("echo one; echo two >&2; echo three", ToolOutput::Merge));
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, "one\ntwo\nthree\n");
    EXPECT_EQ(run.err, "");
}

TEST(RunTool, DiscardedOutputIsNotKept) {
    const ToolResult run = RunTool(Shell("echo out; echo err >&2; exit 5", ToolOutput::Discard));
    EXPECT_EQ(run.exitStatus, 5);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

TEST(RunTool, ArgumentsReachTheProgramAsTheyAre) {
    // No shell between: quotes, spaces, "$" and "*" are plain bytes.
    const ToolResult run = RunTool(ToolCommand{{"/usr/bin/printf", "[%s]", "a b", "it's", "$HOME", "*", ""}});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, "[a b][it's][$HOME][*][]");
}

// More than a pipe holds on both streams at once: reading one stream to its end before the
// other would leave the program blocked on the full one.
TEST(RunTool, ReadsBothStreamsWhileTheProgramWrites) {
    const ToolResult run =
        RunTool(Shell("head -c 300000 /dev/zero >&2; head -c 300000 /dev/zero; head -c 300000 /dev/zero >&2"));
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out.size(), 300000u);
    EXPECT_EQ(run.err.size(), 600000u);
}

TEST(RunTool, TheEnvironmentIsThisProcessesWithTheGivenNames) {
    ASSERT_EQ(setenv("NERIKA_HOST_KEPT", "kept", 1), 0);
    ASSERT_EQ(setenv("NERIKA_HOST_CHANGED", "old", 1), 0);
    ToolCommand command = Shell("echo \"$NERIKA_HOST_KEPT|$NERIKA_HOST_CHANGED|${NERIKA_HOST_EMPTY-unset}\"");
    command.environment = {"NERIKA_HOST_CHANGED=new", "NERIKA_HOST_EMPTY="};
    EXPECT_EQ(RunTool(command).out, "kept|new|\n");
    command.environment.clear();
    EXPECT_EQ(RunTool(command).out, "kept|old|unset\n");
    unsetenv("NERIKA_HOST_KEPT");
    unsetenv("NERIKA_HOST_CHANGED");
}

TEST(RunTool, StdinIsEmpty) {
    const ToolResult run = RunTool(Shell("cat; echo end"));
    EXPECT_EQ(run.out, "end\n");
}

TEST(RunTool, AProgramKilledByASignalHasNoExitStatus) {
    const ToolResult run = RunTool(Shell("echo before; kill -TERM $$; echo after"));
    EXPECT_TRUE(run.started);
    EXPECT_FALSE(run.Exited());
    EXPECT_EQ(run.signal, SIGTERM);
    EXPECT_EQ(run.exitStatus, -1);
    EXPECT_EQ(run.out, "before\n");
}

TEST(RunTool, AMissingProgramFailsCleanly) {
    const ToolResult run = RunTool(ToolCommand{{"/nonexistent/nerika-tool", "--help"}});
    EXPECT_FALSE(run.started);
    EXPECT_FALSE(run.Exited());
    EXPECT_EQ(run.exitStatus, -1);
    EXPECT_EQ(run.error, "cannot run /nonexistent/nerika-tool: No such file or directory");
    // The program is not looked for in PATH.
    EXPECT_FALSE(RunTool(ToolCommand{{"sh", "-c", "exit 0"}}).started);
    EXPECT_FALSE(RunTool(ToolCommand{}).started);
}

}  // namespace
