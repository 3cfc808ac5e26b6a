#pragma once

#include <string>

/// Best score per race mode, as the account keeps and stores it.
struct HighScoresResponse {
  int bestScoreOneWay = 0;
  int bestScoreTwoWay = 0;
  int bestScoreTimeAttack = 0;
  int bestScoreBomb = 0;

  template <class V>
  void Fields(V& v) {
    v("bestScoreOneWay", bestScoreOneWay);
    v("bestScoreTwoWay", bestScoreTwoWay);
    v("bestScoreTimeAttack", bestScoreTimeAttack);
    v("bestScoreBomb", bestScoreBomb);
  }

  friend bool operator==(const HighScoresResponse&, const HighScoresResponse&) = default;
};

/// The outcome of a plate spin: the new plate text and the balance after paying for it.
struct SpinPlateResponse {
  bool success = false;
  std::string plateText;
  int newMoney = 0;

  template <class V>
  void Fields(V& v) {
    v("success", success);
    v("plateText", plateText);
    v("newMoney", newMoney);
  }

  friend bool operator==(const SpinPlateResponse&, const SpinPlateResponse&) = default;
};
