#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Censorship {

/// A quick test that proves most chat lines clean before the full scan.
///
/// Every hit of a word, phrase, pattern or unspaced entry lies on a run of the text's folded
/// letters, read in one script. Each letter is replaced by its class (the letter together with
/// everything it may read as or be read from in that script) and runs of one class are cut to
/// one (or, for entries that are never stretched, to two); the run of letters is followed
/// across whitespace wherever a match could cross it. Whatever a rule matches then still holds
/// the classes of one short piece of that rule's key, however it was stretched, spaced out,
/// split or disguised, so a text that holds no such piece of any rule cannot match a rule.
/// Symbols are not covered.
class TextFilterPrefilter {
 public:
  enum class Target : uint8_t {
    Exact,        ///< an exact entry that is not stretched: asked in either script as it stands
    Stretchable,  ///< an exact entry that also matches stretched: asked in either script
    Latin,        ///< a Latin pattern or expression
    Cyrillic,     ///< a Cyrillic pattern or expression
  };

  /// Adds what a rule's key (folded, read in its script) requires of a matching text.
  void Add(std::u16string_view key, Target target);
  /// The same for a phrase: each piece is a whole chunk of the text, read in the phrase's
  /// script, which a text without a Cyrillic letter may also be read in.
  void AddPhrase(const std::vector<std::u16string>& pieces, bool cyrillic);
  /// A rule whose matches cannot be bounded: texts it may apply to always get the full scan.
  void AddUnbounded(bool cyrillic);
  /// Builds the tables and drops what only building needed; call once, after the last Add.
  void Finish();

  /// False only when no word, phrase, pattern or unspaced entry can match the text.
  bool MayMatch(std::u16string_view text) const { return MayMatch(text.data(), text.size()); }
  /// The same for a text of ASCII bytes only.
  bool MayMatch(std::string_view ascii) const { return MayMatch(ascii.data(), ascii.size()); }

 private:
  static constexpr uint8_t kSkip = 0xFF;   // no letter: the run of letters goes on across it
  static constexpr uint8_t kSpace = 0xFE;  // whitespace or control: ends a chunk
  static constexpr uint8_t kOther = 0;     // a letter of no class any rule needs
  static constexpr uint8_t kMaxClasses = 0xFD;
  static constexpr size_t kMaxGram = 4;

  // Flags per pair of classes that ends a required piece.
  enum : uint8_t { kPair = 1, kEndsThree = 2, kEndsFour = 4 };

  /// Required pieces, as classes packed one byte each, the newest in the low byte.
  struct Table {
    /// Packed pieces of one length, open addressing (0 is never a piece).
    struct Set {
      std::vector<uint32_t> slots;
      uint32_t shift = 32;
      void Build(const std::unordered_set<uint32_t>& pieces);
      bool Contains(uint32_t piece) const {
        if (slots.empty()) return false;
        const size_t mask = slots.size() - 1;
        for (size_t i = (piece * 2654435761u) >> shift;; i = (i + 1) & mask) {
          if (slots[i] == piece) return true;
          if (slots[i] == 0) return false;
        }
      }
    };
    std::vector<uint8_t> pairs;  // [first << 8 | second]: the flags above
    Set three;
    Set four;
    std::vector<uint64_t> gate;  // a bit per hash of the last three classes of a piece
    bool shortPieces = false;    // some piece has one or two classes
    bool asciiShortPieces = false;  // some such piece can be made of ASCII
    std::unordered_set<uint32_t> chosen[kMaxGram + 1];  // while building
    bool any = false;

    void Finish();
    /// Whether the window ends with a required piece.
    bool Ends(uint32_t window) const {
      const uint8_t f = pairs[window & 0xFFFF];
      return f != 0 && ((f & kPair) || ((f & kEndsThree) && three.Contains(window & 0xFFFFFF)) ||
                        ((f & kEndsFour) && four.Contains(window)));
    }
    /// The same, turning most windows away with one bit; with `kShort` off, pieces of one or
    /// two classes are not looked for.
    template <bool kShort>
    bool EndsQuickly(uint32_t window) const {
      if (kShort && (pairs[window & 0xFFFF] & kPair)) return true;
      const uint32_t bit = GateBit(window);
      if (!((gate[bit >> 6] >> (bit & 63)) & 1)) return false;
      return three.Contains(window & 0xFFFFFF) || four.Contains(window);
    }
    static uint32_t GateBit(uint32_t window) { return ((window & 0xFFFFFF) * 2654435761u) >> 16; }
  };

  /// Required pieces of one kind of rule: [0] with runs of a class cut to one, [1] to two.
  struct Grams {
    Table runs[2];
    std::vector<uint8_t> doubles;  // by class: some piece of runs[1] holds it twice
    bool unbounded = false;

    bool any() const { return runs[0].any || runs[1].any || unbounded; }
    /// Whether a text of these classes holds a required piece. With `kChunks`, runs of letters
    /// are cut where no rule's match can cross from one chunk into the next.
    template <bool kChunks, typename Unit>
    bool Occurs(const Unit* text, size_t size, const uint8_t* classes) const {
      if (unbounded) return true;
      const bool shortPieces = sizeof(Unit) == 1 ? runs[0].asciiShortPieces : runs[0].shortPieces;
      return shortPieces ? Follow<kChunks, true>(text, size, classes) : Follow<kChunks, false>(text, size, classes);
    }
    /// Runs cut to two are followed only from the first run of a class that pieces hold twice;
    /// when one comes too late to pick up from there, the text is read again from the start.
    template <bool kChunks, bool kShort, typename Unit>
    bool Follow(const Unit* text, size_t size, const uint8_t* classes) const {
      const int found = Scan<kChunks, kShort, false>(text, size, classes, State{}, 0);
      return found == kFound ||
             (found == kLookTwice && Scan<kChunks, kShort, true>(text, size, classes, State{}, 0) == kFound);
    }
    static constexpr int kFound = 1;
    static constexpr int kLookTwice = 2;
    struct State {
      uint32_t window = 0;   // the last four classes, runs cut to one, the newest in the low byte
      uint32_t doubled = 0;  // bit k: the class k places back ran on
      uint32_t saved = 0, savedDoubled = 0;  // the window before the open chunk started afresh
      uint32_t letters = 0;                  // in the open chunk
      uint32_t before = 0;                   // letters in the chunk before, 0 when the window ran on
    };
    template <bool kChunks, bool kShort, bool kTwo, typename Unit>
    int Scan(const Unit* text, size_t size, const uint8_t* classes, State state, size_t from) const;
  };

  /// A form of a key that a match must show: its classes, and whether runs are cut to two.
  struct Form {
    std::vector<uint8_t> classes;
    bool two;
  };

  /// Classes of one script's readings.
  struct Script {
    std::vector<char16_t> parent;  // union-find over units that have readings
    std::vector<uint8_t> classOfRoot;  // by root unit: class, kOther while unassigned
    std::vector<uint8_t> rarity;       // by root unit: how seldom chat shows it, higher is rarer
    std::vector<uint8_t> plain;        // by root unit: some non-Cyrillic letter reads so
    std::vector<char16_t> rootOfClass;
    std::vector<uint8_t> units;        // by raw text unit: class, kOther, kSkip or kSpace
    uint32_t classes = 0;

    char16_t Root(char16_t c) const;
  };

  void Prepare();
  /// The key as classes of the script with runs cut to `most`; empty when too many classes.
  std::vector<uint8_t> Classes(Script& script, std::u16string_view key, size_t most);
  /// Picks one piece of one of the forms (the longest, then the rarest) and adds it.
  void Choose(Grams& grams, const Script& script, const std::vector<Form>& forms);
  /// The forms of a key: runs cut to one, and with `asIs` (it matches only unstretched) to two.
  std::vector<Form> Forms(Script& script, std::u16string_view key, bool asIs);

  template <typename Unit>
  bool MayMatch(const Unit* text, size_t size) const;

  bool prepared_ = false;
  bool finished_ = false;  // the tables are built: nothing more is added
  bool disabled_ = false;  // too many classes: every text gets the full scan
  Script latinScript_;
  Script cyrillicScript_;
  Grams latin_;
  Grams cyrillic_;         // asked when the text holds a Cyrillic letter
  Grams cyrillicPhrases_;  // asked otherwise
  std::vector<uint8_t> cyrillicUnits_;  // by raw unit: it gives a Cyrillic letter
};

}  // namespace Censorship
