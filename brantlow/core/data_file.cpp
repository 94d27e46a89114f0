/*
 * Reads and writes the bookmark data file. DataFileReader moves one cursor, position_, through a
 * view of the whole file, and each read checks Remaining() before it touches any byte. A record is
 * two length-prefixed texts followed by the State block; in the old format that block is an 8-byte
 * date, which StateOf turns into a State. DataFileWriter collects fields in buffer_ and passes
 * them to the OutputFile only at kBufferSize or on Flush. A writer must therefore end with Flush,
 * and after the first failed write every call returns false.
 */
#include "brantlow/core/data_file.h"

#include <algorithm>
#include <cstring>

#include "common/little_endian.h"

namespace brantlow {
namespace {

// WriteRecord flushes once buffer_ holds at least this many bytes (262144). The constructor
// reserves 4096 more so that a record crossing the mark usually fits.
constexpr std::size_t kBufferSize = 1 << 18;  // the writer's

// The file's counts and lengths are signed.
std::int32_t LittleEndian32(const char* bytes) { return static_cast<std::int32_t>(common::LittleEndian32(bytes)); }

// The State block of a record, or a fresh one holding the date of an old record.
void StateOf(const char* bytes, bool oldFormat, TURLState& state) {
    if (!oldFormat) {
        std::memcpy(state.data(), bytes, state.size());
        return;
    }
    // Every byte is zeroed first, so an old record's State holds only the shown flag and the date.
    state = TURLState{};
    state[kStateShown] = 1;
    std::memcpy(state.data() + kStateDateAdded, bytes, 8);
}

}  // namespace

bool DataFileReader::ReadInt32(std::int32_t& value) {
    if (Remaining() < 4) return false;
    value = LittleEndian32(bytes_.data() + position_);
    position_ += 4;
    return true;
}

// A text's length, never negative and never more than what is left of the file, then its bytes.
bool DataFileReader::ReadText(std::string_view& text) {
    std::int32_t length = 0;
    // A negative length is refused before the cast. A failure at this point leaves the cursor past
    // the length field, and the record reads below give up at the first false.
    if (!ReadInt32(length) || length < 0 || static_cast<std::size_t>(length) > Remaining()) return false;
    text = bytes_.substr(position_, static_cast<std::size_t>(length));
    position_ += text.size();
    return true;
}

bool DataFileReader::ReadState(bool oldFormat, TURLState& state) {
    const std::size_t size = oldFormat ? 8 : sizeof(TURLState);
    if (Remaining() < size) return false;
    StateOf(bytes_.data() + position_, oldFormat, state);
    position_ += size;
    return true;
}

bool DataFileReader::ReadRecord(bool oldFormat, std::string& url, std::string& description, TURLState& state) {
    std::string_view urlBytes, descriptionBytes;
    if (!ReadText(urlBytes) || !ReadText(descriptionBytes) || !ReadState(oldFormat, state)) return false;
    // The texts are copied only after all three reads succeed, so on false none of the three
    // outputs changes.
    url.assign(urlBytes);
    description.assign(descriptionBytes);
    return true;
}

std::size_t DataFileReader::ReserveRecords(std::int32_t count, bool oldFormat, TURLInfoList& list) const {
    if (count <= 0) return 0;
    // The shortest record: two lengths of empty texts and the State block or the date.
    const std::size_t shortest = oldFormat ? 4 + 4 + 8 : 4 + 4 + sizeof(TURLState);
    // For example, with count 1000000, 230 bytes left and the 15-byte State of the current format,
    // shortest is 23, so only 10 entries are reserved.
    const std::size_t records = std::min(static_cast<std::size_t>(count), Remaining() / shortest);
    list.Reserve(records);
    return records;
}

TURLInfo* DataFileReader::ReadRecord(bool oldFormat, TURLInfoList& list) {
    std::string_view url, description;
    TURLState state;
    if (!ReadText(url) || !ReadText(description) || !ReadState(oldFormat, state)) return nullptr;
    return list.AddStored(url, description, state);
}

DataFileWriter::DataFileWriter(OutputFile& output) : output_(output) { buffer_.reserve(kBufferSize + 4096); }

void DataFileWriter::Put(const void* data, std::size_t size) { buffer_.append(static_cast<const char*>(data), size); }

void DataFileWriter::PutInt32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    const char bytes[4] = {static_cast<char>(bits), static_cast<char>(bits >> 8), static_cast<char>(bits >> 16),
                           static_cast<char>(bits >> 24)};
    Put(bytes, 4);
}

bool DataFileWriter::WriteHeader(std::int32_t count) {
    PutInt32(kSignatureCurrent);
    PutInt32(count);
    return !failed_;
}

bool DataFileWriter::WriteRecord(const TURLInfo& entry) {
    PutInt32(static_cast<std::int32_t>(entry.URL.size()));
    Put(entry.URL.data(), entry.URL.size());
    PutInt32(static_cast<std::int32_t>(entry.Description.size()));
    Put(entry.Description.data(), entry.Description.size());
    Put(entry.State.data(), entry.State.size());
    // The buffer is passed on only here. Headers and a last short batch of records wait for Flush.
    if (buffer_.size() >= kBufferSize) return Flush();
    return !failed_;
}

bool DataFileWriter::Flush() {
    if (!failed_ && !buffer_.empty()) failed_ = !output_.Write(buffer_.data(), buffer_.size());
    buffer_.clear();
    return !failed_;
}

}  // namespace brantlow
