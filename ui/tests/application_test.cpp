// The program's message loop with an accelerator table: its keys become commands of one
// window (from any of its controls) and of no other, and dialogs keep Tab and Esc.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <stdexcept>
#include <vector>

#include "sample_dialog.h"
#include "sample_keys.h"
#include "ui/accelerator_table.h"
#include "ui/application.h"
#include "ui/dialog.h"

namespace {

// A modeless sample dialog that notes the commands it gets and what sent them.
class CommandLog final : public ui::Dialog {
public:
    CommandLog() : Dialog(IDD_SAMPLE) {}
    struct Command {
        int id, code;
    };
    std::vector<Command> commands;

private:
    bool OnCommand(int id, int code, HWND) override {
        if (id == IDM_SAMPLE_F2 || id == IDM_SAMPLE_CTRL_F3 || id == IDCANCEL) commands.push_back({id, code});
        return id != IDCANCEL;  // Esc ends the dialog as usual
    }
};

LPARAM KeyData(UINT key, bool release) {
    LPARAM data = 1 | (static_cast<LPARAM>(::MapVirtualKeyA(key, 0)) << 16);
    return release ? data | (LPARAM{1} << 30) | (LPARAM{1} << 31) : data;
}

// Queues a key press as the keyboard would deliver it to `control`.
void QueueKey(HWND control, UINT key) {
    ::PostMessageA(control, WM_KEYDOWN, key, KeyData(key, false));
    ::PostMessageA(control, WM_KEYUP, key, KeyData(key, true));
}

// Runs the loop over what is queued now, with `focus` holding the focus; returns Run's result.
int RunQueued(HWND focus, HWND window, int acceleratorsId, int exitCode = 0) {
    ::SetFocus(focus);
    ::PostQuitMessage(exitCode);
    return ui::Application::Run(window, acceleratorsId);
}

// Holds Ctrl down in this thread's keyboard state while it lives.
class HeldControlKey {
public:
    HeldControlKey() {
        ::GetKeyboardState(saved_);
        BYTE state[256];
        ::GetKeyboardState(state);
        state[VK_CONTROL] |= 0x80;
        ::SetKeyboardState(state);
    }
    HeldControlKey(const HeldControlKey&) = delete;
    HeldControlKey& operator=(const HeldControlKey&) = delete;
    ~HeldControlKey() { ::SetKeyboardState(saved_); }

private:
    BYTE saved_[256]{};
};

TEST(MessageLoop, AcceleratorKeysAreCommandsOfTheirWindowOnly) {
    CommandLog keyed, other;
    ASSERT_TRUE(keyed.Create(nullptr));
    ASSERT_TRUE(other.Create(nullptr));

    // From a control of the window, the key arrives as the window's command, marked as an
    // accelerator's; the same key in another window stays a key.
    QueueKey(keyed.Item(IDC_NAME), VK_F2);
    QueueKey(other.Item(IDC_NAME), VK_F2);
    QueueKey(keyed.Item(IDC_NAME), VK_F3);  // without Ctrl: not the table's key
    EXPECT_EQ(7, RunQueued(keyed.Item(IDC_NAME), keyed.handle(), IDR_SAMPLE_KEYS, 7));
    ASSERT_EQ(1u, keyed.commands.size());
    EXPECT_EQ(IDM_SAMPLE_F2, keyed.commands[0].id);
    EXPECT_EQ(1, keyed.commands[0].code);
    EXPECT_TRUE(other.commands.empty());

    {
        HeldControlKey control;
        QueueKey(keyed.Item(IDC_GREET), VK_F3);
        (void)RunQueued(keyed.Item(IDC_GREET), keyed.handle(), IDR_SAMPLE_KEYS);
    }
    ASSERT_EQ(2u, keyed.commands.size());
    EXPECT_EQ(IDM_SAMPLE_CTRL_F3, keyed.commands[1].id);
}

TEST(MessageLoop, DialogsKeepTabAndEscBesideTheAccelerators) {
    CommandLog keyed, other;
    ASSERT_TRUE(keyed.Create(nullptr));
    ASSERT_TRUE(other.Create(nullptr));

    QueueKey(keyed.Item(IDC_NAME), VK_TAB);
    (void)RunQueued(keyed.Item(IDC_NAME), keyed.handle(), IDR_SAMPLE_KEYS);
    EXPECT_EQ(keyed.Item(IDC_GREET), ::GetFocus());

    QueueKey(other.Item(IDC_NAME), VK_TAB);
    (void)RunQueued(other.Item(IDC_NAME), keyed.handle(), IDR_SAMPLE_KEYS);
    EXPECT_EQ(other.Item(IDC_GREET), ::GetFocus());

    QueueKey(other.Item(IDC_NAME), VK_ESCAPE);
    (void)RunQueued(other.Item(IDC_NAME), keyed.handle(), IDR_SAMPLE_KEYS);
    ASSERT_EQ(1u, other.commands.size());
    EXPECT_EQ(IDCANCEL, other.commands[0].id);
}

// A table made at run time serves its window in every loop, here the one over the pending
// messages, until the window stops using it; a list view's label editor keeps its keys.
TEST(MessageLoop, ARunTimeTableServesItsWindowInEveryLoopButNotALabelEditor) {
    CommandLog keyed;
    ASSERT_TRUE(keyed.Create(nullptr));
    const ACCEL keys[] = {{FVIRTKEY, VK_F2, IDM_SAMPLE_F2}};
    const ui::AcceleratorTable table(keys);
    ASSERT_TRUE(table);
    ui::Application::UseAccelerators(keyed.handle(), table.handle());

    const HWND list = ::CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_EDITLABELS, 0, 0,
                                        120, 60, keyed.handle(), nullptr, nullptr, nullptr);
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    column.cx = 100;
    ListView_InsertColumn(list, 0, &column);
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.pszText = const_cast<char*>("row");
    ListView_InsertItem(list, &item);
    ::SetFocus(list);
    const HWND editor = ListView_EditLabel(list, 0);
    ASSERT_TRUE(editor);
    QueueKey(editor, VK_F2);
    ui::Application::ProcessPendingMessages();
    EXPECT_TRUE(keyed.commands.empty());

    QueueKey(keyed.Item(IDC_NAME), VK_F2);
    ui::Application::ProcessPendingMessages();
    ASSERT_EQ(1u, keyed.commands.size());
    EXPECT_EQ(IDM_SAMPLE_F2, keyed.commands[0].id);

    ui::Application::UseAccelerators(keyed.handle(), nullptr);
    QueueKey(keyed.Item(IDC_NAME), VK_F2);
    ui::Application::ProcessPendingMessages();
    EXPECT_EQ(1u, keyed.commands.size());
}

TEST(MessageLoop, AMissingAcceleratorTableIsAnErrorBeforeTheLoop) {
    ::PostQuitMessage(3);
    EXPECT_THROW((void)ui::Application::Run(nullptr, 999), std::runtime_error);
    EXPECT_EQ(3, ui::Application::Run());  // the quit waits for the loop that runs
}

}  // namespace
