// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/LinePrefix.h"

#include <utility>

namespace zell::cli {

// Hands characters on to the target one by one and writes the prefix just before the first
// character of a line, so an empty line gets it too. The buffer sets up no put area, so single and
// bulk writes both go through overflow and share one line-start flag.
LinePrefixStream::LinePrefixStream(std::ostream& target, std::string prefix)
    : std::ostream(nullptr), buffer_(target, std::move(prefix)) {
    // The base is built before buffer_, so it starts with no buffer, which sets badbit; this call
    // attaches the buffer and clears that state.
    rdbuf(&buffer_);
}

LinePrefixStream::~LinePrefixStream() {
    buffer_.EndLine();
}

void LinePrefixStream::Buffer::EndLine() {
    if (!atLineStart_) {
        target_.put('\n');
        atLineStart_ = true;
    }
}

LinePrefixStream::Buffer::int_type LinePrefixStream::Buffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::not_eof(c);
    }
    const char ch = traits_type::to_char_type(c);
    if (atLineStart_) {
        target_ << prefix_;
    }
    target_.put(ch);
    atLineStart_ = ch == '\n';
    return target_ ? c : traits_type::eof();
}

std::streamsize LinePrefixStream::Buffer::xsputn(const char* s, std::streamsize n) {
    for (std::streamsize i = 0; i < n; ++i) {
        if (traits_type::eq_int_type(overflow(traits_type::to_int_type(s[i])),
                                     traits_type::eof())) {
            return i;
        }
    }
    return n;
}

}  // namespace zell::cli
