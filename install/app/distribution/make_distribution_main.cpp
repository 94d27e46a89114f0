// make-distribution INSTALL_EXE FRAMEWORK_FOLDER DIST_FOLDER
// Builds the tutor's distribution (setup.exe, setup.1, files.1) into DIST_FOLDER with
// "INSTALL_EXE -b"; prints what went wrong and ends with 1 when the build failed.
#include <cstdio>
#include <string>

#include "install/app/distribution/make_distribution.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make-distribution INSTALL_EXE FRAMEWORK_FOLDER DIST_FOLDER\n");
        return 2;
    }
    const std::string problems = install::app::MakeDistribution(argv[1], argv[2], argv[3]);
    if (!problems.empty()) {
        std::fprintf(stderr, "%s", problems.c_str());
        return 1;
    }
    std::printf("distribution written to %s\n", argv[3]);
    return 0;
}
