#pragma once
// The national NFS-e's reform tables of data/, compiled into the program by the build (cmake/Embutir.cmake):
// the bytes of each file as it is, UTF-8 with its header line.

#include <string_view>

namespace nfse::ibscbs::dados {

std::string_view IndicadoresOperacao();  // data/nfse-indicadores-operacao.csv
std::string_view CorrelacaoIbsCbs();     // data/nfse-correlacao-ibscbs.csv

}  // namespace nfse::ibscbs::dados
