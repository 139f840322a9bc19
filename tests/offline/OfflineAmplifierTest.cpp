// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FileFixture.h"
#include "config/ConfigurationFile.h"
#include "device/CAudioControllerHid.h"
#include "device/ErrorCodes.h"
#include "offline/OfflineAmplifier.h"
#include "protocol/Channels.h"

namespace zell {
namespace {

bool NoPause(std::chrono::milliseconds /*pause*/) {
    return true;
}

struct FileVariant {
    const char* name;
    std::uint16_t productId;
    bool factoryFile;
};

void PrintTo(const FileVariant& v, std::ostream* os) {
    *os << v.name;
}

// The file a configured amplifier of `variant` saves, in `folder`.
std::string SavedFile(const TempDirectory& folder, const FileVariant& variant) {
    ConfiguredAmplifier source(variant.productId);
    std::string path =
        folder.File(std::string(variant.name) + (variant.factoryFile ? ".amfcfg" : ".ampcfg"));
    const FileOutcome saved = SaveConfiguration(source.session.get(), path, variant.factoryFile,
                                                InputChannelCount(source.HasUsbInput()), NoPause);
    EXPECT_TRUE(saved.ok) << Describe(saved);
    return path;
}

class OfflineVariant : public ::testing::TestWithParam<FileVariant> {
protected:
    TempDirectory folder;
};

// The model and the variant come from the records, and saving the untouched amplifier gives the
// file back byte for byte.
TEST_P(OfflineVariant, OpensAsItsModelAndSavesTheSameBytes) {
    const FileVariant& v = GetParam();
    const std::string path = SavedFile(folder, v);
    const Bytes original = ReadFile(path);
    OfflineOpenFailure failure;

    auto offline = OfflineAmplifier::Open(path, {}, failure);

    ASSERT_NE(offline, nullptr) << failure.reason.Render();
    EXPECT_EQ(offline->HasUsbInput(), v.productId == MODEL_WITH_USB);
    EXPECT_EQ(offline->FactoryFile(), v.factoryFile);
    EXPECT_FALSE(offline->Changed());
    EXPECT_FALSE(offline->SettingsWritten());
    EXPECT_EQ(offline->DevicePath(), "offline:" + path);
    const FileOutcome saved = offline->Save();
    EXPECT_TRUE(saved.ok) << Describe(saved);
    EXPECT_EQ(ReadFile(path), original);
}

// A setting written through the platform is what the next save writes, and only then does the
// amplifier count as unchanged again.
TEST_P(OfflineVariant, SavesWhatWasWritten) {
    const FileVariant& v = GetParam();
    const std::string path = SavedFile(folder, v);
    Bytes expected = ReadFile(path);
    ASSERT_EQ(expected[0], 0x20);  // the master volume's record comes first
    expected[2] = 0xF0;
    OfflineOpenFailure failure;
    auto offline = OfflineAmplifier::Open(path, {}, failure);
    ASSERT_NE(offline, nullptr) << failure.reason.Render();

    {
        CAudioControllerHid session(offline->Platform(), offline->DevicePath());
        const std::uint8_t volume = 0xF0;
        ASSERT_TRUE(GenericSetReport(&session, 0x20, &volume, 1));
    }

    EXPECT_TRUE(offline->SettingsWritten());
    EXPECT_TRUE(offline->Changed());
    EXPECT_TRUE(offline->Save().ok);
    EXPECT_EQ(ReadFile(path), expected);
    EXPECT_FALSE(offline->Changed());
    EXPECT_FALSE(offline->SettingsWritten());
}

INSTANTIATE_TEST_SUITE_P(Files, OfflineVariant,
                         ::testing::Values(FileVariant{"WithoutUsb", MODEL_WITHOUT_USB, false},
                                           FileVariant{"WithUsb", MODEL_WITH_USB, false},
                                           FileVariant{"FactoryWithoutUsb", MODEL_WITHOUT_USB,
                                                       true},
                                           FileVariant{"FactoryWithUsb", MODEL_WITH_USB, true}),
                         [](const auto& row) { return std::string(row.param.name); });

// Files that replay cleanly but are not what a save of this tool writes.
struct ExtraRecordsCase {
    const char* name;
    Bytes appended;   // after the records of a plain save
    bool joinedSave;  // the plain save once more after `appended`
    std::vector<std::uint8_t> dropped;
};

void PrintTo(const ExtraRecordsCase& c, std::ostream* os) {
    *os << c.name;
}

class OfflineExtraRecords : public ::testing::TestWithParam<ExtraRecordsCase> {
protected:
    // The plain save of the configured amplifier with the USB input, and the case's file.
    void SetUp() override {
        plainPath = SavedFile(folder, {"plain", MODEL_WITH_USB, false});
        plain = ReadFile(plainPath);
        content = plain;
        const ExtraRecordsCase& c = GetParam();
        content.insert(content.end(), c.appended.begin(), c.appended.end());
        if (c.joinedSave) {
            content.insert(content.end(), plain.begin(), plain.end());
        }
        path = folder.File("site.ampcfg");
        WriteFile(path, content);
    }

    std::unique_ptr<OfflineAmplifier> Open() {
        OfflineOpenFailure failure;
        auto offline = OfflineAmplifier::Open(path, {}, failure);
        EXPECT_NE(offline, nullptr) << failure.reason.Render();
        return offline;
    }

    TempDirectory folder;
    std::string plainPath;
    std::string path;
    Bytes plain;
    Bytes content;
};

// Saved untouched, the file keeps every byte it held, whatever a save would have written.
TEST_P(OfflineExtraRecords, UntouchedSaveWritesTheBytesItRead) {
    auto offline = Open();
    ASSERT_NE(offline, nullptr);
    EXPECT_EQ(offline->ReportsASaveDrops(), GetParam().dropped);

    const FileOutcome saved = offline->Save();

    EXPECT_TRUE(saved.ok) << Describe(saved);
    EXPECT_EQ(ReadFile(path), content);
    EXPECT_EQ(offline->ReportsASaveDrops(), GetParam().dropped);
}

// Any setting written, even the value the file held, makes the save write what a save writes:
// the plain file with that setting, and nothing left for a later save to drop.
TEST_P(OfflineExtraRecords, SaveAfterAWriteWritesWhatASaveWrites) {
    auto offline = Open();
    ASSERT_NE(offline, nullptr);
    ASSERT_EQ(plain[0], 0x20);  // the master volume's record comes first
    {
        CAudioControllerHid session(offline->Platform(), offline->DevicePath());
        ASSERT_TRUE(GenericSetReport(&session, 0x20, &plain[2], 1));
    }
    EXPECT_TRUE(offline->SettingsWritten());

    const FileOutcome saved = offline->Save();

    EXPECT_TRUE(saved.ok) << Describe(saved);
    EXPECT_EQ(ReadFile(path), plain);
    EXPECT_TRUE(offline->ReportsASaveDrops().empty());
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"plain.ampcfg", "site.ampcfg"}));
}

INSTANTIATE_TEST_SUITE_P(
    Files, OfflineExtraRecords,
    ::testing::Values(ExtraRecordsCase{"PlainSave", {}, false, {}},
                      ExtraRecordsCase{"FactoryMuteAppended", FromHex("23 02 01 00"), false, {35}},
                      ExtraRecordsCase{"TwoSavesJoined", {}, true, {}},
                      ExtraRecordsCase{"FactoryMuteBetweenTwoSaves",
                                       FromHex("23 02 00 01 23 02 01 01"),
                                       true,
                                       {35}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(OfflineAmplifier, NamesReportsAsTheCatalogueDoes) {
    EXPECT_EQ(ReportListText(std::vector<std::uint8_t>{35, 130, 200}),
              "FactoryMute (report 35), ModelName (report 130), report 200");
    EXPECT_EQ(ReportListText({}), "");
}

struct BadFileCase {
    const char* name;
    Bytes content;
    const char* reason;
};

void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.name;
}

class OfflineBadFile : public ::testing::TestWithParam<BadFileCase> {};

// A file that does not replay cleanly opens nothing, says where it stops, and stays as it was
// with nothing left beside it.
TEST_P(OfflineBadFile, IsRefusedAndLeftAlone) {
    const BadFileCase& c = GetParam();
    TempDirectory folder;
    const std::string path = folder.File("site.ampcfg");
    WriteFile(path, c.content);
    OfflineOpenFailure failure;

    auto offline = OfflineAmplifier::Open(path, {}, failure);

    EXPECT_EQ(offline, nullptr);
    EXPECT_EQ(failure.reason.Render(), c.reason);
    ASSERT_FALSE(failure.Lines("site.ampcfg").empty());
    EXPECT_EQ(failure.Lines("site.ampcfg").front(),
              std::string("site.ampcfg cannot be opened offline: ") + c.reason + ".");
    EXPECT_EQ(ReadFile(path), c.content);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"site.ampcfg"});
}

Bytes Truncated(std::size_t keep) {
    Bytes bytes = FromHexRecords(CONFIGURED_FILE_RECORDS);
    bytes.resize(keep);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, OfflineBadFile,
    ::testing::Values(
        BadFileCase{"TruncatedRecord", Truncated(10),
                    "the record at offset 9 is malformed: the record runs past the end of the "
                    "file"},
        BadFileCase{"StrayByteAtTheEnd", FromHex("20 01 05 21"),
                    "the record at offset 3 is malformed: the record runs past the end of the "
                    "file"},
        BadFileCase{"IdOutOfRange", FromHex("20 01 05 1f 01 00"),
                    "the record at offset 3 is malformed: report id 31 is outside 32..130"},
        BadFileCase{"PayloadTooLong", FromHex("20 41 00"),
                    "the record at offset 0 is malformed: payload length 65 is above 64"},
        BadFileCase{"RefusedByTheAmplifier", FromHex("20 01 05 21 00"),
                    "the record at offset 3 (report 33) is refused"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(OfflineAmplifier, RefusesAFactoryFileWhereFactoryFilesAreNotAllowed) {
    TempDirectory folder;
    const std::string path = SavedFile(folder, {"Factory", MODEL_WITH_USB, true});
    OfflineOptions options;
    options.factoryFilesAllowed = false;
    OfflineOpenFailure failure;

    EXPECT_EQ(OfflineAmplifier::Open(path, options, failure), nullptr);
    EXPECT_EQ(failure.reason.Render(),
              "it is a factory configuration file, which only the factory build opens");
}

TEST(OfflineAmplifier, RefusesAFileOfTheOtherModel) {
    TempDirectory folder;
    const std::string path = SavedFile(folder, {"WithUsb", MODEL_WITH_USB, false});
    OfflineOptions options;
    options.hasUsbInput = false;
    OfflineOpenFailure failure;

    EXPECT_EQ(OfflineAmplifier::Open(path, options, failure), nullptr);
    EXPECT_EQ(failure.reason.Render(),
              "it holds a configuration of the model with the USB input, not of the model "
              "without the USB input");
}

// A missing file is a new one only when the caller says which model it is for; it is created by
// the first save and holds the factory defaults until something is written.
TEST(OfflineAmplifier, MissingFileIsNewOnlyForAGivenModel) {
    TempDirectory folder;
    const std::string path = folder.File("new.ampcfg");
    OfflineOpenFailure failure;

    EXPECT_EQ(OfflineAmplifier::Open(path, {}, failure), nullptr);
    EXPECT_EQ(failure.outcome.code, ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(folder.Names().empty());

    OfflineOptions options;
    options.hasUsbInput = true;
    auto offline = OfflineAmplifier::Open(path, options, failure);
    ASSERT_NE(offline, nullptr) << failure.reason.Render();
    EXPECT_TRUE(offline->IsNewFile());
    EXPECT_TRUE(offline->HasUsbInput());
    EXPECT_TRUE(folder.Names().empty());
    EXPECT_TRUE(offline->Save().ok);
    EXPECT_FALSE(offline->IsNewFile());

    ConnectedAmplifier defaults(MODEL_WITH_USB);
    const std::string reference = folder.File("reference.ampcfg");
    ASSERT_TRUE(SaveConfiguration(defaults.session.get(), reference, false, 11, NoPause).ok);
    EXPECT_EQ(ReadFile(path), ReadFile(reference));
}

}  // namespace
}  // namespace zell
