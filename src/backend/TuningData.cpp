/*
 * Turns JSON text into a record and back, leaving both directions to engine::JsonUtility.
 */
#include "backend/TuningData.h"

#include "engine/data/JsonUtility.h"

TuningData::TuningData(std::string_view json) { engine::JsonUtility::FromJsonOverwrite(json, *this); }

std::string TuningData::ToJson() const { return engine::JsonUtility::ToJson(*this); }
