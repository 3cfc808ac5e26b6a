#include "community/TextFilterPattern.h"

namespace Censorship {
namespace {

bool IsLiteralUnit(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || (c >= 0x0430 && c <= 0x044F);
}

}  // namespace

std::u16string TextFilterRegex::RequiredLiteral(std::u16string_view e) {
  // Quoting and inline flags change what the characters mean; leave those to the engine.
  if (e.find(u"\\Q") != std::u16string_view::npos || e.find(u"(?") != std::u16string_view::npos) return {};
  std::u16string best;
  std::u16string run;
  int depth = 0;
  const auto closeRun = [&](bool quantified) {
    if (quantified && !run.empty()) run.pop_back();
    if (depth == 0 && run.size() > best.size()) best = run;
    run.clear();
  };
  for (size_t i = 0; i < e.size(); ++i) {
    const char16_t c = e[i];
    if (IsLiteralUnit(c)) {
      run.push_back(c);
      continue;
    }
    closeRun(c == u'*' || c == u'?' || c == u'{' || c == u'+');
    if (c == u'\\') {
      // An escape is never part of the literal; those with arguments (code points, properties,
      // back references) are not worth reading, so the whole expression is left to the engine.
      if (i + 1 < e.size() && std::u16string_view(u"xuUNpPck0123456789").find(e[i + 1]) != std::u16string_view::npos) {
        return {};
      }
      ++i;
    } else if (c == u'{') {
      // The counts of a quantifier are no literal.
      while (i < e.size() && e[i] != u'}') ++i;
    } else if (c == u'[') {
      // Skip the set, nested sets and escapes included. A "]" that opens a set ("[]a]", "[^]a]")
      // is one of its members, not its end.
      int sets = 1;
      ++i;
      if (i < e.size() && e[i] == u'^') ++i;
      if (i < e.size() && e[i] == u']') ++i;
      for (; i < e.size() && sets > 0; ++i) {
        if (e[i] == u'\\') ++i;
        else if (e[i] == u'[') ++sets;
        else if (e[i] == u']') --sets;
      }
      --i;
    } else if (c == u'(') {
      ++depth;
    } else if (c == u')') {
      --depth;
    } else if (c == u'|' && depth == 0) {
      return {};  // top-level alternatives share no literal
    }
  }
  closeRun(false);
  return depth == 0 ? best : std::u16string();
}

std::shared_ptr<TextFilterRegex> TextFilterRegex::Compile(std::u16string_view expression,
                                                          std::string& error) {
  auto compiled = engine::text::Regex::Compile(expression, &error);
  if (!compiled) return nullptr;
  std::shared_ptr<TextFilterRegex> regex(new TextFilterRegex());
  regex->required_ = RequiredLiteral(expression);
  regex->regex_ = std::move(compiled);
  return regex;
}

bool TextFilterRegex::Find(std::u16string_view word) const {
  if (!required_.empty() && word.find(required_) == std::u16string_view::npos) return false;
  return regex_->Find(word);
}

bool TextFilter::Pattern::IsMatch(std::u16string_view word) const {
  if (regex) return regex->Find(word);
  if (anyBefore && anyAfter) return word.find(text) != std::u16string_view::npos;
  if (anyBefore) return word.size() >= text.size() && word.substr(word.size() - text.size()) == text;
  if (anyAfter) return word.substr(0, text.size()) == text;
  return word == text;
}

}  // namespace Censorship
