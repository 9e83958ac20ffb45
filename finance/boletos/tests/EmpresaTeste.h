#pragma once
// The logged company as the login leaves it, the beneficiary the slips print and the bank's files
// name.
#include <utility>

#include "core/net/DAOConexao.h"
#include "platform/data/DataSet.h"

namespace qv::finance::boletos::teste {

inline void EmpresaDosBoletos(qv::core::TDAOConexao& dao) {
  auto& empresa = dao.cdsEmpresa;
  empresa.Close();
  empresa.ClearFieldDefs();
  const std::pair<const char*, const char*> campos[] = {
      {"RAZAO", "EMPRESA TESTE LTDA"}, {"CNPJ", "11.222.333/0001-81"}, {"ENDERECO", "AV PAULISTA"},
      {"NUMERO", "1000"}, {"BAIRRO", "BELA VISTA"}, {"CIDADE", "SAO PAULO"}, {"UF", "SP"}, {"CEP", "01310-100"},
      {"COMPLEMENTO", ""}};
  for (const auto& [nome, valor] : campos) empresa.AddFieldDef(nome, qv::core::ftString, 80);
  empresa.CreateDataSet();
  empresa.Append();
  for (const auto& [nome, valor] : campos) empresa.FieldByName(nome).SetValue(qv::core::Variant(valor));
  empresa.Post();
}

}  // namespace qv::finance::boletos::teste
