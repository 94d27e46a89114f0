/*
 * Implements ComboBox and ListBox by sending each control's own messages. The two share TextOf,
 * which reads an item's text in two steps, and IndexOrNone, which turns any negative result into
 * -1. Counts are clamped to zero the same way, so a failed count reads as an empty list.
 */
#include "ui/list_controls.h"

namespace ui {
namespace {

// Both controls read an item's text in two steps; an error length (CB_ERR, LB_ERR) is an
// index out of range.
std::string TextOf(HWND control, UINT lengthMessage, UINT textMessage, int index) {
    // The length comes first so the buffer can be sized; the extra byte holds the terminating zero
    // the control writes.
    const LRESULT length = ::SendMessageA(control, lengthMessage, static_cast<WPARAM>(index), 0);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const LRESULT copied =
        ::SendMessageA(control, textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    // A copied length outside 1..length, such as an error code, leaves the string empty; otherwise
    // it is cut back to the characters copied, dropping the terminator's byte.
    text.resize(copied > 0 && copied <= length ? static_cast<std::size_t>(copied) : 0);
    return text;
}

// CB_ERR and LB_ERR (-1) and the out-of-space codes (-2) all become -1; 3 stays 3.
int IndexOrNone(LRESULT result) { return result < 0 ? -1 : static_cast<int>(result); }

}  // namespace

// ---- ComboBox ------------------------------------------------------------------------------

int ComboBox::AddString(const std::string& text) const {
    // The control answers with the item's index, which in a sorted combo box is where the text was
    // sorted in.
    return IndexOrNone(Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

int ComboBox::InsertString(int index, const std::string& text) const {
    return IndexOrNone(Send(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str())));
}

void ComboBox::DeleteString(int index) const { Send(CB_DELETESTRING, static_cast<WPARAM>(index)); }

void ComboBox::Clear() const { Send(CB_RESETCONTENT); }

int ComboBox::Count() const {
    const LRESULT count = Send(CB_GETCOUNT);
    // An error count becomes zero, so a loop up to Count() does nothing.
    return count < 0 ? 0 : static_cast<int>(count);
}

std::string ComboBox::ItemText(int index) const { return TextOf(handle(), CB_GETLBTEXTLEN, CB_GETLBTEXT, index); }

LPARAM ComboBox::ItemData(int index) const {
    return static_cast<LPARAM>(Send(CB_GETITEMDATA, static_cast<WPARAM>(index)));
}

void ComboBox::SetItemData(int index, LPARAM data) const { Send(CB_SETITEMDATA, static_cast<WPARAM>(index), data); }

int ComboBox::SelectedIndex() const { return IndexOrNone(Send(CB_GETCURSEL)); }

void ComboBox::SetSelectedIndex(int index) const { Send(CB_SETCURSEL, static_cast<WPARAM>(index)); }

// ---- ListBox -------------------------------------------------------------------------------

int ListBox::AddString(const std::string& text) const {
    return IndexOrNone(Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

int ListBox::InsertString(int index, const std::string& text) const {
    return IndexOrNone(Send(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str())));
}

void ListBox::DeleteString(int index) const { Send(LB_DELETESTRING, static_cast<WPARAM>(index)); }

void ListBox::Clear() const { Send(LB_RESETCONTENT); }

int ListBox::Count() const {
    const LRESULT count = Send(LB_GETCOUNT);
    return count < 0 ? 0 : static_cast<int>(count);
}

std::string ListBox::ItemText(int index) const { return TextOf(handle(), LB_GETTEXTLEN, LB_GETTEXT, index); }

LPARAM ListBox::ItemData(int index) const {
    return static_cast<LPARAM>(Send(LB_GETITEMDATA, static_cast<WPARAM>(index)));
}

void ListBox::SetItemData(int index, LPARAM data) const { Send(LB_SETITEMDATA, static_cast<WPARAM>(index), data); }

int ListBox::FindString(const std::string& text) const {
    // A start of -1 searches the whole list from its first item.
    return IndexOrNone(Send(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str())));
}

int ListBox::SelectedIndex() const { return IndexOrNone(Send(LB_GETCURSEL)); }

void ListBox::SetSelectedIndex(int index) const { Send(LB_SETCURSEL, static_cast<WPARAM>(index)); }

// LB_GETSEL answers positive for a selected item, zero for one that is not, and LB_ERR for a bad
// index, which also reads as not selected.
bool ListBox::IsSelected(int index) const { return Send(LB_GETSEL, static_cast<WPARAM>(index)) > 0; }

void ListBox::SetSelected(int index, bool selected) const {
    // LB_SETSEL takes the state in wParam and the index in lParam; an index of -1 applies the
    // state to every item.
    Send(LB_SETSEL, selected ? TRUE : FALSE, static_cast<LPARAM>(index));
}

int ListBox::SelectedCount() const {
    const LRESULT count = Send(LB_GETSELCOUNT);
    // A single-selection list box answers LB_ERR here, which becomes zero.
    return count < 0 ? 0 : static_cast<int>(count);
}

std::vector<int> ListBox::SelectedIndices() const {
    std::vector<int> indices;
    // One LB_GETSEL per item in index order, so the result comes out ascending.
    const int count = Count();
    for (int i = 0; i < count; ++i)
        if (IsSelected(i)) indices.push_back(i);
    return indices;
}

}  // namespace ui
