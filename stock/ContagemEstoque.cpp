#include "stock/ContagemEstoque.h"

#include <charconv>
#include <map>
#include <vector>

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/Dao.h"
#include "core/data/GatewaySQL.h"
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"
#include "stock/ControleEstoque.h"

namespace qv::estoque {

TContagemEstoque::TContagemEstoque()
    : TDocumentoComItens("TContagemEstoque", "TContagemEstoqueItem", "CODCONTAGEMESTOQUE") {}

void TContagemEstoque::DepoisDeAtualizar() {
  TDocumentoComItens::DepoisDeAtualizar();
  if (GetCampo("STATUS").AsString() != "G" || GetCampoOld("STATUS").AsString() == "G") return;
  const auto doc = ParaEstoque();
  TControleEstoque::BaixaEstoque(ContagemEstoque{doc}, toInserir);
}

void TContagemEstoque::DepoisDeApagar() {
  TDocumentoComItens::DepoisDeApagar();
  const auto doc = ParaEstoque();
  TControleEstoque::BaixaEstoque(ContagemEstoque{doc}, toExcluir);
}

int TContagemEstoque::MaximoItensPermitido(std::string_view valor) {
  constexpr int kPadrao = 600;
  const auto ini = valor.find_first_not_of(' ');
  if (ini == std::string_view::npos) return kPadrao;
  valor = valor.substr(ini, valor.find_last_not_of(' ') - ini + 1);
  int n = 0;
  const auto [fim, erro] = std::from_chars(valor.data(), valor.data() + valor.size(), n);
  if (erro != std::errc() || fim != valor.data() + valor.size() || n < 1 || n > kPadrao) return kPadrao;
  return n;
}

int TContagemEstoque::MaximoItensPermitido() {
  return MaximoItensPermitido(qv::core::API::LeArquivoConfiguracao("Sistema", "MAXIMOITEMSPERMITIDONF"));
}

void TContagemEstoque::AbasteceValoresAjusteItens(qv::data::DataSet& itens, std::int64_t localEstoque) {
  std::vector<std::int64_t> produtos;
  for (itens.First(); !itens.Eof(); itens.Next()) produtos.push_back(itens.FieldByName("CODPRODUTO").AsInteger());
  std::map<std::int64_t, double> estoque;
  if (!produtos.empty()) {
    qv::data::DataSet ds;
    qv::reports::TConsulta().EstoqueProdutoAjusteContagem(ds, localEstoque, produtos);
    if (ds.Active())
      for (ds.First(); !ds.Eof(); ds.Next())
        estoque[ds.FieldByName("CODIGOPRODUTO").AsInteger()] = ds.FieldByName("QUANTIDADEESTOQUE").AsFloat();
  }
  for (itens.First(); !itens.Eof(); itens.Next()) {
    const auto it = estoque.find(itens.FieldByName("CODPRODUTO").AsInteger());
    const double contado = itens.FieldByName("QUANTIDADE").AsFloat();
    itens.Edit();
    itens.FieldByName("QUANTIDADEAJUSTE").SetValue(it == estoque.end() ? contado : contado - it->second);
    itens.Post();
  }
  itens.First();
}

std::string TContagemEstoque::RecusaGerarEstoque(std::int64_t codigo) {
  qv::reports::TConsulta consulta;
  if (consulta.VerificaExisteFechamento())
    return "Empresa já apresenta fechamento de estoque.Não é possível gerar estoque inicial!";
  TContagemEstoque c;
  if (!c.Read(std::to_string(codigo))) return "Contagem não encontrada. Pesquise novamente.";
  const std::string status = c.GetCampo("STATUS").AsString();
  if (status == "G") return "Contagem já gerou estoque inicial.Não é possível gerar novamente!";
  if (status == "J") return "Contagem já gerou ajuste.Não é possível gerar estoque inicial!";
  if (consulta.VerificaExisteContagemEstoqueComEstoqueInicialGerado())
    return "Já existe uma contagem que gerou estoque inicial.Não é possível gerar novamente!";
  return {};
}

void TContagemEstoque::GerarEstoqueInicial(std::int64_t codigo) {
  if (const auto recusa = RecusaGerarEstoque(codigo); !recusa.empty()) throw qv::core::AppError(recusa);
  TContagemEstoque c;
  c.Read(std::to_string(codigo));
  c.SetCampo("STATUS", "G");
  // A second count reaching "G" at the same time is refused by the table; the batch then rolls back.
  c.Atualiza();
}

}  // namespace qv::estoque
