// SPDX-License-Identifier: GPL-3.0-or-later
#include "ampsim/SimPipeServer.h"

#include <algorithm>
#include <array>
#include <span>

#include "ampsim/SimRequests.h"
#include "device/SimPipeNames.h"
#include "device/SimWire.h"
#include "device/UserIdentity.h"
#include "device/WideText.h"
#include "device/Win32.h"

namespace zell::sim {
namespace {

// More clients than this wait for one to leave; the tool needs two (a probe and its session).
constexpr DWORD MAX_INSTANCES = 64;

// Waits for an overlapped operation or the stop; false when stopped (the operation cancelled)
// or failed. `more` tells a message longer than the buffer.
bool Complete(HANDLE pipe, BOOL started, OVERLAPPED& io, HANDLE stopEvent, DWORD& transferred,
              bool& more) {
    more = false;
    // An operation that finished at once signals its event too, so the wait below covers both
    // cases; only a failure other than pending ends here.
    if (!started && ::GetLastError() != ERROR_IO_PENDING) {
        more = ::GetLastError() == ERROR_MORE_DATA;
        return false;
    }
    const std::array<HANDLE, 2> waits{io.hEvent, stopEvent};
    // The operation's event comes first in the array, so when both are signalled the finished
    // operation wins over the stop. After a cancel, the blocking GetOverlappedResult waits until
    // the system has let go of the OVERLAPPED and the buffer, which the caller destroys soon after
    // and which could otherwise still be written to.
    if (::WaitForMultipleObjects(2, waits.data(), FALSE, INFINITE) != WAIT_OBJECT_0) {
        ::CancelIoEx(pipe, &io);
        ::GetOverlappedResult(pipe, &io, &transferred, TRUE);
        return false;
    }
    if (!::GetOverlappedResult(pipe, &io, &transferred, FALSE)) {
        more = ::GetLastError() == ERROR_MORE_DATA;
        return false;
    }
    return true;
}

std::string SystemText(const std::string& what) {
    return what + " (error " + std::to_string(::GetLastError()) + ")";
}

}  // namespace

// name_ is declared before pipePath_ and so is ready when the path is built from it; the parameter
// has been moved from by then.
SimPipeServer::SimPipeServer(SimulatedAmplifier& amplifier, AmpIdentity identity, std::string name)
    : amplifier_(amplifier),
      identity_(std::move(identity)),
      name_(std::move(name)),
      pipePath_(SimulatorPipePath(name_)) {
    // A failed conversion leaves the path empty, which Listen checks for and refuses.
    widePath_ = WideFromUtf8(pipePath_).value_or(std::wstring());
}

UniqueHandle SimPipeServer::NewInstance(bool first) {
    UserOnlySecurity security;
    // Without the user-only attributes no pipe is made at all, because a null pointer given to
    // CreateNamedPipeW means the default security, which is wider.
    if (security.Attributes() == nullptr) {
        return {};
    }
    const DWORD openMode =
        PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | (first ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0);
    const DWORD pipeMode =
        PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS;
    return UniqueHandle(::CreateNamedPipeW(widePath_.c_str(), openMode, pipeMode, MAX_INSTANCES,
                                           simwire::MAX_REPLY, simwire::MAX_REQUEST, 0,
                                           security.Attributes()));
}

bool SimPipeServer::Listen(std::string& error) {
    if (widePath_.empty()) {
        error = "no pipe name for the simulator " + name_;
        return false;
    }
    // The first instance flag refuses a name in use on Windows; not every system that runs
    // Windows programs honours it, so a pipe that answers an open counts as taken too.
    const UniqueHandle existing(
        ::CreateFileW(widePath_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    // ERROR_PIPE_BUSY means that the pipe exists but its instances are all occupied, so the name
    // is taken as well.
    if (existing.IsValid() || ::GetLastError() == ERROR_PIPE_BUSY) {
        error = "another simulator already serves " + pipePath_;
        return false;
    }
    waiting_ = NewInstance(true);
    if (!waiting_.IsValid()) {
        error = ::GetLastError() == ERROR_ACCESS_DENIED
                    ? "another simulator, or another user, already serves " + pipePath_
                    : SystemText("cannot create the pipe " + pipePath_);
        return false;
    }
    // The marker comes after the pipe, so a tool that finds it has something to connect to.
    const std::wstring folder = SimulatorMarkerFolder();
    const std::optional<std::wstring> markerName = WideFromUtf8(name_ + ".pipe");
    if (!folder.empty() && markerName) {
        marker_.Reset(::CreateFileW((folder + L"\\" + *markerName).c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    }
    if (!marker_.IsValid()) {
        error = SystemText("cannot mark the simulator " + name_ + " for the tool to find");
        waiting_.Reset();
        return false;
    }
    return true;
}

void SimPipeServer::Run(HANDLE stopEvent) {
    const UniqueHandle connected(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    while (waiting_.IsValid() && connected.IsValid()) {
        OVERLAPPED io{};
        io.hEvent = connected.Get();
        ::ResetEvent(connected.Get());
        const BOOL started = ::ConnectNamedPipe(waiting_.Get(), &io);
        DWORD ignored = 0;
        bool more = false;
        // A client may connect between the creation of the instance and this call.
        // ConnectNamedPipe then returns zero with ERROR_PIPE_CONNECTED and leaves nothing to wait
        // for, so this is tested before Complete, which would take it for a failure.
        const bool arrived = (!started && ::GetLastError() == ERROR_PIPE_CONNECTED) ||
                             Complete(waiting_.Get(), started, io, stopEvent, ignored, more);
        if (!arrived) {
            // Complete returns false for a stop and a failure alike, so the event itself is asked,
            // without waiting. Being manual-reset, it stays signalled for the clients' threads.
            if (::WaitForSingleObject(stopEvent, 0) == WAIT_OBJECT_0) {
                break;
            }
            waiting_ = NewInstance(false);  // a client that left before it was served
            continue;
        }
        ReapFinishedClients();
        auto client = std::make_unique<Client>();
        client->pipe = std::move(waiting_);
        client->id = ++lastClient_;
        // The thread keeps a reference to the Client, which stays valid when clients_ grows
        // because the vector holds pointers.
        Client& served = *client;
        served.thread = std::thread([this, &served, stopEvent] { Serve(served, stopEvent); });
        clients_.push_back(std::move(client));
        waiting_ = NewInstance(false);
    }
    // The threads watch stopEvent themselves, so joining is enough here. It must come before
    // clear(), as destroying a joinable std::thread terminates the program.
    for (const std::unique_ptr<Client>& client : clients_) {
        client->thread.join();
    }
    clients_.clear();
}

void SimPipeServer::ReapFinishedClients() {
    std::erase_if(clients_, [](const std::unique_ptr<Client>& client) {
        // Serve sets this flag as its last step, so the join below is brief and a client still
        // conversing is not waited for.
        if (!client->finished) {
            return false;
        }
        client->thread.join();
        return true;
    });
}

void SimPipeServer::Serve(Client& client, HANDLE stopEvent) {
    const UniqueHandle done(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    // One byte more than the longest request, to tell a request that is too long.
    std::vector<std::uint8_t> request(simwire::MAX_REQUEST + 1);
    while (done.IsValid()) {
        OVERLAPPED io{};
        io.hEvent = done.Get();
        ::ResetEvent(done.Get());
        DWORD received = 0;
        bool more = false;
        const BOOL started = ::ReadFile(client.pipe.Get(), request.data(),
                                        static_cast<DWORD>(request.size()), nullptr, &io);
        // A message of exactly MAX_REQUEST + 1 bytes still fits the buffer and is left to
        // AnswerRequest to judge; a longer one sets `more` and ends the conversation without a
        // reply.
        if (!Complete(client.pipe.Get(), started, io, stopEvent, received, more) || more) {
            break;  // gone, stopped, or a request no client of ours sends
        }
        std::vector<std::uint8_t> reply;
        bool present = true;
        {
            // Presence is read under the same lock as the answer, so it reflects this request and
            // not one served on another thread in between. The write happens outside the lock, so
            // a client slow to read does not hold up the others.
            const std::lock_guard lock(amplifierMutex_);
            reply = AnswerRequest(amplifier_, identity_, std::span(request.data(), received),
                                  client.id);
            present = amplifier_.Present();
        }
        io = {};
        io.hEvent = done.Get();
        ::ResetEvent(done.Get());
        DWORD sent = 0;
        const BOOL writing = ::WriteFile(client.pipe.Get(), reply.data(),
                                         static_cast<DWORD>(reply.size()), nullptr, &io);
        if (!Complete(client.pipe.Get(), writing, io, stopEvent, sent, more)) {
            break;
        }
        // DisconnectNamedPipe discards what the client has not read yet, so the flush first waits
        // until the last reply has been taken.
        if (!present) {
            ::FlushFileBuffers(client.pipe.Get());  // a device that leaves answers, then hangs up
            break;
        }
    }
    ::DisconnectNamedPipe(client.pipe.Get());
    client.finished = true;
}

}  // namespace zell::sim
