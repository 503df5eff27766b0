#pragma once

#include "parameter_table.h"

#include <array>
#include <string>
#include <string_view>

// The parameter file (extension qzpf): an initialisation file whose section "Param" holds the 68
// keys of the parameter table, written in table order with their text forms.

inline constexpr std::string_view kParameterFileSection = "Param";

// The value texts of the 68 keys in table order, as a load reads them from the file's text: the
// key's value, or the table's default when the section or the key is missing, each cut to the
// longest value an initialisation file yields.
std::array<std::string, kParameterCount> ParameterFileTexts(std::string_view file_text);
