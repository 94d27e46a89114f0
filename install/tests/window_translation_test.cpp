// A real window and its controls translated into Portuguese and given the language's font.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include "install/translator/installation_tables.h"
#include "install/translator_win32/window_translation.h"
#include "platform/handles.h"

namespace install {
namespace {

// Makes a visible 200×100 child control of the given class. It is destroyed along with its parent.
HWND Child(HWND parent, const char* cls, const char* text, DWORD style = 0) {
    return ::CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 200, 100, parent, nullptr,
                             ::GetModuleHandleA(nullptr), nullptr);
}

// Reads at most 511 ANSI characters of the window's text.
std::string Text(HWND window) {
    char text[512] = {};
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

TEST(WindowTranslation, AFormAndItsControlsComeOutInPortuguese) {
    // The list view class has to be registered before the WC_LISTVIEWA control further down can be
    // created.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    ASSERT_TRUE(::InitCommonControlsEx(&controls));
    TTranslator translator;
    // ConfigureMainTranslator loads the tables the expected Portuguese texts below are checked
    // against.
    ConfigureMainTranslator(translator);

    platform::OwnedWindow owned(::CreateWindowExA(0, "STATIC", "Welcome", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                                                  nullptr, ::GetModuleHandleA(nullptr), nullptr));
    const HWND form = owned.get();
    ASSERT_NE(form, nullptr);
    const HWND label = Child(form, "STATIC", "Click Next to continue with the installation.");
    const HWND numbered = Child(form, "STATIC", "ignored text");
    // The numbered control is translated by id 37, so its own text is ignored, as the expected
    // "Instalação terminada" shows.
    SetControlGLID(numbered, 37);
    const HWND button = Child(form, "BUTTON", "next >");
    const HWND list = Child(form, "LISTBOX", "", LBS_NOTIFY);
    ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Typical"));
    ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Custom"));
    ::SendMessageA(list, LB_SETCURSEL, 1, 0);
    const HWND combo = Child(form, "COMBOBOX", "", CBS_DROPDOWNLIST);
    ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("English"));
    const HWND memo = Child(form, "EDIT", "first\r\nsecond", ES_MULTILINE);
    const HWND view = Child(form, WC_LISTVIEWA, "", LVS_REPORT);
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 100;
    column.pszText = const_cast<char*>("Description");
    ::SendMessageA(view, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    // These additions to the English and Portuguese string lists are what make the two-line memo
    // come out as "primeira".
    translator.lgEnglish().Strings().Add("#90;");
    translator.lgEnglish().Strings().Add("first");
    translator.lgEnglish().Strings().Add("second");
    translator.lgEnglish().Strings().Add("#");
    translator.lgPortugese().Strings().Add("#90;");
    translator.lgPortugese().Strings().Add("primeira");
    translator.lgPortugese().Strings().Add("#");

    WindowComponent component(form);
    EXPECT_EQ(component.ComponentKind(), Translatable::Kind::Form);
    // TranslateComponent returns the language the component was translated into.
    EXPECT_EQ(TranslateComponent(TAmblLanguage::alEnglish, &component), TAmblLanguage::alPortugese);

    EXPECT_EQ(Text(form), "Bem vindos");
    EXPECT_EQ(Text(label), "Selecionar a tecla Pr\xF3ximo para continuar com a instala\xE7\xE3o.");
    EXPECT_EQ(Text(numbered), "Instala\xE7\xE3o terminada");
    // "next >" comes back as "Próximo>", with no space before the bracket.
    EXPECT_EQ(Text(button), "Pr\xF3ximo>");
    EXPECT_TRUE(::IsWindowVisible(button) || !::IsWindowVisible(form)) << "visibility restored";
    EXPECT_NE(::GetWindowLongPtrA(button, GWL_STYLE) & WS_VISIBLE, 0);
    char item[64] = {};
    ::SendMessageA(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(item));
    EXPECT_STREQ(item, "T\xEDpica");
    ::SendMessageA(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(item));
    EXPECT_STREQ(item, "Personalizada");
    // Replacing the list's items must keep the second item selected.
    EXPECT_EQ(::SendMessageA(list, LB_GETCURSEL, 0, 0), 1) << "the selection stays";
    ::SendMessageA(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(item));
    EXPECT_STREQ(item, "Ingl\xEAs");
    EXPECT_EQ(Text(memo), "primeira");
    char header[64] = {};
    column.mask = LVCF_TEXT;
    column.pszText = header;
    column.cchTextMax = sizeof header;
    ::SendMessageA(view, LVM_GETCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    EXPECT_STREQ(header, "Descri\xE7\xE3o");

    // The font is read back from a translated label through WM_GETFONT and GetObjectA.
    ApplyLanguageFont(component, false);
    LOGFONTA font{};
    ::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(label, WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_STREQ(font.lfFaceName, "Arial");
    EXPECT_EQ(font.lfCharSet, 238);
    owned.reset();  // the window goes before the component's fonts
}

// Two items share the text "Typical" at indexes 0 and 2. The item data (100 or 200 plus the index)
// and the selection have to survive the text change.
TEST(WindowTranslation, TranslatedItemsKeepTheirDataAndSelection) {
    TTranslator translator;
    ConfigureMainTranslator(translator);
    const HWND form = ::CreateWindowExA(0, "STATIC", "Welcome", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                                        ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(form, nullptr);
    const HWND list = Child(form, "LISTBOX", "", LBS_EXTENDEDSEL);
    const HWND combo = Child(form, "COMBOBOX", "", CBS_DROPDOWNLIST);
    for (const char* text : {"Typical", "Custom", "Typical"}) {
        const auto item = ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        ::SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(item), 100 + item);
        ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        ::SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(item), 200 + item);
    }
    ::SendMessageA(list, LB_SETSEL, TRUE, 0);
    ::SendMessageA(list, LB_SETSEL, TRUE, 2);
    ::SendMessageA(combo, CB_SETCURSEL, 1, 0);

    WindowComponent component(form);
    EXPECT_EQ(TranslateComponent(TAmblLanguage::alEnglish, &component), TAmblLanguage::alPortugese);

    char item[64] = {};
    ::SendMessageA(list, LB_GETTEXT, 2, reinterpret_cast<LPARAM>(item));
    EXPECT_STREQ(item, "T\xEDpica");
    ::SendMessageA(combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(item));
    EXPECT_STREQ(item, "Personalizada");
    for (WPARAM i = 0; i < 3; ++i) {
        // Items 0 and 2 were selected in the extended-selection list, and item 1 was not.
        EXPECT_EQ(::SendMessageA(list, LB_GETSEL, i, 0), i != 1 ? 1 : 0) << "item " << i;
        EXPECT_EQ(::SendMessageA(list, LB_GETITEMDATA, i, 0), static_cast<LRESULT>(100 + i));
        EXPECT_EQ(::SendMessageA(combo, CB_GETITEMDATA, i, 0), static_cast<LRESULT>(200 + i));
    }
    EXPECT_EQ(::SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
    ::DestroyWindow(form);
}

}  // namespace
}  // namespace install
