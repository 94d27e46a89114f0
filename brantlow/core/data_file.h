#pragma once
// The ".btw" data file. All integers little-endian, no gaps, no trailer:
//   int32 signature   60002 current format, 60001 old format
//   int32 count N
//   N records:
//     current: int32 L1, L1 bytes URL, int32 L2, L2 bytes description, 15 bytes State
//     old:     int32 L1, L1 bytes URL, int32 L2, L2 bytes description, 8 bytes DateAdded
// Bytes after the N-th record are ignored. Every length is checked against what is left
// of the file, and no count or length decides an allocation beyond what the file can hold.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "brantlow/core/file_system.h"
#include "brantlow/core/url_info.h"

namespace brantlow {

inline constexpr std::int32_t kSignatureCurrent = 60002;
inline constexpr std::int32_t kSignatureOld = 60001;

// Reads the fields of a data file held whole in memory, never past its end.
class DataFileReader {
public:
    explicit DataFileReader(std::string_view bytes) : bytes_(bytes) {}
    [[nodiscard]] bool ReadInt32(std::int32_t& value);
    // One record of the current format, or of the old one (its date becomes a fresh State).
    [[nodiscard]] bool ReadRecord(bool oldFormat, std::string& url, std::string& description, TURLState& state);
    // How many of `count` records the rest of the file can hold at most, however large the
    // count; room for that many entries is made in `list`.
    std::size_t ReserveRecords(std::int32_t count, bool oldFormat, TURLInfoList& list) const;
    // One record as a new entry at the end of `list`; null (and no entry) at a damaged record.
    // Its texts view the reader's bytes, which `list` must keep (TURLInfoList::Keep).
    [[nodiscard]] TURLInfo* ReadRecord(bool oldFormat, TURLInfoList& list);

private:
    [[nodiscard]] std::size_t Remaining() const { return bytes_.size() - position_; }
    bool ReadText(std::string_view& text);
    bool ReadState(bool oldFormat, TURLState& state);

    std::string_view bytes_;
    std::size_t position_ = 0;
};

// Writes a data file of the current format through a buffer.
class DataFileWriter {
public:
    explicit DataFileWriter(OutputFile& output);
    [[nodiscard]] bool WriteHeader(std::int32_t count);
    [[nodiscard]] bool WriteRecord(const TURLInfo& entry);
    [[nodiscard]] bool Flush();

private:
    void PutInt32(std::int32_t value);
    void Put(const void* data, std::size_t size);

    OutputFile& output_;
    std::string buffer_;
    bool failed_ = false;
};

}  // namespace brantlow
