#pragma once
// "Movimento de Conta Filtrados": the printout of the statement's listed rows.

#include <string>

#include "platform/report/Report.h"

namespace qv::data {
class DataSet;
}

namespace qv::finance {

struct CabecalhoMovimentoConta {
  std::string descricao, conta, data, total;
};

// `linhas`: the statement rows (DATA, DESCRICAO, TIPOIMPRESSAO, ESTORNADOIMPRESSAO, CODIGOPLANO,
// NOMEPLANOCONTA, NOMECENTROCUSTO, VALOR), printed in their order.
report::Report MontaMovimentoContaFiltrados(qv::data::DataSet& linhas, const CabecalhoMovimentoConta& cabecalho);

}  // namespace qv::finance
