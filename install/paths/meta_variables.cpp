/*
 * Expands percent meta variables in a path. Each "%" plus a letter is replaced by a folder of the
 * machine or of the install objects, with its trailing backslash stripped, and "%%" gives one "%".
 * Letters match without regard to case. A letter with no meaning drops both characters, and a lone
 * "%" at the end of the text is dropped.
 */
#include "install/paths/meta_variables.h"

#include "install/framework/exceptions.h"
#include "install/framework/strings.h"
#include "install/paths/system_paths.h"

namespace install {

namespace {

// The path a letter stands for; nothing for a letter without a meaning.
std::optional<std::string> PathOfLetter(char letter, const PathRequester* shortcut) {
    switch (letter) {
        case 'a':
            // %a and %c need the asking object, and %c also needs that object's Container.
            if (!shortcut)
                throw EAICannotExpandContainerDirMV("Cannot expand the %a meta variable because the component is Nil");
            return shortcut->FullDestDir();
        case 'b': return GetProgramsMenuDir();
        case 'c':
            if (!shortcut)
                throw EAICannotExpandContainerDirMV("Cannot expand the %c meta variable because the component is Nil");
            if (!shortcut->Container())
                throw EAICannotExpandContainerDirMV(
                    "Cannot expand the %c meta variable because the Container property is Nil");
            return shortcut->Container()->FullDestDir();
        case 'd': return GetDesktopDir();
        case 'f': return GetCommonFilesDir();
        case 'i': {
            // %i uses the asking object's OwningInstall, which is CurrentInstall by default.
            // Without an object it uses CurrentInstall directly.
            InstallRun* install = shortcut ? shortcut->OwningInstall() : CurrentInstall();
            if (!install)
                throw EAICannotExpandInstallDirMV(
                    "Cannot expand the %i meta variable because there is no TInstall component");
            return install->FullDestDir();
        }
        case 'm': return GetStartMenuDir();
        case 'p': return GetProgramFilesDir();
        case 's': return GetSystemDir();
        case 'w': return GetWindowsDir();
        default: return std::nullopt;
    }
}

}  // namespace

std::string ExpandMetaVariables(const std::string& text, const PathRequester* shortcut) {
    std::string out;
    bool percent = false;
    for (const char c : text) {
        if (!percent) {
            if (c == '%')
                percent = true;
            else
                out += c;
            continue;
        }
        percent = false;
        if (c == '%') {
            out += '%';
            continue;
        }
        // Only ASCII capitals are lowered, so "%P" and "%p" both give the program files folder.
        const auto lower = static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
        if (const auto path = PathOfLetter(lower, shortcut)) out += StripBackslash(*path);
    }
    return out;
}

}  // namespace install
