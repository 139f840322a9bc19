// SPDX-License-Identifier: GPL-3.0-or-later
// zell-ampsim.exe as a program of its own: it prints its device path, serves the tool's
// platform, writes its trace, and a simulator that is killed leaves no trace of itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "device/ErrorCodes.h"
#include "device/SimPipeNames.h"
#include "device/SimSocketPlatform.h"
#include "device/SystemHidPlatform.h"
#include "device/UniqueHandle.h"
#include "device/WideText.h"

namespace zell {
namespace {

// The simulator program, started with its standard output on a pipe.
class SimulatorProcess {
public:
    explicit SimulatorProcess(const std::string& arguments) {
        // The TRUE makes both pipe ends inheritable, since the child can write only to a handle it
        // inherits. The read end is taken out of inheritance again below, so it stays with the
        // test alone.
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE readEnd = nullptr;
        HANDLE writeEnd = nullptr;
        if (!::CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
            return;
        }
        output_.Reset(readEnd);
        // Closes the test's own copy of the write end when the constructor returns. If it stayed
        // open, the pipe would never break after the child's exit, and FirstLine would block
        // instead of ending.
        const UniqueHandle childOutput(writeEnd);
        ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = writeEnd;
        // Errors share the pipe with normal output, so FirstLine also sees a message that explains
        // a failed start.
        startup.hStdError = writeEnd;
        // CreateProcessW may write into the command line, so it gets a mutable string. The quotes
        // keep a program path with spaces in one piece.
        std::wstring commandLine =
            L"\"" + *WideFromUtf8(ZELL_AMPSIM_EXE) + L"\" " + *WideFromUtf8(arguments);
        PROCESS_INFORMATION info{};
        if (::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                             nullptr, &startup, &info)) {
            process_.Reset(info.hProcess);
            ::CloseHandle(info.hThread);
        }
    }
    ~SimulatorProcess() { Kill(); }

    bool Started() const { return process_.IsValid(); }

    // The first line the simulator prints: its device path, or why it could not start.
    std::string FirstLine() {
        std::string line;
        char c = 0;
        DWORD read = 0;
        // Reads byte by byte so that nothing beyond the newline is taken from the pipe. A child
        // that ends early breaks the pipe, and what came so far, perhaps nothing, is returned.
        while (::ReadFile(output_.Get(), &c, 1, &read, nullptr) && read == 1 && c != '\n') {
            line += c;
        }
        if (line.ends_with('\r')) {
            line.pop_back();  // a console program's text output ends its lines with CR LF
        }
        return line;
    }

    // As a crash ends it: no chance to clean up.
    void Kill() {
        // TerminateProcess only starts the end, so the wait lets the system close the child's
        // handles before a test looks for its marker. The reset makes a second call, such as the
        // destructor's, do nothing.
        if (process_.IsValid()) {
            ::TerminateProcess(process_.Get(), 9);
            ::WaitForSingleObject(process_.Get(), 10'000);
            process_.Reset();
        }
    }

private:
    UniqueHandle process_;
    UniqueHandle output_;
};

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Marked(const std::string& name) {
    const std::vector<std::string> names = MarkedSimulatorNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(AmpsimProcessTest, ServesTheToolAndLeavesNothingWhenKilled) {
    const std::string trace = "ampsim-process-trace.txt";
    // A trace from an earlier run could already hold the expected line.
    std::remove(trace.c_str());
    SimulatorProcess simulator("--name process-test --trace " + trace);
    ASSERT_TRUE(simulator.Started()) << ::GetLastError();
    const std::string devicePath = SIM_PATH_PREFIX + SimulatorPipePath("process-test");
    // Blocks until the simulator has printed its line, so the checks below don't race its start.
    ASSERT_EQ(simulator.FirstLine(), devicePath);
    EXPECT_TRUE(Marked("process-test"));

    const auto platform = CreateSimSocketPlatform({});
    std::vector<HidInterfaceInfo> found;
    ASSERT_TRUE(platform->Enumerate(found));
    EXPECT_TRUE(std::any_of(found.begin(), found.end(),
                            [&](const HidInterfaceInfo& i) { return i.path == devicePath; }));
    const auto connection = platform->Open(devicePath);
    ASSERT_NE(connection, nullptr) << GetLastError();
    std::vector<std::uint8_t> frame(connection->FeatureReportByteLength());
    ASSERT_GE(frame.size(), 2U);
    // The trace is expected to show the report id in decimal and the data in hex: 32 and 0xE8
    // become "set 32 e8".
    frame[0] = 32;  // master volume
    frame[1] = 0xE8;
    ASSERT_TRUE(connection->SetFeature(frame.data(), frame.size())) << GetLastError();
    EXPECT_NE(ReadWhole(trace).find("set 32 e8"), std::string::npos) << ReadWhole(trace);

    simulator.Kill();
    EXPECT_FALSE(Marked("process-test"));
    // This connection was opened before the kill, so the loss has to show on a handle already in
    // use.
    EXPECT_FALSE(connection->GetFeature(frame.data(), frame.size()));
    EXPECT_EQ(GetLastError(), ERROR_DEVICE_NOT_CONNECTED);
    std::remove(trace.c_str());
}

TEST(AmpsimProcessTest, ASecondSimulatorOfTheSameNameExplainsAndEnds) {
    SimulatorProcess first("--name process-twice");
    ASSERT_TRUE(first.Started());
    // Waiting for the first one's line settles who holds the name before the second starts.
    ASSERT_NE(first.FirstLine().find("process-twice"), std::string::npos);
    SimulatorProcess second("--name process-twice");
    ASSERT_TRUE(second.Started());
    EXPECT_NE(second.FirstLine().find("already serves"), std::string::npos);
}

}  // namespace
}  // namespace zell
