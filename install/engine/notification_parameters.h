#pragma once
// The objects handed along notifications as their untyped parameter (PO).
#include <cstdint>
#include <string>
#include <vector>

#include "install/archive/file_stats.h"
#include "install/framework/component.h"

namespace install {

// A list of parameters (the platform's plain list): it refers to its items, it owns none.
class TParameterList : public TObject {
public:
    TParameterList(std::initializer_list<TObject*> items) : Items(items) {}
    std::vector<TObject*> Items;
};

class TFileStatusParameter : public TObject {
public:
    std::int32_t FileDone = 0;
    std::uint8_t FilePercent = 0;
    std::string FileName;
    TlzhFileStats Stats;  // a copy of the archive component's statistics
    std::int32_t TotalDone = 0;
    std::uint8_t TotalPercent = 0;
};

class TDownloadStatusParameter : public TObject {
public:
    std::int32_t Bytes = 0;
    std::string FileName;
    std::int32_t TotalBytes = 0;
    std::int32_t FileSize = 0;
    std::uint8_t TotalPercent = 0;
};

class TDiskParameter : public TObject {
public:
    int DiskNumber = 0;
    std::string Folder;
};

class TMessageParameter : public TObject {
public:
    explicit TMessageParameter(std::string text) : Text(std::move(text)) {}
    std::string Text;
};

}  // namespace install
