// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <streambuf>
#include <string>

namespace zell::cli {

// An output stream that writes every line to `target` with `prefix` in front of it, so that the
// lines of several amplifiers stay told apart. A last line without its newline gets one when
// the stream ends, so that the next amplifier's first line starts a line of its own.
class LinePrefixStream final : public std::ostream {
public:
    LinePrefixStream(std::ostream& target, std::string prefix);
    ~LinePrefixStream() override;
    LinePrefixStream(const LinePrefixStream&) = delete;
    LinePrefixStream& operator=(const LinePrefixStream&) = delete;

private:
    class Buffer final : public std::streambuf {
    public:
        Buffer(std::ostream& target, std::string prefix)
            : target_(target), prefix_(std::move(prefix)) {}
        void EndLine();

    protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* s, std::streamsize n) override;

    private:
        std::ostream& target_;
        std::string prefix_;
        bool atLineStart_ = true;
    };

    Buffer buffer_;
};

}  // namespace zell::cli
