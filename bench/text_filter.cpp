// Throughput of the chat filter on a generated chat corpus, beside a plain single-word search
// over the same text, with a few thousand rules and with 250 of them, and on hostile messages.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "community/TextFilter.h"
#include "community/UserText.h"
#include "engine/core/Debug.h"

namespace {

using Censorship::TextFilter;

struct RuleLists {
  std::vector<std::string> en, ru, patterns, zh;
};

std::string SyntheticWord(std::mt19937& random, const char* consonants, const char* vowels) {
  const std::string c = consonants, v = vowels;
  std::string word;
  const int syllables = std::uniform_int_distribution<int>(2, 4)(random);
  for (int s = 0; s < syllables; ++s) {
    word += c[random() % c.size()];
    word += v[random() % v.size()];
    if (random() % 3 == 0) word += c[random() % c.size()];
  }
  return word;
}

std::string SyntheticCyrillicWord(std::mt19937& random) {
  static const std::vector<std::string> consonants = {"б", "в", "г", "д", "ж", "з", "к", "л", "м", "н", "п", "р", "с", "т", "ф", "х", "ш"};
  static const std::vector<std::string> vowels = {"а", "е", "и", "о", "у", "ы", "я"};
  std::string word;
  const int syllables = std::uniform_int_distribution<int>(2, 3)(random);
  for (int s = 0; s < syllables; ++s) {
    word += consonants[random() % consonants.size()];
    word += vowels[random() % vowels.size()];
  }
  return word + consonants[random() % consonants.size()];
}

// A few thousand rules of every kind, made up so that no real word is among them.
const RuleLists& FullLists() {
  static const RuleLists lists = [] {
    std::mt19937 random(7);
    RuleLists l;
    l.en.push_back("= a i am an as at be by do go he hi if in is it me my no of oh ok on or so to up us we gg gl");
    l.en.push_back("darn");
    for (int i = 0; i < 3000; ++i) l.en.push_back(SyntheticWord(random, "bdfgklmnprstvz", "aeiou"));
    for (int i = 0; i < 150; ++i) {
      l.en.push_back(SyntheticWord(random, "bdfgklmnprstvz", "aeiou") + " " + SyntheticWord(random, "bdfgklmnprstvz", "aeiou"));
    }
    for (int i = 0; i < 100; ++i) l.en.push_back("!" + SyntheticWord(random, "bdfgklmnprstvz", "aeiou"));
    for (int i = 0; i < 800; ++i) l.ru.push_back(SyntheticCyrillicWord(random));
    for (int i = 0; i < 200; ++i) l.patterns.push_back(SyntheticWord(random, "bdfgklmnprstvz", "aeiou") + "*");
    for (int i = 0; i < 200; ++i) l.patterns.push_back("*" + SyntheticWord(random, "bdfgklmnprstvz", "aeiou"));
    for (int i = 0; i < 100; ++i) l.patterns.push_back("*" + SyntheticWord(random, "bdfgklmnprstvz", "aeiou") + "*");
    l.patterns.push_back("~^free(coins|gems|gold|cash)");
    l.patterns.push_back("~^(get|win)free(coins|gems|gold|cash)");
    l.patterns.push_back("\xF0\x9F\x96\x95");
    static const char* const ideographs[] = {"笨", "蛋", "白", "痴", "傻", "瓜", "蠢", "货", "滚", "开", "闭", "嘴", "狗", "猪"};
    for (int i = 0; i < 150; ++i) {
      l.zh.push_back(std::string(ideographs[random() % 14]) + ideographs[random() % 14] + ideographs[random() % 14]);
    }
    return l;
  }();
  return lists;
}

// 250 rules drawn across the same kinds in about the same shares: words, phrases, allowed
// entries, Russian words, wildcard patterns (with both expressions and the symbol) and Chinese.
const RuleLists& SubsetLists() {
  static const RuleLists lists = [] {
    const auto& full = FullLists();
    RuleLists l;
    const auto take = [](std::vector<std::string>& to, const std::vector<std::string>& from, size_t first, size_t count) {
      to.insert(to.end(), from.begin() + static_cast<std::ptrdiff_t>(first),
                from.begin() + static_cast<std::ptrdiff_t>(first + count));
    };
    take(l.en, full.en, 0, 2);       // the short words and "darn"
    take(l.en, full.en, 2, 150);     // words
    take(l.en, full.en, 3002, 8);    // phrases
    take(l.en, full.en, 3152, 5);    // allowed entries
    take(l.ru, full.ru, 0, 40);
    take(l.patterns, full.patterns, 0, 10);    // "word*"
    take(l.patterns, full.patterns, 200, 10);  // "*word"
    take(l.patterns, full.patterns, 400, 5);   // "*word*"
    take(l.patterns, full.patterns, full.patterns.size() - 3, 3);
    take(l.zh, full.zh, 0, 17);
    return l;
  }();
  return lists;
}

void UseLists(const RuleLists* lists) {
  engine::Debug::SilenceSink();
  if (!lists) {
    TextFilter::SetRuleSource(nullptr);  // the shipped lists
  } else {
    TextFilter::SetRuleSource([lists](std::string_view name) -> std::optional<std::vector<std::string>> {
      if (name == "ban words en") return lists->en;
      if (name == "ban words ru") return lists->ru;
      if (name == "ban patterns") return lists->patterns;
      if (name == "ban words zh") return lists->zh;
      return std::vector<std::string>{};
    });
  }
  TextFilter::Check("warm up");  // builds the rule set outside the timing
}

// About 1.2 MB of chat lines: mostly English, some Russian and Chinese, digits, emoji, a few
// spelled-out and stretched words, and now and then a banned one.
const std::vector<std::string>& Corpus() {
  static const std::vector<std::string> corpus = [] {
    static const char* const english[] = {
        "gg", "nice", "race", "lol", "anyone", "want", "to", "drive", "the", "highway", "with", "me",
        "my", "car", "is", "so", "fast", "today", "who", "has", "best", "time", "on", "this", "track",
        "i", "just", "got", "new", "rims", "and", "paint", "wait", "for", "lobby", "full", "let's",
        "go", "again", "that", "was", "close", "brake", "later", "turbo", "drift", "traffic", "crazy",
        "can", "you", "join", "room", "please", "thanks", "hello", "everyone", "what", "level", "are",
        "ok", "no", "yes", "maybe", "fun", "game", "speed", "km/h", "200", "1st", "place", "won't",
        "don't", "u", "r", "a", "b", "c", "hmm", "sooooo", "goood", "wow!!!", "nitro", "tuning"};
    static const char* const russian[] = {"привет", "гонка", "машина", "быстро", "давай", "ещё", "круто", "кто", "со", "мной", "да", "нет"};
    static const char* const chinese[] = {"你好", "我们一起开车吧", "这辆车很快", "再来一次", "谢谢大家"};
    std::mt19937 random(11);
    std::vector<std::string> lines;
    size_t bytes = 0;
    const auto& full = FullLists();
    while (bytes < 1200 * 1024) {
      std::string line;
      const int kind = static_cast<int>(random() % 20);
      const size_t target = 20 + random() % 100;
      while (line.size() < target) {
        if (!line.empty()) line += ' ';
        if (kind == 0) {
          line += russian[random() % 12];
        } else if (kind == 1) {
          line += chinese[random() % 5];
        } else {
          line += english[random() % (sizeof(english) / sizeof(english[0]))];
        }
        if (random() % 60 == 0) line += " \xF0\x9F\x98\x80";
        if (random() % 200 == 0) line += " d a r n";
        if (random() % 150 == 0) line += " " + full.en[2 + random() % 3000];
      }
      bytes += line.size();
      lines.push_back(std::move(line));
    }
    return lines;
  }();
  return corpus;
}

size_t CorpusBytes() {
  size_t bytes = 0;
  for (const auto& line : Corpus()) bytes += line.size();
  return bytes;
}


// One pass of the plain search over the joined corpus; returns its hits.
size_t HorspoolPass(const std::string& all, const std::boyer_moore_horspool_searcher<std::string::const_iterator>& searcher) {
  size_t hits = 0;
  for (auto it = all.begin();;) {
    it = std::search(it, all.end(), searcher);
    if (it == all.end()) break;
    ++hits;
    ++it;
  }
  return hits;
}

// Runs the filter over every line; reports its speed as a share of the plain search's. The
// plain search runs over the same text in the same run, as many times before the filter's loop
// as after it, and both rates are means: a load that comes and goes on a busy machine then
// weighs on both alike, and the search never runs between two of the filter's iterations,
// where it would push the filter's tables out of the caches.
void RunCorpus(benchmark::State& state, const RuleLists* lists, bool censor) {
  const auto& corpus = Corpus();
  UseLists(lists);
  std::string all;
  for (const auto& line : corpus) (all += line) += '\n';
  const std::string needle = "darn";
  const std::boyer_moore_horspool_searcher searcher(needle.cbegin(), needle.cend());
  double searchSeconds = 0;
  const auto search = [&] {
    for (int round = 0; round < 10; ++round) {
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(HorspoolPass(all, searcher));
      searchSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
  };
  search();
  size_t found = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    found = 0;
    for (const auto& line : corpus) {
      if (censor) {
        auto out = TextFilter::Censor(line);
        found += out.size() != line.size() || out != line;
        benchmark::DoNotOptimize(out);
      } else {
        found += TextFilter::Check(line);
      }
    }
  }
  const double filterSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  search();
  const auto iterations = static_cast<double>(state.iterations());
  const auto bytes = static_cast<double>(CorpusBytes());
  state.SetBytesProcessed(static_cast<int64_t>(iterations * bytes));
  state.counters["lines_hit"] = static_cast<double>(found);
  state.counters["vs_horspool"] =
      (iterations * bytes / filterSeconds) / (20.0 * static_cast<double>(all.size()) / searchSeconds);
  TextFilter::SetRuleSource(nullptr);
}

void BM_Horspool(benchmark::State& state) {
  std::string all;
  for (const auto& line : Corpus()) (all += line) += '\n';
  const std::string needle = "darn";
  const std::boyer_moore_horspool_searcher searcher(needle.cbegin(), needle.cend());
  for (auto _ : state) benchmark::DoNotOptimize(HorspoolPass(all, searcher));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(all.size()));
}
BENCHMARK(BM_Horspool)->Unit(benchmark::kMillisecond);

void BM_CheckFullLists(benchmark::State& state) { RunCorpus(state, &FullLists(), false); }
void BM_CheckSubsetLists(benchmark::State& state) { RunCorpus(state, &SubsetLists(), false); }
void BM_CheckShippedLists(benchmark::State& state) { RunCorpus(state, nullptr, false); }
void BM_CensorFullLists(benchmark::State& state) { RunCorpus(state, &FullLists(), true); }
void BM_CensorSubsetLists(benchmark::State& state) { RunCorpus(state, &SubsetLists(), true); }
BENCHMARK(BM_CheckFullLists)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckSubsetLists)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckShippedLists)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CensorFullLists)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CensorSubsetLists)->Unit(benchmark::kMillisecond);

// The two figures the filter is held to, measured side by side in one run: the full lists
// against one plain search over the same text, and the full lists against the 250-rule subset.
// Rounds alternate the three so that a load that comes and goes weighs on all of them; each
// figure is the median of its rounds.
void BM_ChatFilterFigures(benchmark::State& state) {
  const auto& corpus = Corpus();
  std::string all;
  for (const auto& line : corpus) (all += line) += '\n';
  const std::string needle = "darn";
  const std::boyer_moore_horspool_searcher searcher(needle.cbegin(), needle.cend());
  const auto seconds = [](const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  const auto checkAll = [&] {
    size_t found = 0;
    for (const auto& line : corpus) found += TextFilter::Check(line);
    benchmark::DoNotOptimize(found);
  };
  constexpr int kRounds = 7;
  std::vector<double> full, subset, search;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      UseLists(&FullLists());
      checkAll();  // warm
      full.push_back(seconds(checkAll));
      UseLists(&SubsetLists());
      checkAll();
      subset.push_back(seconds(checkAll));
      search.push_back(seconds([&] {
        for (int k = 0; k < 10; ++k) benchmark::DoNotOptimize(HorspoolPass(all, searcher));
      }) / 10.0);
    }
  }
  const auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  const double bytes = static_cast<double>(CorpusBytes());
  const double vsSearch = (bytes / median(full)) / (static_cast<double>(all.size()) / median(search));
  const double vsSubset = median(full) / median(subset);
  state.counters["full_vs_horspool"] = vsSearch;
  state.counters["full_vs_subset"] = vsSubset;
  char label[200];
  std::snprintf(label, sizeof(label),
                "full lists %.3fx a plain search (goal >= 0.25x, was 0.05-0.06x); full lists %.2fx the subset "
                "(goal <= 1.5x, was 2.5-2.8x)",
                vsSearch, vsSubset);
  state.SetLabel(label);
  TextFilter::SetRuleSource(nullptr);
}
BENCHMARK(BM_ChatFilterFigures)->Iterations(1)->Unit(benchmark::kMillisecond);

// 10,000-character messages built to make a careless filter slow.
std::string Hostile(int kind, unsigned seed = 3) {
  std::string text;
  std::mt19937 random(seed);
  switch (kind) {
    case 0:  // one letter repeated
      text.assign(10000, 'a');
      break;
    case 1:  // letters spaced out
      while (text.size() < 10000) (text += static_cast<char>('a' + random() % 26)) += ' ';
      break;
    case 2:  // letters and digit look-alikes spaced out, every join read several ways
      while (text.size() < 10000) (text += "1b"[random() % 2]) += ' ';
      break;
    case 3:  // stacked combining marks on every letter (each mark two bytes, one unit)
      while (text.size() < 10000) {
        text += static_cast<char>('a' + random() % 26);
        for (int m = 0; m < 8; ++m) text += "\xCC\x81";
      }
      break;
    case 4:  // short pieces joined by punctuation: one chunk of thousands of words
      while (text.size() < 10000) (text += static_cast<char>('a' + random() % 26)) += '.';
      break;
  }
  return text;
}

void RunHostile(benchmark::State& state, bool censor) {
  UseLists(&FullLists());
  const std::string text = Hostile(static_cast<int>(state.range(0)));
  const auto units = static_cast<double>(Censorship::UserText::Clean(text, 1 << 30).size());
  for (auto _ : state) {
    if (censor) {
      benchmark::DoNotOptimize(TextFilter::Censor(text));
    } else {
      benchmark::DoNotOptimize(TextFilter::Check(text));
    }
  }
  // Inverted rate: seconds per (100 characters / 1e6), that is microseconds per 100 characters.
  state.counters["us_per_100_chars"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * units / 100.0 / 1e6,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  TextFilter::SetRuleSource(nullptr);
}

void BM_HostileCheck(benchmark::State& state) { RunHostile(state, false); }
void BM_HostileCensor(benchmark::State& state) { RunHostile(state, true); }
BENCHMARK(BM_HostileCheck)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostileCensor)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// The same kinds, but a different message every time, so that no verdict remembered from an
// earlier message helps: what an attacker who varies the text would cost.
void BM_HostileFreshCensor(benchmark::State& state) {
  UseLists(&FullLists());
  std::vector<std::string> texts;
  double units = 0;
  for (unsigned seed = 0; seed < 64; ++seed) {
    texts.push_back(Hostile(static_cast<int>(state.range(0)), 100 + seed));
    units += static_cast<double>(Censorship::UserText::Clean(texts.back(), 1 << 30).size());
  }
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(TextFilter::Censor(texts[next]));
    next = (next + 1) % texts.size();
  }
  state.counters["us_per_100_chars"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * units / static_cast<double>(texts.size()) / 100.0 / 1e6,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  TextFilter::SetRuleSource(nullptr);
}
BENCHMARK(BM_HostileFreshCensor)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
