// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>  // mkdtemp
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "ConfigTestSupport.h"
#include "config/ConfigurationFile.h"

namespace zell {

namespace fs = std::filesystem;

// A fresh directory for the test's files, removed afterwards.
class TempDirectory {
public:
    TempDirectory() {
        std::string pattern = (fs::temp_directory_path() / "zellconfig-test-XXXXXX").string();
        // mkdtemp replaces the X's in the string itself, so `pattern` holds the real name
        // afterwards and is copied to path_ only then.
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary directory");
        }
        path_ = pattern;
    }
    ~TempDirectory() {
        std::error_code ignored;
        // Must come before the removal: entries of a folder without write permission cannot be
        // deleted by an ordinary user. Errors are dropped, since a destructor must not throw.
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path_, ignored);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const fs::path& Path() const { return path_; }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path_)) {
            names.push_back(entry.path().filename().string());
        }
        // Sorted because directory_iterator promises no order, and tests compare the whole list.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    fs::path path_;
};

inline Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The braces pick the constructor from two iterators, as an iterator does not convert to a
    // byte; the inner {} is the end of the stream.
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteFile(const std::string& path, const Bytes& bytes) {
    // Truncation ensures that a shorter text leaves no tail of a longer one behind.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Being inline, this is a single object shared by all sources that include the header.
inline const Bytes OLD_CONTENT = FromHex("20 01 00 21 01 00");

inline std::string Describe(const FileOutcome& o) {
    return std::string(o.ok ? "ok" : "failed") + " step=" + o.stepName + " detail=[" +
           o.detailLine + "] code=" + std::to_string(o.code);
}

// A configured amplifier and a folder to save to and load from.
class FileFixture : public ::testing::Test {
protected:
    ConfiguredAmplifier connected;
    TempDirectory folder;
    // Depends on `folder` being declared, and so constructed, before it.
    std::string target = folder.File("amp.ampcfg");

    FileOutcome Save(const std::string& path, bool factoryFile = false) {
        return SaveConfiguration(connected.session.get(), path, factoryFile, 9, {});
    }
    // Uses the same session as Save, so a saved file can be loaded back into the same amplifier.
    FileOutcome Load(const std::string& path) {
        return LoadConfiguration(connected.session.get(), path, {}, {});
    }
};

// The text with %P replaced by `path`.
inline std::string WithPath(std::string text, const std::string& path) {
    // `text` is a copy, so the caller's template stays usable; without %P it is returned as it
    // came.
    const std::size_t at = text.find("%P");
    return at == std::string::npos ? text : text.replace(at, 2, path);
}

}  // namespace zell
