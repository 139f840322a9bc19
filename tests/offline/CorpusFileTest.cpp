// SPDX-License-Identifier: GPL-3.0-or-later
// The checked-in files saved by earlier versions: each opens offline as its model and variant and
// saves back byte for byte.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "FileFixture.h"
#include "offline/OfflineAmplifier.h"

namespace zell {
namespace {

namespace fs = std::filesystem;

// Runs one test body over four saved files, each described by a row that gives the file name,
// whether the model has the USB input and whether it is a factory file. The file is copied into a
// temporary folder, opened offline with default options, compared with its row and saved over the
// copy, whose bytes must not change.
struct CorpusCase {
    const char* name;
    bool hasUsbInput;
    bool factoryFile;
};

void PrintTo(const CorpusCase& c, std::ostream* os) {
    *os << c.name;
}

class CorpusFile : public ::testing::TestWithParam<CorpusCase> {};

TEST_P(CorpusFile, OpensAsItsVariantAndSavesTheSameBytes) {
    const CorpusCase& c = GetParam();
    TempDirectory folder;
    const std::string path = folder.File(c.name);
    // Save writes to the path that was opened, so the test works on a copy and leaves the corpus
    // file alone.
    fs::copy_file(fs::path(ZELL_CONFIG_CORPUS_DIR) / c.name, path);
    const Bytes original = ReadFile(path);
    // Two empty reads would compare equal and prove nothing.
    ASSERT_FALSE(original.empty());
    OfflineOpenFailure failure;

    auto offline = OfflineAmplifier::Open(path, {}, failure);

    ASSERT_NE(offline, nullptr) << failure.reason.Render();
    EXPECT_EQ(offline->HasUsbInput(), c.hasUsbInput);
    EXPECT_EQ(offline->FactoryFile(), c.factoryFile);
    EXPECT_FALSE(offline->Changed());
    const FileOutcome saved = offline->Save();
    EXPECT_TRUE(saved.ok) << Describe(saved);
    EXPECT_EQ(ReadFile(path), original);
}

INSTANTIATE_TEST_SUITE_P(Files, CorpusFile,
                         ::testing::Values(CorpusCase{"with-usb.ampcfg", true, false},
                                           CorpusCase{"with-usb-factory.amfcfg", true, true},
                                           CorpusCase{"without-usb.ampcfg", false, false},
                                           CorpusCase{"without-usb-factory.amfcfg", false, true}),
                         [](const auto& row) {
                             // GoogleTest rejects dashes and dots in parameter names, so
                             // "with-usb.ampcfg" becomes "with_usb_ampcfg".
                             std::string name = row.param.name;
                             for (char& ch : name) {
                                 // isalnum is undefined for a negative char, hence the cast.
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace zell
