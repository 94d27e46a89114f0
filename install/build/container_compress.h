#pragma once
// Compressing the files of a container into the archives of a distribution.
#include <cstdint>

#include "install/engine/install_context.h"

namespace install {

class TFileContainer;

// Option bits of a container's Compress.
namespace co {
inline constexpr std::uint8_t coUseContainerFolder = 2;  // other archives go below the container's folder
inline constexpr std::uint8_t coAlways = 4;              // set by every build; no effect
inline constexpr std::uint8_t coForceNetFilesLocal = 8;  // no file is a net file
inline constexpr std::uint8_t coForceFilesNet = 16;      // every install file is a net file
inline constexpr std::uint8_t coIncludeAll = 32;         // files left out are compressed too
}  // namespace co

// The options a build passes for each kind of distribution.
[[nodiscard]] std::uint8_t CompressOptionsFor(TDistributeType type);

// Compresses every file of the container (and of its sub-containers) into its archive: the
// container's, its own, or for net files the archive of its net folder. Each file's archive
// settings are put back afterwards, also when compressing fails.
void CompressContainer(TFileContainer& container, std::uint8_t options);

}  // namespace install
