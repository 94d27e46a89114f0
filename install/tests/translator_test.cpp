// The translator: its table format, the tables of this installation, translation of texts,
// memos, whole component trees and fonts, and exceptions translated before formatting.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "install/framework/exceptions.h"
#include "install/translator/installation_tables.h"
#include "install/translator/translate_string.h"
#include "install/translator/translator.h"
#include "test_files.h"

namespace install {
namespace {

using testing::MessageOf;

// Lines starting with "*" are comments even inside a memo, "N;text" entries are trimmed, "#N;"
// opens a memo that "#" closes, and blank lines are skipped.
TEST(TranslatorTable, ParsesTextsMemosAndComments) {
    TTranslator translator;
    TLanguage& english = translator.lgEnglish();
    english.Strings().Assign({
        "* buttons of every page",
        "  5 ; Next >  ",
        "6;Cancel;trailing part",
        "",
        "#7;",
        "first memo line",
        "* a comment inside the memo",
        "  second line  ",
        "#",
        "5;Duplicate",
        "8;" + std::string(300, 'x'),
        "#9;never closed",
        "10;swallowed by the open memo",
    });
    // Four entries: 5, 6, the duplicate 5 and 8; memo lines, and everything after the unclosed
    // "#9;", add none.
    ASSERT_EQ(english.ParsedStrings().size(), 4u);
    EXPECT_EQ(english.FindString(5)->Text, "Next >") << "the first of two entries wins";
    // LineIndex counts from zero: "  5 ; Next >  " is the table's second line, index 1.
    EXPECT_EQ(english.FindString(5)->LineIndex(), 1);
    EXPECT_EQ(english.FindString(6)->Text, "Cancel") << "a text ends at its second \";\"";
    // A 300-character text is cut to 255 characters.
    EXPECT_EQ(english.FindString(8)->Text.size(), 255u);
    ASSERT_EQ(english.ParsedMemos().size(), 1u) << "a memo never closed is dropped";
    // The comment line inside the memo is dropped and the remaining lines are trimmed.
    EXPECT_EQ(english.FindMemo(7)->Lines, (std::vector<std::string>{"first memo line", "second line"}));
    EXPECT_EQ(english.FindString(10), nullptr);

    // Every change parses again.
    english.Strings().Delete(11);
    EXPECT_NE(english.FindString(10), nullptr);
    english.Strings().Clear();
    // Clearing the lines leaves no parsed entries.
    EXPECT_TRUE(english.ParsedStrings().empty());
}

// The bad line is always the second, yet messages call it the 1'th string, so the count starts at
// zero; a non-digit GLID gets the longer message, and "12;   " is shown trimmed.
TEST(TranslatorTable, SyntaxErrorsNameTheLineAndEmptyTheEntries) {
    const struct {
        std::string line;
        std::string message;
    } cases[] = {
        {"#", "Found the end of memo marker # at line 1. Was not in a memo however"},
        {";Text", "The 1'th string (;Text) does not have the proper format of GLID;Text"},
        {"x;Text", "The 1'th string (x;Text) does not have the proper format of GLID;Text or .GLID;"},
        {"12", "The 1'th string (12) does not have the proper format of GLID;Text"},
        {"12;   ", "The 1'th string (12;) does not have the proper format of GLID;Text"},
        {"#;", "The 1'th string (#;) does not have the proper format of GLID;Text"},
        {"#x;", "The 1'th string (#x;) does not have the proper format of GLID;Text or .GLID;"},
    };
    for (const auto& c : cases) {
        TTranslator translator;
        TLanguage& english = translator.lgEnglish();
        EXPECT_EQ(MessageOf([&] { english.Strings().Assign({"1;Good", c.line}); }), c.message) << c.line;
        // A syntax error leaves no entries at all, not even the valid "1;Good" parsed before it,
        // while the raw lines are kept.
        EXPECT_TRUE(english.ParsedStrings().empty());
        EXPECT_EQ(english.Strings().Count(), 2) << "the lines stay";
    }
}

// The member translator is the first one constructed in each test, so it becomes Main; SetUp
// checks that before loading the installation tables into it.
class InstallationTranslator : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTranslator::Main(), &translator);
        ConfigureMainTranslator(translator);
    }
    TTranslator translator;
};

TEST_F(InstallationTranslator, CarriesEnglishAndPortugueseAndShowsPortuguese) {
    // After configuration, texts are translated into Portuguese.
    EXPECT_EQ(translator.TranslateIntoLanguage(), TAmblLanguage::alPortugese);
    // English and Portuguese each get 71 entries; French stays empty.
    EXPECT_EQ(translator.lgEnglish().ParsedStrings().size(), 71u);
    EXPECT_EQ(translator.lgPortugese().ParsedStrings().size(), 71u);
    EXPECT_EQ(translator.lgFrench().Strings().Count(), 0);
    EXPECT_EQ(translator.lgEnglish().Strings().Lines().front(), "4;< Previous");
    EXPECT_EQ(translator.lgPortugese().FindString(5)->Text, "Pr\xF3ximo>");
    EXPECT_EQ(translator.lgPortugese().FindString(75)->Text, "Lendo a informa\xE7\xE3o do arquivo\x85");
    // Spacing inside table texts is kept as written, double spaces included.
    EXPECT_NE(translator.lgPortugese().FindString(11)->Text.find("e sair  do programa"), std::string::npos)
        << "spacing kept";
    EXPECT_EQ(translator.lgEnglish().FindString(26)->Text, "&Browse");
    // No language starts with a font override, and all share the same default font.
    for (TLanguage* language : translator.Languages()) {
        EXPECT_FALSE(language->FontOverride);
        EXPECT_EQ(language->Font, (TFontSpec{"MS Sans Serif", -11, 8, 1}));
    }
}

TEST_F(InstallationTranslator, TextsAreMatchedInEnglishIgnoringCase) {
    // The text is found in the English table ignoring case, and the Portuguese entry with the same
    // GLID is returned.
    EXPECT_EQ(translator.TranslateText(TAmblLanguage::alEnglish, "next >"), "Pr\xF3ximo>");
    // A text with no English match is returned unchanged.
    EXPECT_EQ(translator.TranslateText(TAmblLanguage::alEnglish, "Not in the table"), "Not in the table");
    // TranslateByGLID looks up the number alone; the given text is returned only when no entry
    // carries that number.
    EXPECT_EQ(translator.TranslateByGLID(6, "ignored"), "Cancelar");
    EXPECT_EQ(translator.TranslateByGLID(999, "kept"), "kept");
    translator.lgEnglish().Strings().Add("998;Only in English");
    // A text present only in the English table also comes back unchanged.
    EXPECT_EQ(translator.TranslateText(TAmblLanguage::alEnglish, "Only in English"), "Only in English");
    translator.SetTranslateIntoLanguage(TAmblLanguage::alFrench);  // no table
    // French has no table, so texts pass through as given.
    EXPECT_EQ(translator.TranslateText(TAmblLanguage::alEnglish, "Cancel"), "Cancel");
    // TranslateString goes through the Main translator.
    EXPECT_EQ(TranslateString("Cancel"), "Cancel");
    translator.SetTranslateIntoLanguage(TAmblLanguage::alPortugese);
    EXPECT_EQ(TranslateString("CANCEL"), "Cancelar");
}

// The format text is translated first and the arguments go in afterwards; the double space before
// 3 comes from the Portuguese pattern, since the untranslated case below gets a single one.
TEST_F(InstallationTranslator, ExceptionsAreTranslatedBeforeTheyAreFormatted) {
    EXPECT_EQ(MessageOf([] { throw IEInstall("Please insert disk number %d", {std::int64_t{3}}); }),
              "Favor inserir o disquete n\xFAmero  3");
    EXPECT_EQ(
        MessageOf([] { throw IException("Could not reboot windows. Please manually reboot windows."); }),
        "N\xE3o foi poss\xEDvel desligar e religar o Windows.  Esta opera\xE7\xE3o dever\xE1ser feita manualmente.");
    // A message missing from the table stays in English.
    EXPECT_EQ(MessageOf([] { throw IEPathSpecifier("Could not find the path specifier"); }),
              "Could not find the path specifier");
    // Raised untranslated, the same text stays English; the arguments still go in.
    EXPECT_EQ(MessageOf([] { throw IEInstall(kUntranslated, "Please insert disk number %d", {std::int64_t{3}}); }),
              "Please insert disk number 3");
    // kUntranslated skips translation even for a text that is in the table.
    EXPECT_EQ(MessageOf([] { throw IECustomInstallFile(kUntranslated, "Cancel"); }), "Cancel");
    EXPECT_EQ(MessageOf([] { throw IECustomInstallFile("Cancel"); }), "Cancelar");
}

TEST_F(InstallationTranslator, MemosAreTranslatedWhole) {
    // Memo 80 exists in both tables.
    translator.lgEnglish().Strings().Assign({"#80;", "Line one", "Line two", "#"});
    translator.lgPortugese().Strings().Assign({"#80;", "Linha um", "Linha dois", "#"});
    // A memo is matched line by line against the English memos and replaced by the Portuguese memo
    // with the same number.
    EXPECT_EQ(translator.TranslateMemo(TAmblLanguage::alEnglish, {"Line one", "Line two"}),
              (std::vector<std::string>{"Linha um", "Linha dois"}));
    // Unlike TranslateText, memo matching is case-sensitive: one line differing in case means no
    // match.
    EXPECT_EQ(translator.TranslateMemo(TAmblLanguage::alEnglish, {"line one", "Line two"}),
              (std::vector<std::string>{"line one", "Line two"}))
        << "memos match exactly";
}

// A component of a form as the translator sees it.
struct FakeComponent final : Translatable {
    Kind kind = Kind::OtherControl;
    int glid = 0;
    bool hasGlid = false;
    std::map<std::string, std::string> properties;
    std::vector<std::string> memo, items;
    bool isMemo = false, visible = true, autoSize = true;
    // Records whether the component was invisible at the moment a string property was written, so
    // a test can see it was hidden during translation.
    bool hiddenDuringTranslation = false;
    // Counts Realign calls.
    int realigned = 0;
    std::vector<FakeComponent*> owned;

    Kind ComponentKind() const override { return kind; }
    int GLID() const override { return glid; }
    bool HasGLID() const override { return hasGlid; }
    // at() throws std::out_of_range for a component without a Caption entry.
    std::string Caption() const override { return properties.at("Caption"); }
    void SetCaption(const std::string& text) override { properties["Caption"] = text; }
    bool Visible() const override { return visible; }
    void SetVisible(bool on) override { visible = on; }
    bool AutoSize() const override { return autoSize; }
    void SetAutoSize(bool on) override { autoSize = on; }
    void Realign() override { ++realigned; }
    std::vector<std::pair<std::string, std::string>> StringProperties() const override {
        return {properties.begin(), properties.end()};
    }
    void SetStringProperty(const std::string& name, const std::string& value) override {
        // Captured before the new value is stored.
        hiddenDuringTranslation = !visible;
        properties[name] = value;
    }
    bool IsMemo() const override { return isMemo; }
    std::vector<std::string> MemoLines() const override { return memo; }
    void SetMemoLines(const std::vector<std::string>& lines) override { memo = lines; }
    std::vector<std::string> Items() const override { return items; }
    void SetItem(std::size_t i, const std::string& text) override { items[i] = text; }
    // Copies the owned pointers as base-class pointers.
    std::vector<Translatable*> OwnedComponents() const override { return {owned.begin(), owned.end()}; }
};

TEST_F(InstallationTranslator, AFormAndEverythingItOwnsIsTranslated) {
    FakeComponent form, label, glidLabel, button, list, innerForm;
    form.kind = Translatable::Kind::Form;
    form.properties = {{"Caption", "Welcome"}, {"Name", "Welcome"}};
    label.kind = Translatable::Kind::Label;
    label.properties = {{"Caption", "Click Next to continue with the installation."}, {"Hint", "  "}};
    glidLabel.kind = Translatable::Kind::Label;
    glidLabel.hasGlid = true;
    glidLabel.glid = 9;
    glidLabel.properties = {{"Caption", "Cancel"}};  // translated by its number, not its text
    button.kind = Translatable::Kind::WindowedControl;
    button.properties = {{"Caption", "cancel"}, {"Name", "Cancel"}};
    list.kind = Translatable::Kind::WindowedControl;
    list.items = {"Typical", "Unknown", "Full"};
    innerForm.kind = Translatable::Kind::Form;
    innerForm.properties = {{"Caption", "Cancel"}};
    form.owned = {&label, &glidLabel, &button, &list, &innerForm};

    // Returns the language actually translated into, here Portuguese.
    EXPECT_EQ(translator.TranslateComponent(TAmblLanguage::alEnglish, &form), TAmblLanguage::alPortugese);
    EXPECT_EQ(form.properties["Caption"], "Bem vindos");
    EXPECT_EQ(form.properties["Name"], "Welcome") << "names are never translated";
    EXPECT_FALSE(form.hiddenDuringTranslation) << "forms stay visible";
    EXPECT_EQ(label.properties["Caption"], "Selecionar a tecla Pr\xF3ximo para continuar com a instala\xE7\xE3o.");
    // The label was hidden while its text changed, yet afterwards it is visible again and
    // auto-size is back on.
    EXPECT_TRUE(label.hiddenDuringTranslation);
    EXPECT_TRUE(label.visible);
    EXPECT_TRUE(label.autoSize) << "auto-size is restored";
    // GLID 9 gives the same Portuguese text as the form's caption, whatever the label's own
    // caption says.
    EXPECT_EQ(glidLabel.properties["Caption"], "Bem vindos");
    // The lower-case "cancel" still matches.
    EXPECT_EQ(button.properties["Caption"], "Cancelar");
    EXPECT_EQ(button.properties["Name"], "Cancel");
    // A windowed control is realigned once after its texts change.
    EXPECT_EQ(button.realigned, 1);
    // Items are translated one by one; "Unknown" has no entry and is kept.
    EXPECT_EQ(list.items, (std::vector<std::string>{"T\xEDpica", "Unknown", "Completa"}));
    EXPECT_EQ(innerForm.properties["Caption"], "Cancel") << "owned forms translate themselves";

    // Back into English from Portuguese, then into a language without a table.
    EXPECT_EQ(translator.TranslateComponentInto(TAmblLanguage::alPortugese, TAmblLanguage::alEnglish, &button),
              TAmblLanguage::alEnglish);
    // TranslateComponentInto matches against the Portuguese table and writes the English texts
    // back.
    EXPECT_EQ(button.properties["Caption"], "Cancel");
    EXPECT_EQ(translator.TranslateIntoLanguage(), TAmblLanguage::alPortugese) << "restored";
    // German has no table, so the reported result is English.
    EXPECT_EQ(translator.TranslateComponentInto(TAmblLanguage::alEnglish, TAmblLanguage::alGerman, &button),
              TAmblLanguage::alEnglish);
    // A null component reports English and changes nothing.
    EXPECT_EQ(translator.TranslateComponent(TAmblLanguage::alEnglish, nullptr), TAmblLanguage::alEnglish);
}

struct FakeControl final : FontTarget {
    // This default differs from every language font, so each change the translator makes shows.
    TFontSpec font{"MS Sans Serif", -9, 7, 1};
    std::vector<FakeControl*> children;
    TFontSpec Font() const override { return font; }
    void SetFont(const TFontSpec& f) override { font = f; }
    std::vector<FontTarget*> ChildControls() const override { return {children.begin(), children.end()}; }
};

TEST_F(InstallationTranslator, FontsFollowTheLanguage) {
    FakeControl form, child, grandchild;
    child.font.Size = 12;
    child.font.Height = -16;
    form.children = {&child};
    child.children = {&grandchild};
    // Portuguese raises the form's height and size together, -9 and 7 to -11 and 8; the child, at
    // 12 points, keeps its size and height.
    translator.ApplyLanguageFont(form, false);
    EXPECT_EQ(form.font, (TFontSpec{"Arial", -11, 8, 238})) << "Portuguese: Arial, charset 238, at least 8 points";
    EXPECT_EQ(child.font, (TFontSpec{"Arial", -16, 12, 238}));
    EXPECT_EQ(grandchild.font.Name, "Arial");

    // With FontOverride on, the language's Font replaces the whole font, even lowering the child's
    // 12 points to 10.
    translator.lgPortugese().FontOverride = true;
    translator.lgPortugese().Font = TFontSpec{"Tahoma", -13, 10, 0};
    // The free function applies the fonts of the Main translator.
    ApplyLanguageFont(form, false);
    EXPECT_EQ(child.font, (TFontSpec{"Tahoma", -13, 10, 0}));

    // A language without a table falls back to English unless asked to keep it.
    translator.ApplyLanguageFontInto(TAmblLanguage::alJapanese, form, false);
    EXPECT_EQ(form.font.Charset, 0);
    translator.ApplyLanguageFontInto(TAmblLanguage::alJapanese, form, true);
    EXPECT_EQ(form.font.Charset, 128);
    EXPECT_EQ(form.font.Name, "\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E");
    EXPECT_EQ(form.font.Size, 10) << "already above the minimum of 9";
    // A value outside the known languages throws instead of falling back.
    EXPECT_EQ(MessageOf([&] { translator.ApplyLanguageFontInto(static_cast<TAmblLanguage>(40), form, true); }),
              "Unrecognized language");
}

TEST_F(InstallationTranslator, FontsOfTheUserLanguageAreThoseOfTheLanguageItResolvesTo) {
    // Every dialog's default target: the user's language, here Brazilian Portuguese, and
    // for a language without a table of its own, English.
    FakeControl form;
    // The lambda captures langId by reference, so later assignments change what it returns without
    // replacing UserLanguageId.
    int langId = 0x416;
    translator.UserLanguageId = [&] { return langId; };
    translator.ApplyLanguageFontInto(TAmblLanguage::alUser, form, true);
    EXPECT_EQ(form.font, (TFontSpec{"Arial", -11, 8, 238}));
    langId = 0x436;  // Afrikaans: not listed
    translator.ApplyLanguageFontInto(TAmblLanguage::alUser, form, true);
    // The unlisted language gets the English font: Arial with charset 0.
    EXPECT_EQ(form.font.Charset, 0);
    EXPECT_EQ(form.font.Name, "Arial");
    EXPECT_EQ(MessageOf([&] { translator.ApplyLanguageFontInto(static_cast<TAmblLanguage>(40), form, true); }),
              "Unrecognized language");
}

TEST(TranslatorLanguages, TheUserLanguageResolvesThroughItsPrimaryLanguage) {
    TTranslator translator;
    int langId = 0x416;
    translator.UserLanguageId = [&] { return langId; };
    // 0x416 resolves to the Portuguese table.
    EXPECT_EQ(translator.LanguageOf(TAmblLanguage::alUser), &translator.lgPortugese());
    // Display names follow the enum's spelling, "Portugese".
    EXPECT_EQ(translator.DisplayNameOf(TAmblLanguage::alUser), "Portugese");
    langId = 0xC0C;  // French (Canada)
    // CurrentLanguage reads the user id again on each call; 0xC0C shares its primary part, 0x0C,
    // with French, so it resolves to French.
    EXPECT_EQ(translator.CurrentLanguage(), &translator.lgFrench());
    langId = 0x436;  // Afrikaans: not listed
    // A primary language with no table falls back to English.
    EXPECT_EQ(translator.CurrentLanguage(), &translator.lgEnglish());
    EXPECT_EQ(translator.DisplayNameOf(TAmblLanguage::alChineseSimplified), "ChineseSimplified");
    EXPECT_STREQ(translator.lgHebrew().FlagResource(), "BM_LANG_HEBREW");

    int changes = 0;
    // OnLanguageChange runs once for each SetTranslateIntoLanguage call.
    translator.OnLanguageChange = [&](TTranslator&) { ++changes; };
    translator.SetTranslateIntoLanguage(TAmblLanguage::alSpanish);
    EXPECT_EQ(changes, 1);
    // Sixteen languages, with Portuguese at index 12.
    EXPECT_EQ(translator.Languages().size(), 16u);
    EXPECT_EQ(translator.Languages()[12], &translator.lgPortugese());
}

TEST(TranslatorLanguages, TheFirstTranslatorIsTheMainOne) {
    // With no translator alive, Main is null and TranslateString returns its text unchanged.
    EXPECT_EQ(TTranslator::Main(), nullptr);
    EXPECT_EQ(TranslateString("Cancel"), "Cancel");
    {
        TTranslator first;
        TTranslator second;
        // The second translator does not take over; once both are destroyed, Main is null again.
        EXPECT_EQ(TTranslator::Main(), &first);
    }
    EXPECT_EQ(TTranslator::Main(), nullptr);
}

TEST(TranslatorLanguages, EveryListenerFollowsAChangeEvenWhenOneLeavesWhileTold) {
    TTranslator translator;
    std::vector<std::string> heard;
    int second = 0;
    // AddLanguageListener returns an id, which RemoveLanguageListener takes.
    const int first = translator.AddLanguageListener([&](TTranslator& t) {
        heard.push_back("first");
        t.RemoveLanguageListener(second);  // a page closing another while it translates
    });
    second = translator.AddLanguageListener([&](TTranslator&) { heard.push_back("second"); });
    translator.AddLanguageListener([&](TTranslator&) { heard.push_back("third"); });
    translator.SetTranslateIntoLanguage(TAmblLanguage::alEnglish);
    // A listener removed during a notification is skipped, while those after it are still called.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "third"}));

    translator.RemoveLanguageListener(first);
    heard.clear();
    translator.SetTranslateIntoLanguage(TAmblLanguage::alPortugese);
    // Only the listener still registered hears the next change.
    EXPECT_EQ(heard, (std::vector<std::string>{"third"}));
}

}  // namespace
}  // namespace install
