#pragma once
// The record templates of the NF-e TXT layout.

#include <string>
#include <vector>

namespace nfe {

// The record templates of the NF-e TXT layout of a version ("1.10", "2.00", "3.10", "4.00"),
// upper-cased, one per line, each anchored to the ID of the writer group that fills it. Any other
// version gives an empty layout (and then no TXT output).
std::string LayoutTXT(const std::string& versao);
std::vector<std::string> LinhasLayoutTXT(const std::string& versao);

}  // namespace nfe
