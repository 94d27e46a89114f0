// Random sequences of appends, spans and extractions checked against a model of what the
// archive holds: every entry extracts to the bytes it was made from, in both forms.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>

#include "install/archive/ambl_compress.h"
#include "install/tests/test_files.h"

namespace install {
namespace {

using testing::Bytes;

// Each round appends batches to one archive file and checks its entry count and ID lookup. It then
// spans the archive into a volume set and extracts every entry from both forms against the model.
TEST(ArchiveRandomSequences, EveryEntryExtractsToItsSourceBytes) {
    // A fixed seed gives every run the same draws, so a failing round can be repeated.
    std::mt19937 random(20240611);
    const TCompressionLevel levels[] = {TCompressionLevel::colNone, TCompressionLevel::colFastest,
                                        TCompressionLevel::colDefault, TCompressionLevel::colMax};
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        testing::TempDir dir;
        std::vector<std::pair<std::string, Bytes>> model;  // stored name and content, in entry order
        std::map<std::int32_t, int> lastIndexOfID;
        // From one to four batches. The first creates the archive and each later batch appends to
        // it, through the first argument of Compress.
        const int batches = 1 + static_cast<int>(random() % 4);
        for (int batch = 0; batch < batches; ++batch) {
            TAmblCompress archive;
            archive.SetCompressedFile(dir / "files.1");
            archive.CompressionLevel = levels[random() % 4];
            std::vector<std::string> lines;
            const int files = 1 + static_cast<int>(random() % 3);
            for (int f = 0; f < files; ++f) {
                // Batch and file numbers keep every name distinct, so all entries can be extracted
                // side by side into one folder under their base names.
                const std::string name = dir / ("src\\b" + std::to_string(batch) + "f" + std::to_string(f) + ".dat");
                // About one file in three gets 0 to 9 bytes, covering empty and tiny entries; the
                // rest get up to 89,999 bytes.
                const std::size_t size = random() % 3 == 0 ? random() % 10 : random() % 90000;
                const Bytes content =
                    random() % 2 ? testing::SampleText(size, random()) : testing::SampleBinary(size, random());
                testing::WriteBytes(name, content);
                lines.push_back(name);
                model.emplace_back(name, content);
            }
            // Only five IDs (0 to 4), so batches often share one.
            const auto id = static_cast<std::int32_t>(random() % 5);
            archive.SetFilesToProcess(lines);
            archive.Compress(batch > 0, id);
            // Two batches of 2 and 3 files, both with ID 1, leave index 4 here, and
            // IndexOfUniqueID(1) must return 4.
            lastIndexOfID[id] = static_cast<int>(model.size()) - 1;  // a later entry with the ID wins
        }

        TAmblCompress single;
        single.SetCompressedFile(dir / "files.1");
        ASSERT_EQ(single.FileCount(), static_cast<int>(model.size()));
        for (const auto& [id, index] : lastIndexOfID) EXPECT_EQ(single.IndexOfUniqueID(id), index);

        // The same archive as a volume set on disks of a random size.
        std::filesystem::create_directories(HostPath(dir / "set"));
        // From 9,000 to 48,999 bytes, smaller than many archives, so entries must split across
        // volumes.
        const std::int64_t volumeSize = 9000 + static_cast<std::int64_t>(random() % 40000);
        // Each volume's stream is capped at volumeSize bytes, which forces the span onto further
        // disks.
        single.OnOpenTarget = [volumeSize](std::unique_ptr<Stream> s) {
            return std::unique_ptr<Stream>(std::make_unique<CapacityLimitedStream>(std::move(s), volumeSize));
        };
        // Accepts every new disk without changing anything.
        single.OnNewDisk = [](TAmblCompress&, int, std::string&) {};
        single.SpanToDisks(dir / "set", "files.1");

        for (const std::string& source : {dir / "files.1", dir / "set\\files.1"}) {
            TAmblCompress reader;
            reader.SetCompressedFile(source);
            reader.ExtractDirectory = dir / "out";
            std::vector<std::string> names;
            for (const auto& entry : model) names.push_back(entry.first);
            reader.SetFilesToProcess(names);
            reader.Extract();
            for (const auto& [name, content] : model)
                EXPECT_EQ(testing::ReadBytes(dir / ("out\\" + name.substr(name.rfind('\\') + 1))), content)
                    << source << " " << name;
            // Clearing the output keeps the second source from passing on files left by the first.
            std::filesystem::remove_all(HostPath(dir / "out"));
        }
    }
}

}  // namespace
}  // namespace install
