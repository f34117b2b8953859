#pragma once

// Settings values in JSON: an array of numbers or strings; one scalar is taken as an array of one,
// since administrators write files by hand.

#include <nlohmann/json.hpp>
#include <string>

#include "ZorSettingValue.h"

// False, with the problem in words ("does not hold int values"), when iJson is not a value of
// the type; oValue is then unchanged.
bool ZorSettingValueFromJson(const nlohmann::json& iJson, ZorSettingType iType,
                             ZorSettingValue& oValue, std::string& oProblem);
nlohmann::json ZorSettingValueToJson(const ZorSettingValue& iValue);
