#pragma once
// The official IBS/CBS tables of data/ the authorities' rules read, compiled in by the build
// (cmake/Embutir.cmake): the bytes of each file as it is.

#include <string_view>

namespace dfe::regras::ibscbs::dados {

std::string_view CstIbsCbs();                // data/cst-ibscbs.csv
std::string_view ClassificacaoTributaria();  // data/cclasstrib.csv
std::string_view CreditoPresumido();         // data/ccredpres.csv

}  // namespace dfe::regras::ibscbs::dados
