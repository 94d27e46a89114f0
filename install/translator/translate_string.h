#pragma once
// The translation of a text where no form is at hand (raised messages): through
// TTranslator::Main() from English into the language the installation is shown in; the text
// unchanged when there is no translator.
#include <string>

namespace install {

std::string TranslateString(const std::string& text);

}  // namespace install
