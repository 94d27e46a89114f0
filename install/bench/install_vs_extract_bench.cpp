// install_vs_extract: installing a distribution of 1,000 files (200 MB of mixed sizes) through
// the engine into an empty folder, over extracting the same files.1 into an empty folder with
// `archive-tool extract`. Both run in turns in the same process run; the ratio is printed.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "benchmarks/bench_support.h"
#include "install/bench/bench_data.h"
#include "install/tests/engine_fixture.h"

namespace {

using install::bench_data::Random;
using install::bench_data::ScratchDir;

constexpr int kFiles = 1000;

// Sizes like those of an application's files: most are small, some are medium, a few large;
// scaled so that they add up to `total`.
std::vector<std::uint64_t> MixedSizes(std::uint64_t total) {
    Random random(11);
    std::vector<double> weights;
    double sum = 0;
    for (int i = 0; i < kFiles; ++i) {
        const std::uint64_t pick = random.Next() % 100;
        const double size = pick < 70   ? 1'000 + static_cast<double>(random.Next() % 31'000)
                            : pick < 95 ? 32'000 + static_cast<double>(random.Next() % 970'000)
                                        : 1'000'000 + static_cast<double>(random.Next() % 7'000'000);
        weights.push_back(size);
        sum += size;
    }
    std::vector<std::uint64_t> sizes;
    for (double weight : weights)
        sizes.push_back(
            std::max<std::uint64_t>(1, static_cast<std::uint64_t>(weight / sum * static_cast<double>(total))));
    return sizes;
}

// The installation as a stored form would make it: the root with one group of every file,
// each with the UniqueID it has in the archive.
struct Installation {
    install::RecordingInstallSystem system;
    install::TInstallForm form{system};
    install::testing::TestInstall& root = form.Create<install::testing::TestInstall>();
    install::TInstallFileGroup& group = form.Create<install::TInstallFileGroup>();
    std::vector<install::TInstallFile*> files;

    Installation(const ScratchDir& dir, const std::vector<std::string>& names, const std::string& destination) {
        root.SetName("Install");
        root.SetDestDir(destination);
        root.SetArchiveFile(dir / "files.1");
        group.SetName("Group");
        group.SetContainer(&root);
        form.Context().InstallRecordKey = "\\SOFTWARE\\Ambrel\\Install\\Install0";
        form.Context().SelfRegistrationFatal = false;
        for (std::size_t i = 0; i < names.size(); ++i) {
            auto& file = form.Create<install::TInstallFile>();
            file.SetName("File" + std::to_string(i));
            file.SetContainer(&group);
            file.SetIncludeFromDir(dir / "src");
            file.SetFileName(names[i]);
            file.SetUniqueID(static_cast<int>(i) + 1);
            files.push_back(&file);
        }
    }
};

void RunArchiveTool(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    std::string program = ARCHIVE_TOOL;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "archive-tool failed\n");
        std::exit(1);
    }
}

// An empty folder, with the disk done writing what came before: each run starts alike.
void EmptyFolder(const std::string& path) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    ::sync();
}

// The number of files in `folder` and their bytes.
std::pair<std::size_t, std::uintmax_t> Contents(const std::string& folder) {
    std::pair<std::size_t, std::uintmax_t> contents{0, 0};
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++contents.first;
        contents.second += entry.file_size();
    }
    return contents;
}

}  // namespace

int main() {
    ScratchDir dir("install-vs-extract-bench");
    std::filesystem::create_directories(dir / "src");
    const std::vector<std::uint64_t> sizes = MixedSizes(install::bench_data::Scaled(200ull << 20));
    std::vector<std::string> names;
    for (int i = 0; i < kFiles; ++i) {
        const bool text = i % 3 != 0;
        names.push_back("file" + std::to_string(i) + (text ? ".txt" : ".bin"));
        install::bench_data::WriteSample(dir / ("src/" + names.back()), sizes[static_cast<std::size_t>(i)], text,
                                         static_cast<std::uint64_t>(i) + 1);
    }

    // files.1 as a build makes it: every file compressed by the engine, appended in order.
    std::vector<std::string> stored;
    {
        Installation build(dir, names, dir / "unused");
        for (install::TInstallFile* file : build.files) {
            file->AddToArchive =
                file == build.files.front() ? install::TlzhCommand::lzcOverwrite : install::TlzhCommand::lzcOnlyAdd;
            file->CompressFile();
            stored.push_back(file->SourcePath());
        }
    }

    const std::string engineTarget = dir / "installed", toolTarget = dir / "extracted";
    std::vector<std::string> extract = {"extract", dir / "files.1", toolTarget};
    extract.insert(extract.end(), stored.begin(), stored.end());

    double bestEngine = 1e300, bestTool = 1e300;
    auto engine = [&] {
        EmptyFolder(engineTarget);
        Installation installation(dir, names, engineTarget);
        installation.root.running = true;
        bestEngine = std::min(bestEngine, bench::BestSeconds(1, [&] {
                                  installation.root.ReadArchiveInfo();
                                  installation.root.Process();
                              }));
    };
    auto tool = [&] {
        EmptyFolder(toolTarget);
        bestTool = std::min(bestTool, bench::BestSeconds(1, [&] { RunArchiveTool(extract); }));
    };
    // In turns, each going first every other round, so that both see the same machine.
    for (int round = 0; round < 4; ++round) {
        if (round % 2) tool();
        engine();
        if (round % 2 == 0) tool();
    }
    // Both wrote every file whole, and nothing else.
    std::uintmax_t total = 0;
    for (std::uint64_t size : sizes) total += size;
    const std::pair<std::size_t, std::uintmax_t> expected{names.size(), total};
    if (Contents(engineTarget) != expected || Contents(toolTarget) != expected) {
        std::fprintf(stderr, "install_vs_extract: the files were not all written\n");
        return 1;
    }
    std::fprintf(stderr, "install_vs_extract: engine %.3f s, archive-tool %.3f s\n", bestEngine, bestTool);
    bench::ReportFigure("install_vs_extract", bestEngine / bestTool);
}
