// The help file opened the way the tutor opens it: WinHelp with HELP_CONTENTS on the file's
// name, from the tutor's folder. The system's viewer must show the contents topic.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "tecladix/core/texts.h"
#include "ui/testing/window_driver.h"
#include "ui/window.h"

namespace tecladix {
namespace {

using ui::testing::PumpUntil;

constexpr AnsiText kHelpTitle = "Ajuda do Tecladix 2.0";
constexpr AnsiText kContentsHeading = "Tecladix 2.0 - Conteúdo";
constexpr AnsiText kSignUpTopic = "Cadastrar um novo usuário";

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A visible top-level window whose title begins with `prefix`, of any process.
HWND FindTitled(const std::string& prefix) {
    struct Search {
        const std::string* prefix;
        HWND found;
    } search{&prefix, nullptr};
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            if (::IsWindowVisible(window) && ui::WindowText(window).rfind(*s->prefix, 0) == 0) {
                s->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The titles of the visible top-level windows, for a failure's message.
std::string VisibleTitles() {
    std::string titles;
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            if (::IsWindowVisible(window)) *reinterpret_cast<std::string*>(data) += "[" + ui::WindowText(window) + "] ";
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&titles));
    return titles;
}

// The texts of the rich-text controls inside a window (the viewer shows a topic in one).
std::string TopicText(HWND window) {
    std::string texts;
    ::EnumChildWindows(
        window,
        [](HWND child, LPARAM data) -> BOOL {
            char name[64] = {};
            ::GetClassNameA(child, name, sizeof name);
            if (Lower(name).find("richedit") == std::string::npos) return TRUE;
            // GetWindowText does not ask another process's control for its text; the message does.
            DWORD_PTR length = 0;
            if (!::SendMessageTimeoutA(child, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) return TRUE;
            std::string text(length + 1, '\0');
            DWORD_PTR copied = 0;
            ::SendMessageTimeoutA(child, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                                  SMTO_ABORTIFHUNG, 5000, &copied);
            text.resize(copied);
            *reinterpret_cast<std::string*>(data) += text + "\n";
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&texts));
    return texts;
}

TEST(HelpFile, OpensAtItsContentsTopicInTheSystemViewer) {
    char previous[MAX_PATH] = {};
    ::GetCurrentDirectoryA(MAX_PATH, previous);
    ASSERT_TRUE(::SetCurrentDirectoryA(TECLADIX_DIR));
    HWND owner = ::CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(owner);

    ASSERT_TRUE(::WinHelpA(owner, texts::kHelpFile.c_str(), HELP_CONTENTS, 0));
    HWND viewer = nullptr;
    EXPECT_TRUE(PumpUntil([&] { return (viewer = FindTitled(kHelpTitle.str())) != nullptr; }, std::chrono::seconds(30)))
        << VisibleTitles();
    if (viewer) {
        EXPECT_TRUE(PumpUntil([&] { return TopicText(viewer).find(kContentsHeading.str()) != std::string::npos; },
                              std::chrono::seconds(10)))
            << TopicText(viewer);
        // The links of the contents topic are there, with the accented titles intact.
        EXPECT_NE(TopicText(viewer).find(kSignUpTopic.str()), std::string::npos);
    }

    ::WinHelpA(owner, texts::kHelpFile.c_str(), HELP_QUIT, 0);
    EXPECT_TRUE(PumpUntil([&] { return FindTitled(kHelpTitle.str()) == nullptr; }, std::chrono::seconds(30)));
    ::DestroyWindow(owner);
    ::SetCurrentDirectoryA(previous);
}

}  // namespace
}  // namespace tecladix
