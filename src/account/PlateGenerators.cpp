/*
 * Makes random plate texts for Russian, US, EU and Chinese plate types by drawing a whole plate,
 * testing it against the refusal rules and drawing again until one passes. Generate picks the
 * format from the plate type. The overloads without a generator seed a new one from a shared
 * source, while the others draw from the caller's generator, so the same generator state gives the
 * same plate. That makes the order and number of draws part of the result: changing them changes
 * the plate a seed gives. Region and province are drawn separately and are not part of the texts.
 */
#include "account/PlateGenerators.h"

#include <algorithm>
#include <cstdint>
#include <random>

#include "engine/math/Random.h"
#include "engine/math/RandomGenerator.h"
#include "engine/core/Reset.h"

// Each code is equally likely in RandomRegionRu, so a region listed with several codes comes up
// more often. The declared size must match the entries, since a shortfall would leave empty codes
// to be drawn.
const std::array<std::string_view, 168> PlateGenerators::RegionCodes = {
    "01",  "101", "02",  "102", "702", "03",  "103", "04",  "05",  "105", "06",  "07",  "08",  "09",  "109",
    "10",  "11",  "111", "12",  "13",  "113", "14",  "15",  "16",  "116", "716", "17",  "18",  "118", "19",
    "20",  "95",  "21",  "121", "22",  "122", "23",  "93",  "123", "193", "323", "24",  "84",  "88",  "124",
    "25",  "125", "725", "26",  "126", "27",  "28",  "29",  "30",  "130", "31",  "32",  "33",  "34",  "134",
    "35",  "36",  "136", "37",  "38",  "138", "39",  "91",  "139", "40",  "41",  "42",  "142", "43",  "44",
    "45",  "46",  "47",  "147", "48",  "49",  "50",  "90",  "150", "190", "250", "550", "750", "790", "51",
    "52",  "152", "252", "53",  "54",  "154", "754", "55",  "155", "56",  "156", "57",  "58",  "158", "59",
    "159", "60",  "61",  "161", "761", "62",  "63",  "163", "763", "64",  "164", "65",  "66",  "96",  "196",
    "67",  "68",  "69",  "169", "70",  "71",  "72",  "172", "73",  "173", "74",  "174", "774", "75",  "76",
    "77",  "97",  "99",  "177", "197", "199", "777", "797", "799", "977", "78",  "98",  "178", "198", "79",
    "80",  "180", "81",  "181", "82",  "182", "83",  "184", "85",  "185", "86",  "186", "87",  "89",  "92",
    "192", "188", "94",
};

// Each entry takes several bytes in UTF-8, so provinces are handled as whole strings and never
// through Letter, which picks a single byte.
const std::array<std::string_view, 31> PlateGenerators::ProvincesCn = {
    "京", "津", "沪", "渝", "冀", "晋", "蒙", "辽", "吉", "黑", "苏", "浙", "皖", "闽", "赣", "鲁",
    "豫", "鄂", "湘", "粤", "桂", "琼", "川", "贵", "云", "藏", "陕", "甘", "青", "宁", "新",
};

// Matched anywhere inside a plate by IsForbiddenCn. The declared size must equal the number of
// entries: a leftover empty entry would be found in every text, and the Chinese generators would
// then loop forever.
const std::array<std::string_view, 23> PlateGenerators::ForbiddenPartsCn = {
    "SB",  "2B",  "NC",  "BT",  "JB",  "SX", "BC", "TMD", "CNM", "NMB", "NND", "WBD",
    "RNM", "FLG", "GCD", "64",  "89",  "535", "250", "38", "748", "514", "444",
};

namespace {

// The twelve Latin letters that look like Cyrillic ones. They must stay single-byte characters,
// because Letter indexes the table by byte.
constexpr std::string_view kLettersRu = "ABEKMHOPCTYX";
constexpr std::string_view kLettersLatin = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Compared with the whole three-letter group, so an entry of another length would never match.
constexpr std::array<std::string_view, 30> kBannedUs = {
    "ASS", "BUT", "CUM", "DIK", "FAG", "FUK", "HOE", "KKK", "NIG", "PEE", "PIS", "POO", "PUS", "SEX", "SHT",
    "TIT", "VAG", "WOP", "XXX", "FUC", "GAY", "GOD", "HEL", "JEW", "LES", "MUT", "BOO", "DIL", "DOO", "FRT",
};

// Compared with all four letters of a plate, read across the number: HE 123 LL is refused as HELL.
constexpr std::array<std::string_view, 47> kBannedEu = {
    "ARSE", "ASSH", "BICH", "BLOW", "BOOB", "CLIT", "COCK", "COON", "CUMM", "CUNT", "DAMN", "DICK",
    "DIKE", "DOPE", "DYKE", "FART", "FUCK", "GOOK", "HELL", "HOLE", "JERK", "JEWS", "JISM", "KIKE",
    "KUNT", "NAZI", "NIGR", "NIGS", "PISS", "POOP", "PUBE", "PUSS", "RAPE", "SHAG", "SHIT", "SLUT",
    "SPIC", "TITS", "TURD", "TWAT", "WANK", "ADLF", "HITL", "HHSS", "NSAP", "SDSS", "NEGR",
};

// Numbers 0 to 10 and the round tens up to 90.
bool IsSmallOrRoundTen(int number) { return number <= 10 || (number < 100 && number % 10 == 0); }

// 5 and 40 are refused, which would print as 005 and 040, but 100 is allowed because the round-ten
// rule stops below it.
bool IsBannedNumberUs(int number) { return IsSmallOrRoundTen(number) || number == 666 || number == 911; }

bool IsBannedNumberEu(int number) {
  return IsSmallOrRoundTen(number) || number == 18 || number == 88 || number == 666;
}

// The numbers that make a same-letter Russian series a premium plate.
bool IsPremiumNumberRu(int number) { return number <= 9 || (number % 111 == 0 && number <= 999); }

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& table, std::string_view text) {
  return std::find(table.begin(), table.end(), text) != table.end();
}

// One draw of a uniform integer in [0, n).
int Draw(engine::RandomGenerator& random, int n) { return random.Range(0, n); }

// The process-wide seed source: each call of a format generator gets its own generator seeded
// from it, so generators made in quick succession still differ.
std::uint32_t FreshSeed() { return static_cast<std::uint32_t>(std::random_device{}()); }

// Created on first use, so it is ready even if the reset hook or another start-up step asks for it
// early.
engine::RandomGenerator& SeedSource() {
  static engine::RandomGenerator source(static_cast<int>(FreshSeed()));
  return source;
}

// A reset picks a new random seed instead of a fixed one, so plates do not repeat after it. Code
// that needs repeatable plates must pass its own generator.
const bool registered = engine::OnReset([] { SeedSource().InitState(static_cast<int>(FreshSeed())); });

engine::RandomGenerator NewGenerator() { return engine::RandomGenerator(static_cast<int>(SeedSource().NextUInt())); }

char Letter(std::string_view letters, engine::RandomGenerator& random) {
  return letters[static_cast<std::size_t>(Draw(random, static_cast<int>(letters.size())))];
}

char Digit(engine::RandomGenerator& random) { return static_cast<char>('0' + Draw(random, 10)); }

// Expects 0 to 999 and pads with zeros: 7 becomes 007 and 345 becomes 345. At 1000 the first
// character would no longer be a digit.
void AppendThreeDigits(std::string& text, int number) {
  text += static_cast<char>('0' + number / 100);
  text += static_cast<char>('0' + number / 10 % 10);
  text += static_cast<char>('0' + number % 10);
}

// True for an empty text as well; the test then never runs, so front() is not called on it.
bool AllEqual(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [&](char c) { return c == text.front(); });
}

}  // namespace

std::string PlateGenerators::Generate(std::string_view plateType) {
  engine::RandomGenerator random = NewGenerator();
  return Generate(plateType, random);
}

// An unknown plate type gives an empty text and takes no draw from the generator.
std::string PlateGenerators::Generate(std::string_view plateType, engine::RandomGenerator& random) {
  if (plateType == "rus2" || plateType == "rus3" || plateType == "rusj2" || plateType == "rusj3") {
    return GenerateRussian(random);
  }
  if (plateType == "us1") return GenerateUS(random);
  if (plateType == "eu1") return GenerateEU(random);
  if (plateType == "cn1") return GenerateChinese(random);
  if (plateType == "cn2") return GenerateChineseNewEnergy('D', random);
  if (plateType == "cn3") return GenerateChineseNewEnergy('F', random);
  return {};
}

// Draws from the engine's global random stream and not from a plate generator, so seeding a
// generator does not fix the region.
std::string PlateGenerators::RandomRegionRu() {
  return std::string(RegionCodes[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(RegionCodes.size())))]);
}

std::string PlateGenerators::RandomProvinceCn() {
  return std::string(ProvincesCn[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(ProvincesCn.size())))]);
}

std::string PlateGenerators::GenerateRussian() {
  engine::RandomGenerator random = NewGenerator();
  return GenerateRussian(random);
}

// A refused plate is dropped whole and all four parts are drawn again, which keeps the accepted
// plates equally likely. A result looks like A 042 BC.
std::string PlateGenerators::GenerateRussian(engine::RandomGenerator& random) {
  for (;;) {
    char a = Letter(kLettersRu, random);
    int number = Draw(random, 1000);
    char b = Letter(kLettersRu, random);
    char c = Letter(kLettersRu, random);
    const char series[] = {a, b, c};
    if (IsRefusedRussian(std::string_view(series, 3), number)) continue;
    // The braces build a text from two characters. With parentheses the letter would be taken as a
    // count, and 'A' would give 65 spaces.
    std::string text{a, ' '};
    AppendThreeDigits(text, number);
    text += ' ';
    text += b;
    text += c;
    return text;
  }
}

std::string PlateGenerators::GenerateUS() {
  engine::RandomGenerator random = NewGenerator();
  return GenerateUS(random);
}

std::string PlateGenerators::GenerateUS(engine::RandomGenerator& random) {
  for (;;) {
    std::string text;
    text += Letter(kLettersLatin, random);
    text += Letter(kLettersLatin, random);
    text += Letter(kLettersLatin, random);
    int number = Draw(random, 1000);
    // Letters and number are refused independently: a listed word is dropped with any number, and
    // 666 or 911 with any letters.
    if (Contains(kBannedUs, text) || IsBannedNumberUs(number)) continue;
    AppendThreeDigits(text, number);
    return text;
  }
}

std::string PlateGenerators::GenerateEU() {
  engine::RandomGenerator random = NewGenerator();
  return GenerateEU(random);
}

std::string PlateGenerators::GenerateEU(engine::RandomGenerator& random) {
  for (;;) {
    char a = Letter(kLettersLatin, random);
    char b = Letter(kLettersLatin, random);
    int number = Draw(random, 1000);
    char c = Letter(kLettersLatin, random);
    char d = Letter(kLettersLatin, random);
    // The two letters on each side of the number are joined here only for the word check; the
    // plate itself keeps them apart.
    const char group[] = {a, b, c, d};
    if (Contains(kBannedEu, std::string_view(group, 4)) || IsBannedNumberEu(number)) continue;
    std::string text{a, b, ' '};
    AppendThreeDigits(text, number);
    text += ' ';
    text += c;
    text += d;
    return text;
  }
}

std::string PlateGenerators::GenerateChinese() {
  engine::RandomGenerator random = NewGenerator();
  return GenerateChinese(random);
}

// Builds one letter, a space and five characters that are digits except for up to two letters,
// such as B 12K45.
std::string PlateGenerators::GenerateChinese(engine::RandomGenerator& random) {
  for (;;) {
    char letter = Letter(LettersCn, random);
    std::string serial(5, '0');
    for (char& c : serial) c = Digit(random);
    // Of the ten values, 0 to 5 keep five digits, 6 to 8 put in one letter and 9 puts in two, so
    // the shares are 60, 30 and 10 percent.
    int mode = Draw(random, 10);
    // Drawn even when no letter is placed; moving it into the branch would change the plates that
    // a given seed gives.
    int p = Draw(random, 5);
    if (mode > 5) {
      serial[static_cast<std::size_t>(p)] = Letter(LettersCn, random);
      if (mode > 8) {
        int k = Draw(random, 4);
        // k + 1 runs from 1 to 4, so the second letter never lands on the first. With p = 3 and k
        // = 2 it goes to 6 % 5 = 1.
        serial[static_cast<std::size_t>((p + k + 1) % 5)] = Letter(LettersCn, random);
      }
    }
    // The letter is joined without the space so that a forbidden part across the gap is caught: S
    // followed by B1234 contains SB.
    if (AllEqual(serial) || IsForbiddenCn(letter + serial)) continue;
    return std::string{letter, ' '} + serial;
  }
}

std::string PlateGenerators::GenerateChineseNewEnergy(char energyLetter) {
  engine::RandomGenerator random = NewGenerator();
  return GenerateChineseNewEnergy(energyLetter, random);
}

// The serial has six characters: the energy letter, then a digit or letter, then four digits, as
// in A D12345.
std::string PlateGenerators::GenerateChineseNewEnergy(char energyLetter, engine::RandomGenerator& random) {
  for (;;) {
    char letter = Letter(LettersCn, random);
    std::string serial(6, energyLetter);
    // Values 3 to 9 give a digit and 0 to 2 a letter, so about 30 percent of these plates carry a
    // second letter in the serial.
    serial[1] = Draw(random, 10) >= 3 ? Digit(random) : Letter(LettersCn, random);
    for (std::size_t i = 2; i < 6; ++i) serial[i] = Digit(random);
    if (IsRefusedChineseNewEnergy(letter, serial)) continue;
    return std::string{letter, ' '} + serial;
  }
}

// XEP is refused with any number, and 0 and 666 with any letters. Otherwise only the pairing
// counts: AAA with 777 is refused, while AAA with 123 and ABA with 777 pass.
bool PlateGenerators::IsRefusedRussian(std::string_view series, int number) {
  if (series == "XEP" || number == 0 || number == 666) return true;
  return AllEqual(series) && IsPremiumNumberRu(number);
}

// D77777 is refused because the five characters after the D are equal. The serial must not be
// empty, since substr(1) throws on an empty text.
bool PlateGenerators::IsRefusedChineseNewEnergy(char letter, std::string_view serial) {
  // The energy letter is the same on every such plate: only what follows it can be a "set".
  return AllEqual(serial.substr(1)) || IsForbiddenCn(std::string(1, letter) + std::string(serial));
}

// Finds a part at any position, so 64 rules out 16423 as well as 64123. The comparison is
// case-sensitive, and the text must come without the display space.
bool PlateGenerators::IsForbiddenCn(std::string_view text) {
  return std::any_of(ForbiddenPartsCn.begin(), ForbiddenPartsCn.end(),
                     [&](std::string_view part) { return text.find(part) != std::string_view::npos; });
}
