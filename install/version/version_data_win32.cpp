// The windows build reads the version resource from the file's own bytes, and asks the
// system's version functions only for a file whose resource it cannot read. The system may
// answer for a file by its name alone: under some systems a library named like one of their
// own built-in libraries reports the built-in library's version, not the file's.
#include <windows.h>

#include <algorithm>

#include "install/version/version_data.h"

namespace install {

namespace {

class SystemVersionData final : public VersionData {
public:
    explicit SystemVersionData(std::vector<char> block) : block_(std::move(block)) {}

    std::optional<FixedFileInfo> Fixed() const override {
        void* value = nullptr;
        UINT length = 0;
        if (!::VerQueryValueA(block_.data(), "\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO))
            return std::nullopt;
        const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
        FixedFileInfo info;
        info.fileVersionMS = fixed->dwFileVersionMS;
        info.fileVersionLS = fixed->dwFileVersionLS;
        info.productVersionMS = fixed->dwProductVersionMS;
        info.productVersionLS = fixed->dwProductVersionLS;
        info.fileOS = fixed->dwFileOS;
        info.fileType = fixed->dwFileType;
        info.fileSubtype = fixed->dwFileSubtype;
        return info;
    }

    std::optional<std::string> QueryString(const std::string& subBlock) const override {
        void* value = nullptr;
        UINT length = 0;
        if (!::VerQueryValueA(block_.data(), subBlock.c_str(), &value, &length)) return std::nullopt;
        if (!value || length == 0) return std::string();
        const auto* text = static_cast<const char*>(value);
        std::size_t n = 0;
        while (n < length && text[n] != '\0') ++n;
        return std::string(text, n);
    }

    std::optional<std::vector<unsigned char>> QueryValue(const std::string& subBlock) const override {
        void* value = nullptr;
        UINT length = 0;
        if (!::VerQueryValueA(block_.data(), subBlock.c_str(), &value, &length)) return std::nullopt;
        if (!value || length == 0) return std::vector<unsigned char>();
        // Only binary values count their length in bytes; keep what lies inside the block.
        const auto* bytes = static_cast<const unsigned char*>(value);
        const auto* end = reinterpret_cast<const unsigned char*>(block_.data() + block_.size());
        if (bytes < reinterpret_cast<const unsigned char*>(block_.data()) || bytes > end) return std::nullopt;
        const std::size_t available = static_cast<std::size_t>(end - bytes);
        return std::vector<unsigned char>(bytes, bytes + std::min<std::size_t>(length, available));
    }

private:
    // VerQueryValueA writes its ANSI conversions into the buffer's spare half.
    mutable std::vector<char> block_;
};

}  // namespace

std::unique_ptr<VersionData> ReadVersionData(const std::string& path) {
    if (auto own = ReadVersionDataPortable(path)) return own;
    return ReadVersionDataFromSystem(path);
}

std::unique_ptr<VersionData> ReadVersionDataFromSystem(const std::string& path) {
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(path.c_str(), &ignored);
    if (size == 0) return nullptr;
    std::vector<char> block(size);
    if (!::GetFileVersionInfoA(path.c_str(), 0, size, block.data())) return nullptr;
    return std::make_unique<SystemVersionData>(std::move(block));
}

}  // namespace install
