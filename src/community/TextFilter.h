#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Censorship {

/// Finds banned words, phrases, patterns and symbols in texts that players type, and masks them.
/// The rule lists load by resource name on first use and stay for the life of the process.
/// Main thread only.
class TextFilter {
 public:
  class Rules;
  struct Pattern;
  class Scanner;

  static constexpr int MaxAmbiguousLetters = 4;
  static constexpr int MaxSpacedPieceLength = 2;
  static constexpr int MaxSpacedPieces = 12;
  static constexpr int MinSpacedLength = 3;
  static constexpr int MinStretchableLength = 4;

  /// Folding table: each character of `Accented` folds to the one at the same place in `Unaccented`.
  static constexpr std::u16string_view Accented =
      u"àáâãäåāăąæǎαβçćĉċčďđèéêëēĕėęěεĝğġģĥħìíîïĩīĭįıİǐιĵķκĺļľŀłμñńņňηòóôõöøōŏőœǒορŕŗřśŝşšţťŧτ"
      u"ùúûüũūŭůűųǔǖǘǚǜυνŵωχýÿŷγźżžёєўґї";
  static constexpr std::u16string_view Unaccented =
      u"aaaaaaaaaaaabcccccddeeeeeeeeeegggghhiiiiiiiiiiiijkklllllmnnnnnooooooooooooprrrsssstttt"
      u"uuuuuuuuuuuuuuuuvwwxyyyyzzzееугі";

  /// The rule lists, in loading order.
  static constexpr std::array<std::string_view, 10> files = {
      "ban words en", "ban words ru", "ban patterns", "ban words de", "ban words es",
      "ban words fr", "ban words id", "ban words pt", "ban words tr", "ban words zh"};

  /// True when the UTF-8 text holds anything banned; false for an empty text.
  static bool Check(std::string_view text);
  static bool Check(std::u16string_view text);
  /// The text with every hit masked by "*"; an empty text or one without hits comes back unchanged.
  static std::string Censor(std::string_view text);
  static std::u16string Censor(std::u16string_view text);

  /// Gives the lines of a rule list by resource name, or nothing when the list is missing.
  using RuleSource = std::function<std::optional<std::vector<std::string>>(std::string_view name)>;
  /// Replaces where rule lists come from (null: the game's resources) and drops rules already built.
  static void SetRuleSource(RuleSource source);

  /// The folded form of one UTF-16 unit, or nothing when folding drops it.
  static std::optional<char16_t> Fold(char16_t c);
  /// A Unicode letter or digit, "@" or "$".
  static bool IsWordChar(char16_t c);
  static bool IsCyrillic(char16_t c);
  /// Thai, kana or CJK ideograph: scripts written without spaces.
  static bool IsUnspaced(char16_t c);
  static bool ContainsUnspaced(std::u16string_view text);
  /// The look-alike readings of a character in the Latin or Cyrillic script (none, one or two).
  static std::u16string Readings(char16_t c, bool cyrillic);
  /// Cuts every run of equal units to at most `max`; returns whether anything was cut, and only
  /// then fills `out`.
  static bool Squeeze(std::u16string_view s, int max, std::u16string& out);

 private:
  static const Rules& GetRules();
  /// The masked text, or nothing when no hit was found (`quick`: as `Scanner::Run`).
  static std::optional<std::u16string> Masked(std::u16string_view text, bool quick = true);
};

}  // namespace Censorship
