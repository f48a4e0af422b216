#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Number parsing and formatting with invariant culture ("." decimal point, "," thousands).
// Parsers never throw: an empty text or one that does not parse as a whole gives the default.
class StringUtil {
public:
    static constexpr const char* UNIT_THOUSANDS[] = {"", "K", "M", "B", "T"};

    static int32_t ParseInt(std::string_view str, int32_t dv);
    static int64_t ParseLong(std::string_view str, int64_t dv);
    static uint64_t ParseULong(std::string_view str, uint64_t dv);
    static float ParseFloat(std::string_view str, float dv);
    static double ParseDouble(std::string_view str, double dv);
    static bool ParseBoolean(std::string_view str, bool dv);

    // Two hex digits per byte, either letter case. Odd length or a non-hex pair gives an empty
    // result and, when `error` is given, the failure message.
    static std::vector<uint8_t> ConvertHexStringToByteArray(std::string_view hexString,
                                                            std::string* error = nullptr);
    // 7-bit ASCII bytes; every byte of a non-ASCII character becomes '?'.
    static std::vector<uint8_t> GetBytes(std::string_view str);

    static std::string ToComma(std::string_view text);
    static std::string ToComma(uint64_t value);
    static std::string ToComma(int32_t value);
    static std::string ToComma(int64_t value);

    static std::string ToUnit(int64_t value, int64_t unitMinValue, int64_t decimalPlace,
                              int minUnitLevel, int maxUnitLevel);
};
