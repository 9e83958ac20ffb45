#pragma once
// The national tables of data/ the server loads at its start (server/tabelas/TabelasOficiais.h),
// compiled in by the build (cmake/Embutir.cmake): the bytes of each file as it is.

#include <string_view>

namespace qvserver::tabelas::dados {

std::string_view Cfop();             // data/cfop.csv
std::string_view Cst();              // data/cst.csv
std::string_view NaturezaReceita();  // data/natureza-receita.csv
std::string_view Cest();             // data/cest.csv
std::string_view NcmVigente();       // data/ncm-vigente.csv
std::string_view Nbs();              // data/nbs.csv
std::string_view Cnae();             // data/cnae.csv
std::string_view PaisesBacen();      // data/paises-bacen.csv
std::string_view CstIbsCbs();                // data/cst-ibscbs.csv
std::string_view ClassificacaoTributaria();  // data/cclasstrib.csv
std::string_view CreditoPresumido();         // data/ccredpres.csv
std::string_view AliquotasIbsCbs();          // data/aliquotas-ibscbs.csv

}  // namespace qvserver::tabelas::dados
