#include "brantlow/core/data_file.h"

#include <algorithm>
#include <cstring>

#include "common/little_endian.h"

namespace brantlow {
namespace {

constexpr std::size_t kBufferSize = 1 << 18;

// The file's counts and lengths are signed.
std::int32_t LittleEndian32(const char* bytes) { return static_cast<std::int32_t>(common::LittleEndian32(bytes)); }

// The State block of a record, or a fresh one holding the date of an old record.
void StateOf(const char* bytes, bool oldFormat, TURLState& state) {
    if (!oldFormat) {
        std::memcpy(state.data(), bytes, state.size());
        return;
    }
    state = TURLState{};
    state[kStateShown] = 1;
    std::memcpy(state.data() + kStateDateAdded, bytes, 8);
}

}  // namespace

DataFileReader::DataFileReader(InputFile& input) : input_(input), remaining_(input.Size()), buffer_(kBufferSize) {}

bool DataFileReader::ReadBytesAcrossBuffers(void* data, std::size_t size) {
    if (size > remaining_) return false;
    auto* out = static_cast<char*>(data);
    while (size > 0) {
        if (position_ == filled_) {
            filled_ = input_.Read(buffer_.data(), buffer_.size());
            position_ = 0;
            if (filled_ == 0) return false;
        }
        const std::size_t take = std::min(size, filled_ - position_);
        std::memcpy(out, buffer_.data() + position_, take);
        out += take;
        position_ += take;
        size -= take;
        remaining_ -= take;
    }
    return true;
}

bool DataFileReader::ReadInt32(std::int32_t& value) {
    char bytes[4];
    if (!ReadBytes(bytes, 4)) return false;
    value = LittleEndian32(bytes);
    return true;
}

// A text's length: never negative and never more than what is left of the file.
bool DataFileReader::ReadLength(std::size_t& length) {
    std::int32_t value = 0;
    if (!ReadInt32(value) || value < 0 || static_cast<std::uint64_t>(value) > remaining_) return false;
    length = static_cast<std::size_t>(value);
    return true;
}

bool DataFileReader::ReadText(std::string& text) {
    std::size_t length = 0;
    if (!ReadLength(length)) return false;
    text.resize(length);
    return ReadBytes(text.data(), text.size());
}

bool DataFileReader::ReadText(TextBlocks& blocks, std::string_view& text) {
    std::size_t length = 0;
    if (!ReadLength(length)) return false;
    if (length == 0) {
        text = {};
        return true;
    }
    char* bytes = blocks.Allocate(length);
    text = {bytes, length};
    return ReadBytes(bytes, length);
}

bool DataFileReader::ReadState(bool oldFormat, TURLState& state) {
    char bytes[sizeof(TURLState)];
    if (!ReadBytes(bytes, oldFormat ? 8 : sizeof(TURLState))) return false;
    StateOf(bytes, oldFormat, state);
    return true;
}

bool DataFileReader::ReadRecord(bool oldFormat, std::string& url, std::string& description, TURLState& state) {
    return ReadText(url) && ReadText(description) && ReadState(oldFormat, state);
}

std::size_t DataFileReader::ReserveRecords(std::int32_t count, bool oldFormat, TURLInfoList& list) const {
    if (count <= 0) return 0;
    // The shortest record: two lengths of empty texts and the State block or the date.
    const std::uint64_t shortest = oldFormat ? 4 + 4 + 8 : 4 + 4 + sizeof(TURLState);
    const std::uint64_t records = std::min<std::uint64_t>(static_cast<std::uint64_t>(count), remaining_ / shortest);
    list.Reserve(static_cast<std::size_t>(records));
    // The texts of those records cannot take more than the rest of the file minus their
    // lengths and State blocks.
    list.Texts().Reserve(static_cast<std::size_t>(remaining_ - records * shortest));
    return static_cast<std::size_t>(records);
}

TURLInfo* DataFileReader::ReadRecord(bool oldFormat, TURLInfoList& list) {
    // Most records lie whole in the buffer: both texts go into one piece of the text blocks.
    const std::size_t stateSize = oldFormat ? 8 : sizeof(TURLState);
    const char* record = buffer_.data() + position_;
    const auto buffered = static_cast<std::size_t>(std::min<std::uint64_t>(filled_ - position_, remaining_));
    if (buffered >= 8) {
        const std::int32_t urlLength = LittleEndian32(record);
        if (urlLength >= 0 && static_cast<std::size_t>(urlLength) <= buffered - 8) {
            const auto urlSize = static_cast<std::size_t>(urlLength);
            const std::int32_t descriptionLength = LittleEndian32(record + 4 + urlSize);
            if (descriptionLength >= 0 && static_cast<std::size_t>(descriptionLength) + stateSize <= buffered - 8 - urlSize) {
                const auto descriptionSize = static_cast<std::size_t>(descriptionLength);
                const std::size_t textSize = urlSize + descriptionSize;
                char* texts = textSize > 0 ? list.Texts().Allocate(textSize) : nullptr;
                if (urlSize > 0) std::memcpy(texts, record + 4, urlSize);
                if (descriptionSize > 0) std::memcpy(texts + urlSize, record + 8 + urlSize, descriptionSize);
                TURLState state;
                StateOf(record + 8 + textSize, oldFormat, state);
                const std::size_t recordSize = 8 + textSize + stateSize;
                position_ += recordSize;
                remaining_ -= recordSize;
                return list.AddStored({texts, urlSize}, {texts + urlSize, descriptionSize}, state);
            }
        }
    }
    std::string_view url, description;
    TURLState state;
    if (!ReadText(list.Texts(), url) || !ReadText(list.Texts(), description) || !ReadState(oldFormat, state))
        return nullptr;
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
    if (buffer_.size() >= kBufferSize) return Flush();
    return !failed_;
}

bool DataFileWriter::Flush() {
    if (!failed_ && !buffer_.empty()) failed_ = !output_.Write(buffer_.data(), buffer_.size());
    buffer_.clear();
    return !failed_;
}

std::size_t MemoryInputFile::Read(void* data, std::size_t size) {
    const std::size_t take = std::min(size, bytes_.size() - position_);
    std::memcpy(data, bytes_.data() + position_, take);
    position_ += take;
    return take;
}

}  // namespace brantlow
