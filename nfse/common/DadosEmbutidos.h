#pragma once
// The reference files of data/ that the NFS-e tables are built from, compiled into the program by the
// build (cmake/Embutir.cmake): the bytes of each file as it is, UTF-8 with its header line.

#include <string_view>

namespace nfse::common::dados {

std::string_view MunicipiosIBGE();  // data/municipios-ibge.csv
std::string_view MunicipiosTOM();   // data/municipios-tom.csv
std::string_view ServicosLC116();   // data/lc116-servicos.csv
std::string_view NameSpacesNFSe();  // data/nfse-namespaces.csv
std::string_view ProvedoresNFSeX();  // data/nfse-provedores.csv

}  // namespace nfse::common::dados
