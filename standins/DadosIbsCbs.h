#pragma once
// The official IBS/CBS tables of data/ the NF-e authority's stand-in reads its rules against, compiled
// in by the build (cmake/Embutir.cmake): the bytes of each file as it is.

#include <string_view>

namespace qvfakes::ibscbs::dados {

std::string_view CstIbsCbs();                // data/cst-ibscbs.csv
std::string_view ClassificacaoTributaria();  // data/cclasstrib.csv

}  // namespace qvfakes::ibscbs::dados
