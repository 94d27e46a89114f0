/*
 * Copies the sample collection to the data file name only when the sample exists and the target
 * does not. The sample is read whole, written to a staged file, and committed only under a name
 * still free.
 */
#include "brantlow/core/sample_copy.h"

namespace brantlow {

bool CopySampleCollection(FileSystem& files, const std::string& sample, const std::string& dataFile) {
    if (files.Exists(dataFile) || !files.Exists(sample)) return false;
    std::string contents;
    FileError error;
    if (!ReadWholeFile(files, sample, contents, error)) return false;
    common::StagedFile staged(files, {dataFile});
    if (!staged.Write([&](OutputFile& output) { return output.Write(contents.data(), contents.size()); }).ok())
        return false;
    // Never over a collection that appeared meanwhile.
    return staged.CommitAsNew(dataFile).ok();
}

}  // namespace brantlow
