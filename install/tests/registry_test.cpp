// The registry door: one set of checks run over the in-memory stand-in and, in the windows
// build, over the real registry, so both behave alike where the installer relies on it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "install/framework/memory_registry.h"
#ifdef _WIN32
#include "install/framework/win32_registry.h"
#endif

namespace install {
namespace {

// Paths handed to InstallRegistry start with a backslash, unlike the relative form the Win32 API
// takes.
const std::string kTestKey = "\\Software\\AmbrelRegistryTest";

// The name becomes the suffix of each instantiated test; make builds a new registry for every
// test.
struct Maker {
    std::string name;
    std::function<std::unique_ptr<InstallRegistry>()> make;
};

class RegistryContractTest : public ::testing::TestWithParam<Maker> {
protected:
    // Each test gets its own registry; clearing the test key first removes anything a earlier run
    // left in a persistent registry, and the result is ignored because the key may be absent.
    void SetUp() override {
        registry = GetParam().make();
        (void)registry->DeleteKeyTree(kHKeyCurrentUser, kTestKey);
    }
    void TearDown() override { (void)registry->DeleteKeyTree(kHKeyCurrentUser, kTestKey); }
    std::unique_ptr<InstallRegistry> registry;
};

TEST_P(RegistryContractTest, ValuesRoundTripAndReadsFallBack) {
    InstallRegistry& r = *registry;
    const std::string key = kTestKey + "\\Install1";
    EXPECT_FALSE(r.KeyExists(kHKeyCurrentUser, key));
    EXPECT_EQ(r.ReadString(kHKeyCurrentUser, key, "Path", "none"), "none");
    r.WriteString(kHKeyCurrentUser, key, "Path", "C:\\Setup\\");
    r.WriteInteger(kHKeyCurrentUser, key, "Size", -5);
    // A date is a double and must read back bit for bit, fraction included.
    r.WriteDate(kHKeyCurrentUser, key, "CreationDate", 36526.5123456789);
    EXPECT_TRUE(r.KeyExists(kHKeyCurrentUser, key));
    // Value names match regardless of case: "PATH" finds the value written as "Path".
    EXPECT_EQ(r.ReadString(kHKeyCurrentUser, key, "PATH", "none"), "C:\\Setup\\");
    EXPECT_EQ(r.ReadInteger(kHKeyCurrentUser, key, "Size", 0), -5);
    EXPECT_EQ(r.ReadDate(kHKeyCurrentUser, key, "CreationDate", 0), 36526.5123456789);
    // A value of another type reads as missing.
    EXPECT_EQ(r.ReadInteger(kHKeyCurrentUser, key, "Path", 7), 7);
    EXPECT_EQ(r.ReadString(kHKeyCurrentUser, key, "Size", "d"), "d");
    EXPECT_EQ(r.ReadDate(kHKeyCurrentUser, key, "Path", 1.5), 1.5);
    // An empty stored text is a text, not a missing value.
    r.WriteString(kHKeyCurrentUser, key, "", "");
    EXPECT_EQ(r.ReadString(kHKeyCurrentUser, key, "", "default"), "");
}

TEST_P(RegistryContractTest, ListingAndDeleting) {
    InstallRegistry& r = *registry;
    r.WriteString(kHKeyCurrentUser, kTestKey + "\\Install1", "Path", "a");
    r.WriteString(kHKeyCurrentUser, kTestKey + "\\Install2\\Deep", "X", "b");
    r.WriteInteger(kHKeyCurrentUser, kTestKey + "\\Install1", "Size", 3);
    // Listing goes only one level deep: Install2 appears although only Install2\Deep was written,
    // and Deep itself is not listed.
    EXPECT_EQ(r.SubkeyNames(kHKeyCurrentUser, kTestKey), (std::vector<std::string>{"Install1", "Install2"}));
    EXPECT_EQ(r.ValueNames(kHKeyCurrentUser, kTestKey + "\\Install1"), (std::vector<std::string>{"Path", "Size"}));
    EXPECT_TRUE(r.SubkeyNames(kHKeyCurrentUser, kTestKey + "\\Missing").empty());

    EXPECT_TRUE(r.DeleteValue(kHKeyCurrentUser, kTestKey + "\\Install1", "path"));
    // Deleting a value that is already gone still reports success.
    EXPECT_TRUE(r.DeleteValue(kHKeyCurrentUser, kTestKey + "\\Install1", "path"));  // already gone
    EXPECT_FALSE(r.ValueExists(kHKeyCurrentUser, kTestKey + "\\Install1", "Path"));
    EXPECT_TRUE(r.ValueExists(kHKeyCurrentUser, kTestKey + "\\Install1", "Size"));

    // DeleteKeyTree removes the nested Deep key along with Install2 and leaves the sibling
    // Install1 untouched.
    EXPECT_TRUE(r.DeleteKeyTree(kHKeyCurrentUser, kTestKey + "\\Install2"));
    EXPECT_FALSE(r.KeyExists(kHKeyCurrentUser, kTestKey + "\\Install2\\Deep"));
    EXPECT_TRUE(r.KeyExists(kHKeyCurrentUser, kTestKey + "\\Install1"));
    EXPECT_TRUE(r.DeleteKeyTree(kHKeyCurrentUser, kTestKey + "\\Install2"));  // already gone
    EXPECT_FALSE(r.DeleteKeyTree(kHKeyCurrentUser, "\\"));                    // never a root
}

TEST_P(RegistryContractTest, AnUnknownRootFailsQuietlyForReadsAndLoudlyForWrites) {
    InstallRegistry& r = *registry;
    // For a root outside the named ones, reads give the fallback, while the write below throws
    // EIRCannotWriteValue.
    EXPECT_EQ(r.ReadString(99, "\\Software", "X", "fallback"), "fallback");
    EXPECT_THROW(r.WriteString(99, "\\Software", "X", "v"), EIRCannotWriteValue);
}

// The in-memory registry is always tested; the Win32 one is added only in _WIN32 builds, so other
// builds run the contract once.
std::vector<Maker> Makers() {
    std::vector<Maker> makers{{"Memory", [] { return std::make_unique<MemoryRegistry>(); }}};
#ifdef _WIN32
    makers.push_back({"Win32", [] { return std::make_unique<Win32Registry>(); }});
#endif
    return makers;
}

// The lambda names each instantiation after Maker::name, so failures read as
// Both/RegistryContractTest.<test>/Memory or /Win32.
INSTANTIATE_TEST_SUITE_P(Both, RegistryContractTest, ::testing::ValuesIn(Makers()),
                         [](const ::testing::TestParamInfo<Maker>& param) { return param.param.name; });

TEST(MemoryRegistryTest, RefusedWriteRaisesTheInstallMessageAndJournalsOnlyChanges) {
    MemoryRegistry r;
    r.WriteInteger(kHKeyLocalMachine, "\\Software\\Ok", "Count", 1);
    // The refused path is given in a different case from the written key, so the refusal matches
    // ignoring case and also covers keys below it.
    r.RefuseWritesUnder(kHKeyLocalMachine, "\\SOFTWARE\\Locked");
    try {
        r.WriteString(kHKeyLocalMachine, "\\Software\\Locked\\Sub", "Ident", "value");
        FAIL() << "no exception";
    } catch (const EIRCannotWriteValue& e) {
        // The message carries the key as the caller wrote it, the value name and the value itself.
        EXPECT_STREQ(e.what(), "Cannot install into registry. Key: \\Software\\Locked\\Sub Ident: Ident Value value");
    }
    // The refused key itself, not only what lies under it, rejects writes, and dates are refused
    // like strings.
    EXPECT_THROW(r.WriteDate(kHKeyLocalMachine, "\\Software\\Locked", "D", 2.0), EIRCannotWriteValue);
    // Only the successful write is journaled, with its key path upper-cased; the two refused
    // writes leave no entry.
    EXPECT_EQ(r.Journal(), (std::vector<std::string>{"set 4\\SOFTWARE\\OK|Count=1"}));
}

}  // namespace
}  // namespace install
