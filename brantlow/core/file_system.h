#pragma once
// The bookmark manager's files go through the programs' one file system interface, so that
// tests can make any step fail; StdFileSystem is the real one.
#include "common/file_replacement.h"
#include "common/file_system.h"

namespace brantlow {

using common::FileError;
using common::FileSystem;
using common::InputFile;
using common::OutputFile;
using common::ReadWholeFile;
using StdFileSystem = common::SystemFileSystem;

}  // namespace brantlow
