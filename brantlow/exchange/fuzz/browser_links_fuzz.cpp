// The browser reading of links on any input: no crash, no hang, bounded texts, and the same
// links whether the page comes whole or in pieces (their size taken from the first byte).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "brantlow/exchange/browser_links.h"
#include "brantlow/exchange/link_resolution.h"

namespace {

std::vector<std::string> Read(std::string_view page, std::size_t piece) {
    std::vector<std::string> links;
    brantlow::BrowserLinkReader reader(true, [&](const std::string& href, const std::string& text) {
        if (text.size() > 1024) __builtin_trap();
        links.push_back(href + '\t' + text);
    });
    for (std::size_t at = 0; at < page.size(); at += piece) {
        reader.Feed(page.substr(at, piece));
        if (reader.Held() > page.size()) __builtin_trap();
    }
    reader.Finish();
    return links;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t piece = 1 + data[0] % 16;
    const std::string_view page(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (Read(page, page.size() + 1) != Read(page, piece)) __builtin_trap();
    const std::size_t half = page.size() / 2;
    (void)brantlow::ResolveLink(page.substr(0, half), page.substr(half));
    return 0;
}
