/*
 * Translates captions, properties, item lists and memos from a source language into the selected
 * target language. It finds the text among the source language's parsed lines to get its GLID,
 * then looks that GLID up in the target. Each TLanguage keeps raw "GLID;Text" lines and "#GLID"
 * ... "#" memo blocks in TLangFormatStrings, which reparses after every edit while parse-on-change
 * is on. A TTranslator owns one TLanguage per language-table row and registers as its form's
 * translator or as the standalone one. Main() gives the newest living form translator, else the
 * standalone one, and the free functions at the end go through it.
 */
#include "install/translator/translator.h"

#include <algorithm>

#include "common/scope_guard.h"
#include "common/text_lines.h"
#include "install/framework/exceptions.h"
#include "install/framework/strings.h"
#include "install/translator/translate_string.h"

namespace install {

namespace {

// The first translator made without a form: the fallback of code that runs without one.
TTranslator* gStandaloneTranslator = nullptr;
// The translators of the living forms, oldest first. Each leaves with its translator, so
// nothing of a destroyed form stays behind.
std::vector<TTranslator*>& FormTranslators() {
    static std::vector<TTranslator*> translators;
    return translators;
}

// %d gets the zero-based index into the raw lines, with blank and "*" lines counted.
constexpr const char* kBadLine = "The %d'th string (%s) does not have the proper format of GLID;Text";
constexpr const char* kBadGLID = "The %d'th string (%s) does not have the proper format of GLID;Text or .GLID;";
constexpr const char* kUnrecognized = "Unrecognized language";

// Each line ends with "\r\n", the last one included: {"a","b"} gives "a\r\nb\r\n", so memos
// compare equal only line for line.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The GLID before the first ";" of a table line (without the memo's "#").
int ParseGLID(const std::string& field, int lineIndex, const std::string& line) {
    const std::string trimmed = Trim(field);
    if (trimmed.empty()) throw ETranslator(kBadLine, {std::int64_t{lineIndex}, line});
    int glid = 0;
    if (!TryParseInt(trimmed, glid)) throw ETranslator(kBadGLID, {std::int64_t{lineIndex}, line});
    return glid;
}

}  // namespace

// ---- TLangFormatStrings -----------------------------------------------------------------

void TLangFormatStrings::Changed() {
    // Every single edit reparses the whole list. A bad line makes the edit itself throw after the
    // line has already been stored.
    if (language_.ParseOnChange()) language_.Parse();
}

void TLangFormatStrings::Add(const std::string& line) {
    lines_.push_back(line);
    Changed();
}

void TLangFormatStrings::Insert(int index, const std::string& line) {
    // Out-of-range positions are clamped: -3 inserts first, and anything past the end appends.
    index = std::clamp(index, 0, Count());
    lines_.insert(lines_.begin() + index, line);
    Changed();
}

void TLangFormatStrings::Delete(int index) {
    // An index outside the list is ignored, and nothing is reparsed.
    if (index < 0 || index >= Count()) return;
    lines_.erase(lines_.begin() + index);
    Changed();
}

// to is a position in the list after the line is removed: a,b,c with Move(0, 2) gives b,c,a.
void TLangFormatStrings::Move(int from, int to) {
    if (from < 0 || from >= Count() || to < 0 || to >= Count() || from == to) return;
    std::string line = std::move(lines_[static_cast<std::size_t>(from)]);
    lines_.erase(lines_.begin() + from);
    lines_.insert(lines_.begin() + to, std::move(line));
    Changed();
}

void TLangFormatStrings::Clear() {
    lines_.clear();
    Changed();
}

// Copies all lines and parses once at the end, and only if parse-on-change was on. When it is off,
// the parsed lists keep what they held until Parse is called.
void TLangFormatStrings::Assign(const std::vector<std::string>& lines) {
    const bool wasOn = language_.ParseOnChange();
    language_.SetParseOnChange(false);
    lines_ = lines;
    language_.SetParseOnChange(wasOn);
    if (wasOn) language_.Parse();
}

void TLangFormatStrings::LoadFromText(const std::string& text) { Assign(common::SplitLines(text)); }

// ---- TLanguage ----------------------------------------------------------------------------

TLanguage::TLanguage(TAmblLanguage ident, const LanguageData& data) : ident_(ident), data_(data), strings_(*this) {}

void TLanguage::SetParseOnChange(bool on) { parseOnChange_ = on; }

// Rules per trimmed line: blank and "*" lines are skipped, inside memos too. "#GLID;" opens a
// memo, whose following lines are kept until a line that is only "#". Any other line needs a GLID
// before ';' and non-empty text after it, e.g. "5;Next >" gives GLID 5 with text "Next >".
// Duplicate GLIDs are all kept.
void TLanguage::Parse() {
    // The lists are cleared first and filled only after the whole pass, so a throw leaves both
    // empty rather than half-parsed.
    parsedStrings_.clear();
    parsedMemos_.clear();
    std::vector<TLanguageString> strings;
    std::vector<TLanguageMemo> memos;
    bool inMemo = false;
    int memoGLID = 0, memoLine = 0;
    std::vector<std::string> memoLines;
    const auto& lines = strings_.Lines();
    for (int index = 0; index < static_cast<int>(lines.size()); ++index) {
        const std::string line = Trim(lines[static_cast<std::size_t>(index)]);
        if (line.empty()) continue;
        if (line == "#") {
            if (!inMemo)
                throw ETranslator("Found the end of memo marker # at line %d. Was not in a memo however",
                                  {std::int64_t{index}});
            memos.emplace_back(this, memoGLID, memoLine, std::move(memoLines));
            memoLines.clear();
            inMemo = false;
            continue;
        }
        if (line.front() == '*') continue;
        // Inside a memo, a line starting with "#" is memo text, not a new memo.
        if (!inMemo && line.front() == '#') {
            memoGLID = ParseGLID(BeforeSemicolon(line.substr(1)), index, line);
            // A memo remembers the index of its opening line.
            memoLine = index;
            memoLines.clear();
            inMemo = true;
            continue;
        }
        if (inMemo) {
            memoLines.push_back(line);
            continue;
        }
        const int glid = ParseGLID(BeforeSemicolon(line), index, line);
        const std::size_t semicolon = line.find(';');
        const std::string text =
            semicolon == std::string::npos ? std::string() : Trim(BeforeSemicolon(line.substr(semicolon + 1)));
        // A line without ';' also ends here; "5", for example, has no text.
        if (text.empty()) throw ETranslator(kBadLine, {std::int64_t{index}, line});
        strings.emplace_back(this, glid, index, text);
    }
    parsedStrings_ = std::move(strings);
    parsedMemos_ = std::move(memos);
}

// Linear search; with duplicate GLIDs the first line wins.
const TLanguageString* TLanguage::FindString(int glid) const {
    for (const TLanguageString& s : parsedStrings_)
        if (s.GLID() == glid) return &s;
    return nullptr;
}

const TLanguageMemo* TLanguage::FindMemo(int glid) const {
    for (const TLanguageMemo& m : parsedMemos_)
        if (m.GLID() == glid) return &m;
    return nullptr;
}

// ---- TTranslator --------------------------------------------------------------------------

TTranslator::TTranslator(TComponent* owner) : TComponent(owner) {
    // From now on raised messages go through the main translator (TranslateString keeps a text
    // unchanged while there is none).
    SetMessageTranslation(&TranslateString);
    // One TLanguage per table row, kept in table order in order_, which every lookup by ident
    // walks.
    for (int i = 0; i < kTranslatorLanguageCount; ++i) {
        const LanguageData& data = LanguageDataAt(i);
        languages_.push_back(std::make_unique<TLanguage>(data.ident, data));
        order_.push_back(languages_.back().get());
    }
    // The nearest TranslatorHost up the owner chain decides whether this becomes a form
    // translator.
    if (TranslatorHost* host = TranslatorHostOf(owner)) {
        // A second translator on the same form is an ordinary component, not the form's.
        if (!host->FormTranslator()) {
            host_ = host;
            host->SetFormTranslator(this);
            FormTranslators().push_back(this);
        }
    } else if (!gStandaloneTranslator) {
        gStandaloneTranslator = this;
    }
}

// Unregisters in the same three places the constructor registers, so Main never returns a
// destroyed translator. The host's pointer is cleared only if it still names this one.
TTranslator::~TTranslator() {
    if (host_ && host_->FormTranslator() == this) host_->SetFormTranslator(nullptr);
    std::erase(FormTranslators(), this);
    if (gStandaloneTranslator == this) gStandaloneTranslator = nullptr;
}

// The newest living form translator comes first. With no form translators it is the standalone
// one, which may be null.
TTranslator* TTranslator::Main() {
    const std::vector<TTranslator*>& forms = FormTranslators();
    return forms.empty() ? gStandaloneTranslator : forms.back();
}

// Starts with the component itself, then each owner in turn, and returns the first that is a
// TranslatorHost.
TranslatorHost* TranslatorHostOf(const TComponent* component) {
    for (const TComponent* c = component; c; c = c->Owner())
        if (auto* host = dynamic_cast<TranslatorHost*>(const_cast<TComponent*>(c))) return host;
    return nullptr;
}

// Throws for alUser and anything else without a row, because order_ holds only table languages.
TLanguage& TTranslator::Language(TAmblLanguage ident) {
    for (TLanguage* language : order_)
        if (language->LanguageIdent() == ident) return *language;
    throw ETranslator(kUnrecognized);
}

// into_ is set before anyone is told, so OnLanguageChange and then each listener, in registration
// order, see the new target.
void TTranslator::SetTranslateIntoLanguage(TAmblLanguage language) {
    into_ = language;
    if (OnLanguageChange) OnLanguageChange(*this);
    // A listener may remove itself or others while it is told: walk a copy of the numbers and
    // look each one up again before calling it.
    std::vector<int> ids;
    ids.reserve(listeners_.size());
    for (const auto& entry : listeners_) ids.push_back(entry.first);
    for (int id : ids) {
        const auto found =
            std::find_if(listeners_.begin(), listeners_.end(), [id](const auto& e) { return e.first == id; });
        if (found == listeners_.end()) continue;
        const LanguageListener listener = found->second;  // the entry may go while it runs
        listener(*this);
    }
}

int TTranslator::AddLanguageListener(LanguageListener listener) {
    // Ids only increase and are not reused, so removing one listener never removes another added
    // later.
    const int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void TTranslator::RemoveLanguageListener(int id) {
    // An unknown id removes nothing.
    std::erase_if(listeners_, [id](const auto& e) { return e.first == id; });
}

TLanguage* TTranslator::LanguageOf(TAmblLanguage ident) {
    if (ident == TAmblLanguage::alUser) {
        // alUser stands for the user's language: the UserLanguageId callback if set, else 0x409,
        // which maps to English because no row has primary language 9.
        const TAmblLanguage resolved = LanguageOfLangId(UserLanguageId ? UserLanguageId() : 0x409);
        if (resolved == TAmblLanguage::alUser) return nullptr;
        ident = resolved;
    }
    for (TLanguage* language : order_)
        if (language->LanguageIdent() == ident) return language;
    return nullptr;
}

// Resolves alUser the same way as LanguageOf. Other values give the table's display name or throw
// kUnrecognized.
std::string TTranslator::DisplayNameOf(TAmblLanguage ident) {
    if (ident == TAmblLanguage::alUser) {
        const TAmblLanguage resolved = LanguageOfLangId(UserLanguageId ? UserLanguageId() : 0x409);
        if (resolved == TAmblLanguage::alUser)
            throw ETranslator("Recursion about to happen in the LangIdToString procedure in the cmp_TTranslator unit");
        return DisplayNameOf(resolved);
    }
    const LanguageData* data = FindLanguageData(ident);
    if (!data) throw ETranslator(kUnrecognized);
    return data->displayName;
}

// Falls back to the given text when there is no current language or it has no line with this GLID.
std::string TTranslator::TranslateByGLID(int glid, const std::string& text) {
    const TLanguage* target = CurrentLanguage();
    if (!target) return text;
    const TLanguageString* entry = target->FindString(glid);
    return entry ? entry->Text : text;
}

// Finds the first source line whose text matches and translates by its GLID. With the installation
// tables, "Destination directory" matches GLID 25 before GLID 30. No match, or a source language
// with no TLanguage, leaves the text as it is.
std::string TTranslator::TranslateText(TAmblLanguage from, const std::string& text) {
    const TLanguage* source = LanguageOf(from);
    if (!source) return text;
    for (const TLanguageString& entry : source->ParsedStrings())
        if (SameText(entry.Text, text)) return TranslateByGLID(entry.GLID(), text);
    return text;
}

// Compares whole memos as joined text. The first source memo that matches decides; if the target
// has no memo with that GLID, the original lines come back without looking further.
std::vector<std::string> TTranslator::TranslateMemo(TAmblLanguage from, const std::vector<std::string>& lines) {
    const TLanguage* source = LanguageOf(from);
    const TLanguage* target = CurrentLanguage();
    if (!source || !target) return lines;
    const std::string wanted = JoinLines(lines);
    for (const TLanguageMemo& memo : source->ParsedMemos()) {
        if (JoinLines(memo.Lines) != wanted) continue;
        const TLanguageMemo* translated = target->FindMemo(memo.GLID());
        return translated ? translated->Lines : lines;
    }
    return lines;
}

void TTranslator::TranslateOne(TAmblLanguage from, Translatable& c) {
    // A positive GLID takes precedence: only the caption is translated, through that GLID, and
    // properties, memo and items are left alone.
    if (c.HasGLID() && c.GLID() > 0) {
        c.SetCaption(TranslateByGLID(c.GLID(), c.Caption()));
        return;
    }
    for (const auto& [name, value] : c.StringProperties()) {
        // The NAME property and blank values are never translated.
        if (SameText(name, "NAME") || Trim(value).empty()) continue;
        c.SetStringProperty(name, TranslateText(from, value));
    }
    if (c.IsMemo()) c.SetMemoLines(TranslateMemo(from, c.MemoLines()));
    // Walks a copy of the items, so SetItem calls cannot disturb the walk.
    const std::vector<std::string> items = c.Items();
    for (std::size_t i = 0; i < items.size(); ++i) c.SetItem(i, TranslateText(from, items[i]));
}

// Translates a component and, depth first, every owned component below it. Visible controls other
// than forms and images are hidden, and labels lose AutoSize, while their texts change. Both are
// restored afterwards, and windowed controls and forms realign at the end.
TAmblLanguage TTranslator::TranslateComponent(TAmblLanguage from, Translatable* component) {
    if (!component) return from;
    Translatable& c = *component;
    const Translatable::Kind kind = c.ComponentKind();
    const bool isControl = kind != Translatable::Kind::NonVisual;
    const bool hides = isControl && kind != Translatable::Kind::Form && kind != Translatable::Kind::Image;
    const bool wasVisible = c.Visible();
    if (hides) c.SetVisible(false);
    const bool isLabel = kind == Translatable::Kind::Label;
    const bool wasAutoSize = isLabel && c.AutoSize();
    if (isLabel) c.SetAutoSize(false);

    TranslateOne(from, c);
    for (Translatable* owned : c.OwnedComponents())
        if (owned && owned->ComponentKind() != Translatable::Kind::Form) TranslateComponent(from, owned);

    const TLanguage* target = CurrentLanguage();
    // Returns into_ only when the current language has lines; with an empty target table the
    // result stays from.
    const TAmblLanguage result = !target || target->Strings().Count() == 0 ? from : into_;
    if (isLabel) c.SetAutoSize(wasAutoSize);
    if (hides) c.SetVisible(wasVisible);
    if (kind == Translatable::Kind::WindowedControl || kind == Translatable::Kind::Form) c.Realign();
    return result;
}

TAmblLanguage TTranslator::TranslateComponentInto(TAmblLanguage from, TAmblLanguage into, Translatable* component) {
    common::ValueRestore restore(into_, into);
    return TranslateComponent(from, component);
}

// With FontOverride, the language's own font is set as is. Otherwise the control keeps its font
// but takes the row's charset and face, and a size below the row's minimum is raised. Child
// controls are handled the same way, recursively.
void TTranslator::ApplyFontTree(const TLanguage& language, FontTarget& control) {
    const LanguageData* data = FindLanguageData(language.LanguageIdent());
    if (!data) throw ETranslator(kUnrecognized);
    if (language.FontOverride) {
        control.SetFont(language.Font);
    } else {
        TFontSpec font = control.Font();
        font.Charset = data->charset;
        font.Name = data->faceName;
        if (font.Size < data->minimumSize) {
            // Height follows the size at the usual 96 dots per inch.
            font.Size = data->minimumSize;
            // The +36 rounds to the nearest pixel: size 8 gives -(768 + 36) / 72 = -11.
            font.Height = -(data->minimumSize * 96 + 36) / 72;
        }
        control.SetFont(font);
    }
    for (FontTarget* child : control.ChildControls())
        if (child) ApplyFontTree(language, *child);
}

// Throws for targets outside the enumeration, and does nothing without a current language. An
// empty table with keep false falls back to the English language's font settings.
void TTranslator::ApplyLanguageFont(FontTarget& control, bool keep) {
    // alUser stands for the user's language and takes that language's face; only values
    // outside the enumeration have none.
    const TAmblLanguage target =
        into_ == TAmblLanguage::alUser ? LanguageOfLangId(UserLanguageId ? UserLanguageId() : 0x409) : into_;
    if (!FindLanguageData(target)) throw ETranslator(kUnrecognized);
    TLanguage* language = CurrentLanguage();
    if (!language) return;
    if (language->Strings().Count() == 0 && !keep) language = &lgEnglish();
    ApplyFontTree(*language, control);
}

void TTranslator::ApplyLanguageFontInto(TAmblLanguage into, FontTarget& control, bool keep) {
    common::ValueRestore restore(into_, into);
    ApplyLanguageFont(control, keep);
}

// ---- without a form at hand ---------------------------------------------------------------

std::string TranslateString(const std::string& text) {
    TTranslator* main = TTranslator::Main();
    return main ? main->TranslateText(TAmblLanguage::alEnglish, text) : text;
}

// Without a main translator these free functions only hand back from, or leave the control
// untouched.
TAmblLanguage TranslateComponent(TAmblLanguage from, Translatable* component) {
    TTranslator* main = TTranslator::Main();
    return main ? main->TranslateComponent(from, component) : from;
}

TAmblLanguage TranslateComponentInto(TAmblLanguage from, TAmblLanguage into, Translatable* component) {
    TTranslator* main = TTranslator::Main();
    return main ? main->TranslateComponentInto(from, into, component) : from;
}

void ApplyLanguageFont(FontTarget& control, bool keep) {
    if (TTranslator* main = TTranslator::Main()) main->ApplyLanguageFont(control, keep);
}

}  // namespace install
