/*
 * Turns a numeric Internet error code into the name of its constant, as text. Three tables each
 * cover a run of consecutive codes from a fixed first code. InternetErrorName tries them in turn
 * through InRange, then names a few single codes in a switch, and gives a fixed text to any other
 * code, so the result is never empty.
 */
#include <array>

#include "install/net/net_exceptions.h"

namespace install {

namespace {

// Position i names code 12001 + i, so the entries must keep their order; the 31 names cover 12001
// to 12031.
constexpr std::array<const char*, 31> kInternetErrors = {"ERROR_INTERNET_OUT_OF_HANDLES",
                                                         "ERROR_INTERNET_TIMEOUT",
                                                         "ERROR_INTERNET_EXTENDED_ERROR",
                                                         "ERROR_INTERNET_INTERNAL_ERROR",
                                                         "ERROR_INTERNET_INVALID_URL",
                                                         "ERROR_INTERNET_UNRECOGNIZED_SCHEME",
                                                         "ERROR_INTERNET_NAME_NOT_RESOLVED",
                                                         "ERROR_INTERNET_PROTOCOL_NOT_FOUND",
                                                         "ERROR_INTERNET_INVALID_OPTION",
                                                         "ERROR_INTERNET_BAD_OPTION_LENGTH",
                                                         "ERROR_INTERNET_OPTION_NOT_SETTABLE",
                                                         "ERROR_INTERNET_SHUTDOWN",
                                                         "ERROR_INTERNET_INCORRECT_USER_NAME",
                                                         "ERROR_INTERNET_INCORRECT_PASSWORD",
                                                         "ERROR_INTERNET_LOGIN_FAILURE",
                                                         "ERROR_INTERNET_INVALID_OPERATION",
                                                         "ERROR_INTERNET_OPERATION_CANCELLED",
                                                         "ERROR_INTERNET_INCORRECT_HANDLE_TYPE",
                                                         "ERROR_INTERNET_INCORRECT_HANDLE_STATE",
                                                         "ERROR_INTERNET_NOT_PROXY_REQUEST",
                                                         "ERROR_INTERNET_REGISTRY_VALUE_NOT_FOUND",
                                                         "ERROR_INTERNET_BAD_REGISTRY_PARAMETER",
                                                         "ERROR_INTERNET_NO_DIRECT_ACCESS",
                                                         "ERROR_INTERNET_NO_CONTEXT",
                                                         "ERROR_INTERNET_NO_CALLBACK",
                                                         "ERROR_INTERNET_REQUEST_PENDING",
                                                         "ERROR_INTERNET_INCORRECT_FORMAT",
                                                         "ERROR_INTERNET_ITEM_NOT_FOUND",
                                                         "ERROR_INTERNET_CANNOT_CONNECT",
                                                         "ERROR_INTERNET_CONNECTION_ABORTED",
                                                         "ERROR_INTERNET_CONNECTION_RESET"};
// Codes 12130 to 12138, by the same rule.
constexpr std::array<const char*, 9> kGopherErrors = {
    "ERROR_GOPHER_PROTOCOL_ERROR",  "ERROR_GOPHER_NOT_FILE",
    "ERROR_GOPHER_DATA_ERROR",      "ERROR_GOPHER_END_OF_DATA",
    "ERROR_GOPHER_INVALID_LOCATOR", "ERROR_GOPHER_INCORRECT_LOCATOR_TYPE",
    "ERROR_GOPHER_NOT_GOPHER_PLUS", "ERROR_GOPHER_ATTRIBUTE_NOT_FOUND",
    "ERROR_GOPHER_UNKNOWN_LOCATOR"};
// Codes 12150 to 12155, by the same rule.
constexpr std::array<const char*, 6> kHttpErrors = {
    "ERROR_HTTP_HEADER_NOT_FOUND", "ERROR_HTTP_DOWNLEVEL_SERVER",      "ERROR_HTTP_INVALID_SERVER_RESPONSE",
    "ERROR_HTTP_INVALID_HEADER",   "ERROR_HTTP_INVALID_QUERY_REQUEST", "ERROR_HTTP_HEADER_ALREADY_EXISTS"};

// Indexes by the distance from first: code 12007 with first 12001 gives index 6,
// ERROR_INTERNET_NAME_NOT_RESOLVED. Testing code >= first before the subtraction keeps the
// unsigned difference from wrapping, and a code past the end gives null.
template <std::size_t N>
const char* InRange(const std::array<const char*, N>& names, unsigned long first, unsigned long code) {
    return code >= first && code < first + N ? names[code - first] : nullptr;
}

}  // namespace

std::string InternetErrorName(unsigned long code) {
    // The three runs do not overlap, so the order of these checks changes no result.
    if (const char* name = InRange(kInternetErrors, 12001, code)) return name;
    if (const char* name = InRange(kGopherErrors, 12130, code)) return name;
    if (const char* name = InRange(kHttpErrors, 12150, code)) return name;
    // Codes outside the three runs; 12032 lies just past the first run's end.
    switch (code) {
        case 6: return "ERROR_INVALID_HANDLE";
        case 12032: return "ERROR_INTERNET_FORCE_RETRY";
        case 12036: return "ERROR_INTERNET_HANDLE_EXISTS";
        case 12041: return "ERROR_INTERNET_MIXED_SECURITY";
        case 12110: return "ERROR_FTP_TRANSFER_IN_PROGRESS";
        case 12111: return "ERROR_FTP_DROPPED";
        // Any other code, such as 0 or 12100, gets this text rather than an empty name.
        default: return "Unregistered error code";
    }
}

}  // namespace install
