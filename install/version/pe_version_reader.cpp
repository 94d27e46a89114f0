// The version resource of a PE image, read without the system.
//
// Layout followed: the DOS header's e_lfanew (offset 0x3C) leads to "PE\0\0", the COFF
// header (20 bytes) and the optional header, whose data directory 2 gives the resource
// tree's RVA. The tree has three levels (type, name, language) of directories of 16 bytes
// followed by 8-byte entries; type 16 is the version resource, whose data entry gives the
// RVA and size of the VS_VERSIONINFO block. RVAs become file offsets through the section
// table (40 bytes a section).
//
// VS_VERSIONINFO is a tree of blocks: wLength, wValueLength, wType, a UTF-16 key ending in
// 0, padding to 4 bytes, the value (bytes, or UTF-16 characters when wType is 1), padding to
// 4 bytes, then the child blocks up to wLength.
#include <algorithm>
#include <cstring>

#include "common/little_endian.h"
#include "install/framework/file_system.h"
#include "install/framework/strings.h"
#include "install/version/version_data.h"

namespace install {

namespace {

constexpr std::uint32_t kVersionResourceType = 16;
// The first 32-bit word of the root block's value must hold this before Fixed copies any field.
constexpr std::uint32_t kFixedInfoSignature = 0xFEEF04BD;
// Caps the size taken from the data entry, so a damaged entry cannot make the reader allocate more
// than one 16-bit-length block.
constexpr std::size_t kMaxVersionBlock = 0x10000;  // wLength is 16 bits
// Bounds the loop over one directory's entries, whatever its two 16-bit counts claim.
constexpr int kMaxResourceEntries = 4096;

// Seeks, then reads exactly count bytes; a negative offset, a failed seek or a short read all give
// false, which every caller turns into nothing.
bool ReadAt(Stream& s, std::int64_t offset, void* buffer, std::size_t count) {
    return offset >= 0 && s.Seek(offset) && s.Read(buffer, count) == count;
}

using common::LittleEndian16;
using common::LittleEndian32;

// Filled from a 40-byte section header in ExtractVersionResource: VirtualSize at 8, VirtualAddress
// at 12, SizeOfRawData at 16 and PointerToRawData at 20.
struct Section {
    std::uint32_t virtualAddress, virtualSize, rawSize, rawOffset;
};

// The first section whose span (the larger of its virtual and raw sizes) holds the RVA decides,
// and all length bytes must then lie in its raw data. Example: raw offset 0x1400, raw size 0x800,
// address 0x3000: RVA 0x3100 with length 16 gives 0x1500; length 0x800 fails, since 0x100 + 0x800
// > 0x800.
std::optional<std::int64_t> FileOffsetOf(const std::vector<Section>& sections, std::uint32_t rva,
                                         std::uint32_t length) {
    for (const Section& s : sections) {
        const std::uint64_t extent = std::max(s.virtualSize, s.rawSize);
        if (rva >= s.virtualAddress && rva - s.virtualAddress < extent) {
            const std::uint64_t within = rva - s.virtualAddress;
            if (within + length > s.rawSize) return std::nullopt;
            return static_cast<std::int64_t>(s.rawOffset + within);
        }
    }
    return std::nullopt;
}

// One directory of the resource tree: the entry whose id is `id`, or the first one when
// `id` is 0. The result is the entry's offset field (high bit: a subdirectory).
std::optional<std::uint32_t> FindResourceEntry(Stream& image, std::int64_t treeStart, std::uint32_t directory,
                                               std::uint32_t id) {
    unsigned char header[16];
    if (!ReadAt(image, treeStart + directory, header, sizeof header)) return std::nullopt;
    // The named and id entry counts sit at header offsets 12 and 14; the entries follow the
    // 16-byte header at 8 bytes each.
    const int count = std::min(LittleEndian16(header + 12) + LittleEndian16(header + 14), kMaxResourceEntries);
    std::optional<std::uint32_t> first;
    for (int i = 0; i < count; ++i) {
        unsigned char entry[8];
        if (!ReadAt(image, treeStart + directory + 16 + 8 * static_cast<std::int64_t>(i), entry, 8))
            return std::nullopt;
        const std::uint32_t name = LittleEndian32(entry), target = LittleEndian32(entry + 4);
        if (!first) first = target;
        // An id of 0 never matches here, so the loop reads every entry and the first target is
        // returned.
        if (id != 0 && name == id) return target;
    }
    return first;
}

// Units below 0x80 and from 0xA0 to 0xFF keep their value; a unit found at position i of the table
// becomes byte 0x80 + i; anything else, surrogate halves included, becomes '?'.
char AnsiFromUtf16(std::uint16_t unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return static_cast<char>(unit);
    // Windows-1252 places these characters in 0x80..0x9F.
    static constexpr std::uint16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == unit && unit != 0) return static_cast<char>(0x80 + i);
    return '?';
}

// Offsets are indices into the whole resource buffer. valueStart and childrenStart are clamped to
// end, so later reads stay inside the block.
struct Block {
    std::size_t start = 0, end = 0;  // [start, end) within the resource
    std::string key;
    std::uint16_t valueLength = 0, type = 0;
    std::size_t valueStart = 0, childrenStart = 0;
};

// Rounds up to a multiple of 4: 38 gives 40, and 40 stays 40.
std::size_t Align4(std::size_t n) { return (n + 3) & ~static_cast<std::size_t>(3); }

// Reads the header, then the key, and derives where the value and the children start. Example: the
// key VS_VERSION_INFO is 15 units plus a 0, so the key ends at 6 + 32 = 38. valueStart is 40; a
// 52-byte binary value ends at 92, already aligned, so childrenStart is 92.
std::optional<Block> ParseBlock(const std::vector<unsigned char>& data, std::size_t start, std::size_t limit) {
    // The three 16-bit header words need 6 bytes before anything is read.
    if (start + 6 > limit) return std::nullopt;
    Block b;
    b.start = start;
    const std::size_t length = LittleEndian16(&data[start]);
    // A length below 6 could not hold the header and would stop the sibling walk in Find from
    // advancing; the block must also fit inside its parent's limit.
    if (length < 6 || start + length > limit) return std::nullopt;
    b.end = start + length;
    b.valueLength = LittleEndian16(&data[start + 2]);
    b.type = LittleEndian16(&data[start + 4]);
    std::size_t at = start + 6;
    for (;;) {
        // The key must end in a 0 unit inside the block, or the block counts as malformed.
        if (at + 2 > b.end) return std::nullopt;
        const std::uint16_t unit = LittleEndian16(&data[at]);
        at += 2;
        if (unit == 0) break;
        b.key += AnsiFromUtf16(unit);
    }
    b.valueStart = std::min(Align4(at), b.end);
    // For a text value (type 1), valueLength counts UTF-16 units, so a value of 5 units spans 10
    // bytes; any other type counts bytes.
    const std::size_t valueBytes = b.type == 1 ? 2u * b.valueLength : b.valueLength;
    b.childrenStart = std::min(Align4(b.valueStart + valueBytes), b.end);
    return b;
}

// Owns the resource bytes and the parsed root block. Each query parses the child blocks again from
// data_, so nothing below the root is cached.
class PortableVersionData final : public VersionData {
public:
    PortableVersionData(std::vector<unsigned char> data, Block root) : data_(std::move(data)), root_(root) {}

    std::optional<FixedFileInfo> Fixed() const override {
        // 52 bytes is thirteen 32-bit words. The value must claim that length and also fit inside
        // the root block.
        if (root_.valueLength < 52 || root_.valueStart + 52 > root_.end) return std::nullopt;
        const unsigned char* p = &data_[root_.valueStart];
        if (LittleEndian32(p) != kFixedInfoSignature) return std::nullopt;
        FixedFileInfo info;
        // The words at offsets 4, 24, 28, 44 and 48 are not copied into FixedFileInfo.
        info.fileVersionMS = LittleEndian32(p + 8);
        info.fileVersionLS = LittleEndian32(p + 12);
        info.productVersionMS = LittleEndian32(p + 16);
        info.productVersionLS = LittleEndian32(p + 20);
        info.fileOS = LittleEndian32(p + 32);
        info.fileType = LittleEndian32(p + 36);
        info.fileSubtype = LittleEndian32(p + 40);
        return info;
    }

    std::optional<std::string> QueryString(const std::string& subBlock) const override {
        const auto found = Find(subBlock);
        if (!found) return std::nullopt;
        const Block& current = *found;
        std::string text;
        // A type-0 block with valueLength 10 gives at most 5 units, and a type-1 block with
        // valueLength 10 gives at most 10.
        const std::size_t units = current.type == 1 ? current.valueLength : current.valueLength / 2u;
        for (std::size_t i = 0; i < units; ++i) {
            const std::size_t at = current.valueStart + 2 * i;
            // Stops at the block's end or at the first 0 unit. A block that exists but holds no
            // text gives an empty string, not nothing.
            if (at + 2 > current.end) break;
            const std::uint16_t unit = LittleEndian16(&data_[at]);
            if (unit == 0) break;
            text += AnsiFromUtf16(unit);
        }
        return text;
    }

    std::optional<std::vector<unsigned char>> QueryValue(const std::string& subBlock) const override {
        const auto found = Find(subBlock);
        if (!found) return std::nullopt;
        // Uses the same unit rule as QueryString, counted in bytes and clipped to the block's end:
        // a type-1 value of 4 units yields up to 8 bytes.
        const std::size_t bytes = found->type == 1 ? 2u * found->valueLength : found->valueLength;
        const std::size_t end = std::min(found->valueStart + bytes, found->end);
        return std::vector<unsigned char>(data_.begin() + static_cast<std::ptrdiff_t>(found->valueStart),
                                          data_.begin() + static_cast<std::ptrdiff_t>(end));
    }

private:
    // The block a path of keys names ("\VarFileInfo\Translation"); nothing for the root.
    std::optional<Block> Find(const std::string& subBlock) const {
        // The search starts at the root, and each key of the path picks one child of the current
        // block.
        Block current = root_;
        std::size_t from = 0;
        int depth = 0;
        // Runs of backslashes are skipped, so "\VarFileInfo\Translation" and
        // "VarFileInfo\Translation" both give the keys VarFileInfo, then Translation.
        while (from < subBlock.size()) {
            while (from < subBlock.size() && subBlock[from] == '\\') ++from;
            if (from >= subBlock.size()) break;
            const std::size_t to = std::min(subBlock.find('\\', from), subBlock.size());
            const std::string key = subBlock.substr(from, to - from);
            from = to;
            // A path of more than 8 keys is refused.
            if (++depth > 8) return std::nullopt;
            std::optional<Block> found;
            // Siblings run from the parent's childrenStart, each next one at the 4-aligned end of
            // the one before; a child that does not parse ends the search at this level.
            for (std::size_t at = current.childrenStart; at < current.end;) {
                const auto child = ParseBlock(data_, at, current.end);
                if (!child) break;
                if (SameText(child->key, key)) {
                    found = child;
                    break;
                }
                at = Align4(child->end);
            }
            if (!found) return std::nullopt;
            current = *found;
        }
        // A path with no keys (empty or only backslashes) names the root and yields nothing; Fixed
        // reads the root's value directly instead.
        if (depth == 0) return std::nullopt;
        return current;
    }

    std::vector<unsigned char> data_;
    Block root_;
};

}  // namespace

// Follows the headers to the resource tree, walks its three levels, and returns the data entry's
// bytes. Any failed read, bad signature or offset outside a section gives nothing.
std::optional<std::vector<unsigned char>> ExtractVersionResource(Stream& image) {
    unsigned char dos[64];
    if (!ReadAt(image, 0, dos, sizeof dos) || dos[0] != 'M' || dos[1] != 'Z') return std::nullopt;
    const std::int64_t pe = LittleEndian32(dos + 0x3C);
    unsigned char coff[24];
    if (!ReadAt(image, pe, coff, sizeof coff) || std::memcmp(coff, "PE\0\0", 4) != 0) return std::nullopt;
    // coff holds the 4-byte signature, then the 20-byte COFF header, so the section count is at 6
    // and the optional header's size is at 20.
    const int sectionCount = LittleEndian16(coff + 6);
    const std::uint16_t optionalSize = LittleEndian16(coff + 20);
    const std::int64_t optional = pe + 24;
    unsigned char magic[2];
    if (!ReadAt(image, optional, magic, 2)) return std::nullopt;
    // Magic 0x20B is PE32+ and 0x10B is PE32. The data-directory count then sits at
    // optional-header offset 108 or 92, with 8-byte directories after it.
    const bool plus = LittleEndian16(magic) == 0x20B;
    if (!plus && LittleEndian16(magic) != 0x10B) return std::nullopt;
    const std::int64_t directoryCountAt = optional + (plus ? 108 : 92);
    unsigned char countBytes[4];
    // At least 3 directories are needed for index 2, the resource directory, to exist.
    if (!ReadAt(image, directoryCountAt, countBytes, 4) || LittleEndian32(countBytes) < 3) return std::nullopt;
    unsigned char resourceDirectory[8];
    // The 4 skips the count, and 2 * 8 skips directories 0 and 1.
    if (!ReadAt(image, directoryCountAt + 4 + 2 * 8, resourceDirectory, 8)) return std::nullopt;
    const std::uint32_t treeRva = LittleEndian32(resourceDirectory);
    if (treeRva == 0) return std::nullopt;

    std::vector<Section> sections;
    for (int i = 0; i < sectionCount; ++i) {
        unsigned char s[40];
        // Section headers follow the optional header at its declared size, not at a fixed offset.
        if (!ReadAt(image, optional + optionalSize + 40 * static_cast<std::int64_t>(i), s, 40)) return std::nullopt;
        sections.push_back(
            {LittleEndian32(s + 12), LittleEndian32(s + 8), LittleEndian32(s + 16), LittleEndian32(s + 20)});
    }
    // The tree's 16-byte root directory header must map into some section's raw data.
    const auto treeStart = FileOffsetOf(sections, treeRva, 16);
    if (!treeStart) return std::nullopt;

    // Type 16, then the name VS_VERSION_INFO (1) or the first, then the first language.
    const auto type = FindResourceEntry(image, *treeStart, 0, kVersionResourceType);
    // The type and name levels must lead to subdirectories (high bit set) and the language level
    // to a data entry (high bit clear). The low 31 bits are offsets from the tree's start.
    if (!type || !(*type & 0x80000000u)) return std::nullopt;
    const auto name = FindResourceEntry(image, *treeStart, *type & 0x7FFFFFFFu, 1);
    if (!name || !(*name & 0x80000000u)) return std::nullopt;
    const auto language = FindResourceEntry(image, *treeStart, *name & 0x7FFFFFFFu, 0);
    if (!language || (*language & 0x80000000u)) return std::nullopt;
    unsigned char dataEntry[16];
    // The data entry's first word is an image RVA, not a tree offset, so it goes through the
    // section table again; its second word is the size.
    if (!ReadAt(image, *treeStart + *language, dataEntry, sizeof dataEntry)) return std::nullopt;
    const std::uint32_t size = LittleEndian32(dataEntry + 4);
    // 6 is the smallest block ParseBlock accepts.
    if (size < 6 || size > kMaxVersionBlock) return std::nullopt;
    const auto at = FileOffsetOf(sections, LittleEndian32(dataEntry), size);
    if (!at) return std::nullopt;
    std::vector<unsigned char> block(size);
    if (!ReadAt(image, *at, block.data(), size)) return std::nullopt;
    return block;
}

// The root block is parsed over the whole buffer, and the buffer then moves into the result that
// reads from it.
std::unique_ptr<VersionData> ParseVersionResource(std::vector<unsigned char> block) {
    const auto root = ParseBlock(block, 0, block.size());
    if (!root) return nullptr;
    return std::make_unique<PortableVersionData>(std::move(block), *root);
}

// Each stage returns null or nothing on failure, so a file that is missing, not a PE image or
// without a version resource gives null.
std::unique_ptr<VersionData> ReadVersionDataPortable(const std::string& path) {
    const auto file = FileStream::OpenRead(path);
    if (!file) return nullptr;
    auto block = ExtractVersionResource(*file);
    if (!block) return nullptr;
    return ParseVersionResource(std::move(*block));
}

}  // namespace install
