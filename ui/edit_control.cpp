/*
 * Sends the edit-control messages behind Edit's text limit, read-only and selection calls;
 * EM_SETSEL takes the start in wParam and the end in lParam.
 */
#include "ui/edit_control.h"

namespace ui {

void Edit::LimitText(std::size_t characters) const { Send(EM_LIMITTEXT, characters); }

void Edit::SetReadOnly(bool readOnly) const { Send(EM_SETREADONLY, readOnly ? TRUE : FALSE); }

void Edit::Select(int start, int end) const { Send(EM_SETSEL, static_cast<WPARAM>(start), end); }

}  // namespace ui
